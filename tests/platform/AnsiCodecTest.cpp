#include "platform/AnsiCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct AnsiCase {
  const char* name;
  std::u16string input;
  std::string expected;
};

TEST(AnsiCodecTest, ConvertsToCp932) {
  // Expected bytes are CP932 codes from the code page's table.
  const AnsiCase cases[] = {
      {"empty", u"", ""},
      {"ascii keeps backslash and tilde", u"a\\b~ ", "a\\b~ "},
      {"embedded nul", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
      {"kanji", u"\u9854", "\x8A\xE7"},                                 // 顔
      {"katakana", u"\u30AB\u30FC\u30C9", "\x83\x4A\x81\x5B\x83\x68"},  // カード
      {"hiragana", u"\u3068", "\x82\xC6"},                              // と
      {"full stop", u"\u3002", "\x81\x42"},                             // 。
      {"full-width question mark", u"\uFF1F", "\x81\x48"},              // ？
      {"full-width one", u"\uFF11", "\x82\x50"},                        // １
      {"NEC circled one", u"\u2460", "\x87\x40"},                       // only in CP932
      {"full-width tilde", u"\uFF5E", "\x81\x60"},                      // CP932, not Shift_JIS
      {"half-width katakana", u"\uFF71", "\xB1"},
      {"mixed", u"ID\u3068\u9854 x", "ID\x82\xC6\x8A\xE7 x"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ToAnsi(c.input), c.expected) << c.name;
}

// Both builds write these bytes: the Windows one through code page 932, the
// Linux one through iconv. The first rows are where the two tables differ.
TEST(AnsiCodecTest, SameBytesOnEverySystem) {
  const AnsiCase cases[] = {
      {"em dash", u"\u2014", "\x81\x5C"},
      {"double vertical line", u"\u2016", "\x81\x61"},
      {"overline", u"\u203E", "\x7E"},
      {"minus sign", u"\u2212", "\x81\x7C"},
      {"wave dash", u"\u301C", "\x81\x60"},
      {"private use F8F0 to F8F3", u"\uF8F0\uF8F1\uF8F2\uF8F3", "????"},
      {"horizontal bar", u"\u2015", "\x81\x5C"},
      {"parallel", u"\u2225", "\x81\x61"},
      {"full-width hyphen-minus", u"\uFF0D", "\x81\x7C"},
      {"full-width not sign", u"\uFFE2", "\x81\xCA"},
      {"approximately equal, NEC and JIS row", u"\u2252", "\x81\xE0"},
      {"small roman one, IBM extension", u"\u2170", "\xFA\x40"},
      {"numero sign", u"\u2116", "\x87\x82"},
      {"kanji of the IBM extension", u"\u7E8A\u9ED1\uFA11", "\xFA\x5C\xFC\x4B\xFA\xB1"},
      {"first user-defined code", u"\uE000", "\xF0\x40"},
      {"half-width katakana ends", u"\uFF61\uFF9F", "\xA1\xDF"},
      {"day", u"\u65E5", "\x93\xFA"},
      {"not in the code page", u"\u7E8B\u20AC\u0100", "???"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ToAnsi(c.input), c.expected) << c.name;
}

TEST(AnsiCodecTest, RecordFileBytesComeOutAsThemselves) {
  // U+0080..U+00FF stand for bytes of a record file, even where CP932 would
  // map the character elsewhere (U+00A5 is the yen sign).
  std::u16string units;
  std::string bytes;
  for (int b = 0x80; b <= 0xFF; ++b) {
    units += static_cast<char16_t>(b);
    bytes += static_cast<char>(b);
  }
  EXPECT_EQ(platform::ToAnsi(units), bytes);
  // A CP932 pair given as two record-file bytes stays that pair.
  EXPECT_EQ(platform::ToAnsi(u"\u008A\u00E7"), "\x8A\xE7");
}

TEST(AnsiCodecTest, UnmappableUnitsBecomeQuestionMarks) {
  const AnsiCase cases[] = {
      {"latin extended", u"\u0100", "?"},
      {"euro", u"a\u20ACb", "a?b"},
      {"hangul between kanji", u"\u9854\uAC00\u9854", "\x8A\xE7?\x8A\xE7"},
      {"byte order mark", u"\uFEFF", "?"},
      {"pair gives one per unit", u"\U0001F600", "??"},
      {"high surrogate alone",
       u"\xD800"
       u"a",
       "?a"},
      {"high surrogate at end", u"\u9854\xD800", "\x8A\xE7?"},
      {"low surrogate alone", u"\xDC00\u9854", "?\x8A\xE7"},
      {"several in a row", u"\u20AC\u20AC\u20AC", "???"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ToAnsi(c.input), c.expected) << c.name;
}

TEST(AnsiCodecTest, WholeTextMatchesUnitByUnit) {
  // One long text through one call must give what each unit gives alone:
  // the runs handed to the converter must not lose or shift anything.
  std::u16string text;
  std::string expected;
  for (char16_t u = 0x20; u < 0xFFFF; u = static_cast<char16_t>(u + 37)) {
    text += u;
    expected += platform::ToAnsi(std::u16string(1, u));
  }
  EXPECT_EQ(platform::ToAnsi(text), expected);
}

struct BoundedCase {
  const char* name;
  std::u16string input;
  size_t size;
  std::string expected;
};

TEST(AnsiCodecTest, BoundedFormCutsAtCharacterBoundaryAndTerminates) {
  const BoundedCase cases[] = {
      {"fits", u"\u9854a", 4,
       "\x8A\xE7"
       "a"},
      {"last byte cut", u"\u9854a", 3, "\x8A\xE7"},
      {"no half character", u"\u9854a", 2, ""},
      {"only room for nul", u"\u9854a", 1, ""},
      {"half of second kanji", u"\u9854\u9854", 4, "\x8A\xE7"},
      {"default char counts", u"\u20AC\u20AC", 2, "?"},
      {"ascii exact", u"abc", 4, "abc"},
      {"ascii cut", u"abcdef", 4, "abc"},
  };
  for (const auto& c : cases) {
    char buffer[16];
    std::memset(buffer, 0x7F, sizeof buffer);
    const size_t n = platform::ToAnsi(c.input, buffer, c.size);
    EXPECT_EQ(n, c.expected.size()) << c.name;
    EXPECT_EQ(std::string(buffer, n), c.expected) << c.name;
    EXPECT_EQ(buffer[n], '\0') << c.name;
    for (size_t i = c.size; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], 0x7F) << c.name;
  }
}

TEST(AnsiCodecTest, BoundedFormWithNoRoomWritesNothing) {
  char byte = 'x';
  EXPECT_EQ(platform::ToAnsi(u"abc", &byte, 0), 0u);
  EXPECT_EQ(byte, 'x');
  EXPECT_EQ(platform::ToAnsi(u"abc", nullptr, 8), 0u);
}

}  // namespace

namespace {

TEST(AnsiCodecTest, ReadsCp932AndMarksUndefinedBytes) {
  struct Case {
    const char* bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {"Sato, Taro", u"Sato, Taro"},
      {"\x93\x63\x92\x86", u"田中"},
      {"\xB6\xC5", u"ｶﾅ"},  // half-width katakana, one byte each
      {"A\x80"
       "B\xA0"
       "C\xFD",
       u"A\uFFFDB\uFFFDC\uFFFD"},  // bytes no character begins with
      {"\x93", u"\uFFFD"},         // a lead byte at the end
      {"\x93 x", u"\uFFFD x"},     // an ASCII byte after a lead byte stays itself
      {"\x93\xFF"
       "x",
       u"\uFFFDx"},  // a non-ASCII byte that cannot follow is taken with it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::FromAnsi(c.bytes), c.text) << c.bytes;
  }
  // Every text of the report files comes back as itself.
  EXPECT_EQ(platform::FromAnsi(platform::ToAnsi(u"履歴件数 ユーザー一覧")),
            u"履歴件数 ユーザー一覧");
}

}  // namespace
