// Whether twelve date digits YYMMDDhhmmss form a real date and time from
// 2000-01-01 00:00:00 to 2099-12-31 23:59:59. Anything but twelve ASCII
// digits fails, so names built from accepted digits are always digits.
#pragma once

namespace platform {

bool IsValidRecordDate(const char16_t digits[12]);

}  // namespace platform
