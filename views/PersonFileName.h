// The file of a person's page in the people folder, made from the id alone.
// It must stay one file per id on a file system that folds case and on
// Windows, so only the bytes 0-9 and a-z are kept; every other byte is
// written as '_' and two upper-case hex digits ("Ab" gives "_41b"). An '_'
// always starts an escape, so reading a name back, in any case, gives the
// one id it came from. An id whose text does not give its bytes back (bytes
// CP932 does not define read as U+FFFD, so "\xFD01" and "\x8001" both read
// "\uFFFD01") has its bytes after the text, escaped alike, behind a '-'
// that no other name holds: "_EF_BF_BD01-_FD01".
#pragma once

#include <string>
#include <string_view>

namespace views {

inline constexpr char16_t kPeopleFolderName[] = u"people";
inline constexpr char kPeopleLink[] = "people";

// "NAME.html", ASCII. An empty id gives "_"; a name Windows keeps for a
// device ("con", "lpt1") has its first letter escaped; a name that would be
// too long for a file system keeps its start and ends in '~' and a hash of
// the id, a character no other name holds.
// id: the id's text, UTF-8; bytes: the id as stored, or empty when that is
// its text.
std::string PersonFileName(std::string_view id, std::string_view bytes = {});

}  // namespace views
