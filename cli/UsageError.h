// A usage error of korvel-convert in Korvel's words: CLI11's what() is
// English, so each error type is told apart and said again here.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

// The problem's line and the hint to --help, each ending in a line end.
// arguments: the whole command line; paths: how many paths were parsed.
std::string UsageErrorText(const CLI::ParseError& error, const CLI::App& app,
                           const std::vector<std::string>& arguments, size_t paths, bool japanese);

// The line for a path argument that is not UTF-8: a record file or the save folder.
std::string NotUtf8Text(bool japanese, bool recordFile);
