// The toolkit's own store is the place: HKCU\Software\<vendor>\<program>,
// which the uninstaller removes.
#include "app/SettingsStore.h"

void UseSettingsStore() {}
