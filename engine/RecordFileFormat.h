// Keys of the record files that the engine reads.
#pragma once

#include <string_view>

// Begins the first line of an access record file and every user line.
inline constexpr std::string_view kSuccessPrefix = "Return(result=\"success\"";
inline constexpr std::string_view kTotalKey = "total=\"";
inline constexpr std::string_view kTimeKey = "time=\"20";
inline constexpr std::string_view kPhotoKey = "photo=\"";
inline constexpr std::string_view kIdKey = "id=\"";
inline constexpr std::string_view kNameKey = "name=\"";
