// The folder of the single-instance lock and the hand-over socket: one that
// belongs to the user and that no one else can create, enter or replace, so
// no name another user makes can block a start or take the files handed
// over.
#pragma once

#include <optional>
#include <string>

// XDG_RUNTIME_DIR when it is an absolute path to a folder of the user's own
// with mode 0700; else $XDG_CACHE_HOME/korvel (~/.cache/korvel when
// XDG_CACHE_HOME is unset or relative), made with mode 0700 where missing.
// Checked at each call: a folder, not a link, the user's, 0700. Nothing
// when no such folder can be had.
std::optional<std::string> PrivateRuntimeFolder();

// Whether path is a folder, not a link, owned by this user, mode 0700.
bool IsPrivateFolder(const std::string& path);
