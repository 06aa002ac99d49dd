// The toolkit's own texts (stock buttons, file and folder choosers) in the
// desktop's language, as the system gives them on Windows.
#pragma once

// Sets only what the toolkit reads its texts by; the C library's locale,
// which numbers, character classes and conversions depend on, stays "C".
void FollowDesktopLanguage();
