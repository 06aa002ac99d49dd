// Where the dialog's remembered settings live: a file under the user's
// configuration folder on Linux, the registry on Windows. Made the
// toolkit's configuration store before the first dialog reads it.
#pragma once

void UseSettingsStore();
