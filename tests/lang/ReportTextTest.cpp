/*
 * Pins down, byte for byte, the report text that the English and Japanese language classes write
 * in CP932: headers, footers and lines for records and for users. Expected texts are put together
 * from the constants at the top and the words of Cp932Words.h, and most calls go through Made,
 * which runs them on a guarded buffer. From two bytes upwards, a buffer of size bytes takes at
 * most size - 2 bytes of text and a NUL, and its last byte stays untouched; many of the expected
 * lengths follow from that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "lang/LangBase.h"
#include "support/Cp932Words.h"

namespace {

using namespace testing_support::cp932;

// As wide as a record line without its line end: 1 + 1 + 3 for the mark, 19 for the date, 3, 14
// for the ID, 3, 18 for the name and 1 make 63. The user rule follows its own line in the same
// way.
const std::string kRecordRule = std::string(63, '=') + "\n";
const std::string kRecordColumns =
    kRecordRule + " P |         Date        |       ID       |        Name        \n" + kRecordRule;
const std::string kUserRule = std::string(54, '=') + "\n";
const std::string kUserColumns =
    kUserRule + "     Method     |       ID       |        Name        \n" + kUserRule;

// Twelve digits without a NUL, so a writer that looked for a terminator would run past the array.
// The year has two digits: 12 03 04 05 06 07 is printed as 2012-03-04 05:06:07.
const char16_t kDate[12] = {u'1', u'2', u'0', u'3', u'0', u'4', u'0', u'5', u'0', u'6', u'0', u'7'};
const char16_t kId[] = u"ID000000000001";        // 14 units
const char16_t kName[] = u"Taro Yamada       ";  // 18 units
const std::string kIdBytes = "ID000000000001";
const std::string kNameBytes = "Taro Yamada       ";

constexpr int kSize = 256;
// A stray write of this very character would go unnoticed, so the texts under test should not
// contain it.
constexpr char kGuard = '#';
using Op = std::function<int(char*, int)>;

// Runs op on a buffer of size bytes (size >= 2) followed by a guard area and
// returns the text before the NUL, which must lie within size - 1 bytes; the
// last byte of the buffer and the guard must be left alone.
std::string Made(const Op& op, int size = kSize) {
  std::vector<char> buffer(static_cast<size_t>(size) + 16, kGuard);
  EXPECT_EQ(op(buffer.data(), size), 1);
  // Starts at the buffer's own last byte: for size 256 it covers bytes 255 to 271. The NUL is then
  // looked for in bytes 0 to 254, which leaves 254 bytes as the longest text.
  for (size_t i = static_cast<size_t>(size) - 1; i < buffer.size(); ++i) {
    EXPECT_EQ(buffer[i], kGuard) << "byte " << i << " of a buffer of " << size;
  }
  const auto end = buffer.begin() + (size - 1);
  const auto nul = std::find(buffer.begin(), end, '\0');
  EXPECT_NE(nul, end) << "no NUL within " << size - 1 << " bytes";
  return std::string(buffer.begin(), nul);
}

const CLangEng kEnglish;
const CLangJpn kJapanese;

struct HeaderCase {
  int total;
  int count;
  std::string englishCounts;
  std::string japaneseCounts;
};

TEST(RecordHeader, CountLinesInBothLanguages) {
  // Six digits are a minimum width, not a limit: 56 becomes 000056, while 1000000 keeps its seven
  // digits. English puts the count before the total, Japanese the total before the count.
  const HeaderCase cases[] = {
      {1234, 56, "Record: 000056 / 001234\n",
       kRirekiKensuu + ": 001234 " + kKen + "(" + kUchi + " 000056 " + kKen + ")\n"},
      {0, 0, "Record: 000000 / 000000\n",
       kRirekiKensuu + ": 000000 " + kKen + "(" + kUchi + " 000000 " + kKen + ")\n"},
      {1000000, 999999, "Record: 999999 / 1000000\n",
       kRirekiKensuu + ": 1000000 " + kKen + "(" + kUchi + " 999999 " + kKen + ")\n"},
      {1000000, 1000000, "Record: 1000000 / 1000000\n",
       kRirekiKensuu + ": 1000000 " + kKen + "(" + kUchi + " 1000000 " + kKen + ")\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Made([&](char* out, int size) {
                return kEnglish.MakeRecordHeader(out, size, c.total, c.count);
              }),
              "\n***** Record Data Start *****\n\n" + c.englishCounts + kRecordColumns)
        << c.total << " " << c.count;
    EXPECT_EQ(Made([&](char* out, int size) {
                return kJapanese.MakeRecordHeader(out, size, c.total, c.count);
              }),
              "\n*****  " + kSousaRireki + "  *****\n\n" + c.japaneseCounts + kRecordColumns)
        << c.total << " " << c.count;
  }
}

// Writes the numbers without leading zeros, so it matches the real header only for counts of at
// least six digits. The same holds for the Japanese one.
std::string EnglishHeader(int total, int count) {
  return "\n***** Record Data Start *****\n\nRecord: " + std::to_string(count) + " / " +
         std::to_string(total) + "\n" + kRecordColumns;
}

std::string JapaneseHeader(int total, int count) {
  return "\n*****  " + kSousaRireki + "  *****\n\n" + kRirekiKensuu + ": " + std::to_string(total) +
         " " + kKen + "(" + kUchi + " " + std::to_string(count) + " " + kKen + ")\n" +
         kRecordColumns;
}

struct LimitCase {
  const char* name;
  const CLangBase& lang;
  int total;
  int count;
  std::string full;
};

TEST(RecordHeader, LongestCountsFitAndLongerOnesAreCutSafely) {
  // 255 bytes hold the text and its NUL: 18 digits of counts in English,
  // 15 in Japanese. Beyond that the text is cut, never written past.
  const LimitCase cases[] = {
      {"english 18 digits", kEnglish, 999999999, 999999999, EnglishHeader(999999999, 999999999)},
      {"english 19 digits", kEnglish, 1000000000, 999999999, EnglishHeader(1000000000, 999999999)},
      {"english 20 digits", kEnglish, INT_MAX, INT_MAX, EnglishHeader(INT_MAX, INT_MAX)},
      {"japanese 15 digits", kJapanese, 99999999, 9999999, JapaneseHeader(99999999, 9999999)},
      {"japanese 16 digits", kJapanese, 99999999, 10000000, JapaneseHeader(99999999, 10000000)},
      {"japanese 20 digits", kJapanese, INT_MAX, INT_MAX, JapaneseHeader(INT_MAX, INT_MAX)},
  };
  for (const auto& c : cases) {
    const std::string made = Made(
        [&](char* out, int size) { return c.lang.MakeRecordHeader(out, size, c.total, c.count); });
    EXPECT_EQ(made, c.full.substr(0, 254)) << c.name;
  }
  // Shows that the longest fitting cases really sit on the limit. In English 44 bytes of fixed
  // heading, 192 of column rows and 18 digits make 254; a nineteenth digit pushes out the final
  // line end.
  EXPECT_EQ(EnglishHeader(999999999, 999999999).size(), 254u);
  EXPECT_EQ(JapaneseHeader(99999999, 9999999).size(), 254u);
}

TEST(RecordFooter, BothLanguages) {
  EXPECT_EQ(Made([](char* out, int size) { return kEnglish.MakeRecordFooter(out, size); }),
            "\n***** Record Data End *****\n\n");
  EXPECT_EQ(Made([](char* out, int size) { return kJapanese.MakeRecordFooter(out, size); }),
            "\n*****  " + kRirekiShuuryou + "  *****\n\n");
}

TEST(RecordLine, PhotoMarkOnlyForOne) {
  const struct {
    int photo;
    char mark;
  } cases[] = {{1, '@'}, {0, ' '}, {2, ' '}, {-1, ' '}, {INT_MIN, ' '}};
  for (const auto& c : cases) {
    const std::string expected = std::string(" ") + c.mark + " | 2012-03-04 05:06:07 | " +
                                 kIdBytes + " | " + kNameBytes + " \n";
    ASSERT_EQ(expected.size(), 64u);
    for (const CLangBase* lang :
         {static_cast<const CLangBase*>(&kEnglish), static_cast<const CLangBase*>(&kJapanese)}) {
      EXPECT_EQ(Made([&](char* out, int size) {
                  return lang->MakeRecordLine(out, size, c.photo, kDate, kId, kName);
                }),
                expected)
          << c.photo;
    }
  }
}

TEST(RecordLine, RecordFileBytesPassThrough) {
  // A name held as record-file bytes (here the CP932 pair of 顔) is written back byte for byte.
  const char16_t name[] = {0x8A, 0xE7, 0xA5, u'\0'};
  // The two-letter ID comes out without padding: the columns line up only because callers pass
  // strings of full width. 0xA5 has to stay that byte although U+00A5 is the yen sign.
  EXPECT_EQ(Made([&](char* out, int size) {
              return kJapanese.MakeRecordLine(out, size, 0, kDate, u"id", name);
            }),
            "   | 2012-03-04 05:06:07 | id | \x8A\xE7\xA5 \n");
}

TEST(RecordLine, MissingStringsLeaveTheirColumnsEmpty) {
  // A null date blanks its twelve digits but keeps the fixed "20" and the separators, so the date
  // column keeps its width. A null ID or name adds nothing, and the line becomes shorter.
  EXPECT_EQ(Made([](char* out, int size) {
              return kEnglish.MakeRecordLine(out, size, 1, nullptr, nullptr, nullptr);
            }),
            std::string(" @ | 20") + "  -  -     :  :  " + " | " + " | " + " \n");
}

struct UserHeaderCase {
  int count;
  const char* digits;
};

TEST(UserHeader, CountInBothLanguages) {
  // The minimum width is four and includes the sign, so -7 gives -007; 12345 is written in full.
  const UserHeaderCase cases[] = {{0, "0000"}, {42, "0042"}, {12345, "12345"}, {-7, "-007"}};
  for (const auto& c : cases) {
    EXPECT_EQ(
        Made([&](char* out, int size) { return kEnglish.MakeUserHeader(out, size, c.count); }),
        "\n***** User List *****\n\nRegistration: " + std::string(c.digits) + "\n\n" + kUserColumns)
        << c.count;
    EXPECT_EQ(
        Made([&](char* out, int size) { return kJapanese.MakeUserHeader(out, size, c.count); }),
        "\n*****  " + kUserIchiran + "  *****\n\n" + kTourokuKensuu + ": " + c.digits + " " + kKen +
            "\n\n" + kUserColumns)
        << c.count;
  }
}

TEST(UserFooter, SameInBothLanguages) {
  EXPECT_EQ(Made([](char* out, int size) { return kEnglish.MakeUserFooter(out, size); }), "\n");
  EXPECT_EQ(Made([](char* out, int size) { return kJapanese.MakeUserFooter(out, size); }), "\n");
}

struct MethodCase {
  int method;
  std::string english;
  std::string japanese;
};

TEST(UserLine, EveryMethodFillsItsColumnIn54Bytes) {
  const std::string blanks(14, ' ');
  // Padding is counted in bytes, not characters. For method 1 in Japanese, "ID" takes 2 bytes, kTo
  // 2, kKaoNinshou 6 and the blanks 4, which makes 14 as in English.
  const MethodCase cases[] = {
      {0, "Face          ", kKaoNinshou + std::string(8, ' ')},
      {1, "ID and Face   ", "ID" + kTo + kKaoNinshou + std::string(4, ' ')},
      {2, "Card and Photo", kCard + kTo + kShashin + std::string(2, ' ')},
      {3, "Card and Face ", kCard + kTo + kKaoNinshou},
      {4, "Card          ", kCard + std::string(8, ' ')},
      {5, blanks, blanks},
      // Outside the table: the unnamed entry, so nothing is read out of bounds.
      {6, blanks, blanks},
      {-1, blanks, blanks},
      {INT_MAX, blanks, blanks},
  };
  const std::string rest = " | " + kIdBytes + " | " + kNameBytes + " \n";
  for (const auto& c : cases) {
    ASSERT_EQ(c.english.size(), 14u) << c.method;
    ASSERT_EQ(c.japanese.size(), 14u) << c.method;
    const std::string english = Made([&](char* out, int size) {
      return kEnglish.MakeUserLine(out, size, c.method, kId, kName);
    });
    const std::string japanese = Made([&](char* out, int size) {
      return kJapanese.MakeUserLine(out, size, c.method, kId, kName);
    });
    EXPECT_EQ(english, " " + c.english + rest) << c.method;
    EXPECT_EQ(japanese, " " + c.japanese + rest) << c.method;
    // The 54 bytes of the column rule plus the line end.
    EXPECT_EQ(japanese.size(), 55u) << c.method;
  }
}

TEST(ReportLimits, LongIdsAndNamesAreCutAtTheLimit) {
  const std::u16string longId(300, u'I');
  const std::u16string longName(300, u'N');
  // The part before the ID is 27 bytes long, so the cut at 254 keeps 227 of the 300 I's; the name
  // and the line end are never reached.
  const std::string recordLine =
      "   | 2012-03-04 05:06:07 | " + std::string(300, 'I') + " | " + std::string(300, 'N') + " \n";
  EXPECT_EQ(Made([&](char* out, int size) {
              return kJapanese.MakeRecordLine(out, size, 0, kDate, longId.c_str(),
                                              longName.c_str());
            }),
            recordLine.substr(0, 254));
  // The kana of the method take two bytes each: 254 units, cut to 254 bytes.
  const std::string userLine = " " + kCard + kTo + kShashin + "   | " + std::string(300, 'I');
  const std::string made = Made([&](char* out, int size) {
    return kJapanese.MakeUserLine(out, size, 2, longId.c_str(), longName.c_str());
  });
  EXPECT_EQ(made, userLine.substr(0, 254));

  // With a larger buffer the work area's 254 units are the limit.
  EXPECT_EQ(Made(
                [&](char* out, int size) {
                  return kEnglish.MakeRecordLine(out, size, 0, kDate, longId.c_str(),
                                                 longName.c_str());
                },
                1024),
            recordLine.substr(0, 254));
  // The method name holds six characters of two bytes each, so 254 units come to 254 + 6 = 260
  // bytes. The English record line above has only one-byte characters, and there units and bytes
  // agree.
  EXPECT_EQ(Made(
                [&](char* out, int size) {
                  return kJapanese.MakeUserLine(out, size, 2, longId.c_str(), longName.c_str());
                },
                1024),
            userLine.substr(0, 260));
}

TEST(ReportLimits, SmallBuffersGetWholeCharactersAndANul) {
  const std::string full =
      " " + kCard + kTo + kShashin + "  " + " | " + kIdBytes + " | " + kNameBytes + " \n";
  for (int size = 2; size <= 60; ++size) {
    const std::string made =
        Made([&](char* out, int n) { return kJapanese.MakeUserLine(out, n, 2, kId, kName); }, size);
    // The full line has 55 bytes, so size 57 is the first that holds all of it. At size 4 there is
    // room for 2 bytes, but after the leading blank a pair would need 3 in all, so only the blank
    // is written.
    const size_t room = std::min(full.size(), static_cast<size_t>(size) - 2);
    EXPECT_EQ(made, full.substr(0, made.size())) << size;
    // At most the second byte of one pair is missing.
    EXPECT_LE(made.size(), room) << size;
    EXPECT_GE(made.size() + 1, room) << size;
  }
}

TEST(ReportLimits, NoRoomForTextGivesEmptyOrNothing) {
  char buffer[4] = {kGuard, kGuard, kGuard, kGuard};
  // With a size of 1 the NUL takes the buffer's only byte. Made cannot be used here because it
  // expects the last byte to stay untouched.
  EXPECT_EQ(kJapanese.MakeRecordFooter(buffer, 1), 1);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(buffer[1], kGuard);
  // Zero and negative sizes must write nothing, not even a NUL, and still return 1. INT_MIN would
  // expose a size that wraps round when something is subtracted from it.
  for (int size : {0, -1, INT_MIN}) {
    buffer[0] = kGuard;
    EXPECT_EQ(kEnglish.MakeUserHeader(buffer, size, 5), 1);
    EXPECT_EQ(buffer[0], kGuard) << size;
  }
}

TEST(ReportBase, PlainBaseWritesNothing) {
  const CLangBase base;
  const Op ops[] = {
      [&](char* out, int size) { return base.MakeRecordHeader(out, size, 1, 1); },
      [&](char* out, int size) { return base.MakeRecordFooter(out, size); },
      [&](char* out, int size) { return base.MakeRecordLine(out, size, 1, kDate, kId, kName); },
      [&](char* out, int size) { return base.MakeUserHeader(out, size, 1); },
      [&](char* out, int size) { return base.MakeUserFooter(out, size); },
      [&](char* out, int size) { return base.MakeUserLine(out, size, 0, kId, kName); },
  };
  for (size_t i = 0; i < std::size(ops); ++i) {
    // The base class reports 1 without writing even a NUL, which Made would count as a failure, so
    // the whole buffer is checked for guard bytes instead.
    std::vector<char> buffer(kSize, kGuard);
    EXPECT_EQ(ops[i](buffer.data(), kSize), 1) << i;
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), kGuard), kSize) << i;
  }
}

}  // namespace
