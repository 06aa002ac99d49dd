// A moment as people read it on the index: the local time in ISO 8601 with
// its offset from UTC ("2013-05-21T14:30:00+09:00").
#pragma once

#include <cstdint>
#include <string>

namespace views {

std::string IsoLocalTime(int64_t secondsSince1970);

}  // namespace views
