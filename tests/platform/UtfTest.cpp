/*
 * Checks the conversions between UTF-16 and UTF-8, and the byte-for-unit pair FromAscii and
 * ToAscii, against literal values. Malformed input is not an error here: an unpaired surrogate or
 * a broken sequence turns into U+FFFD and the text around it stays. The table tests print the
 * row's name on a mismatch and go on to the next row.
 */
#include "platform/Utf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ToUtf8Case {
  const char* name;
  std::u16string input;
  std::string expected;
};

TEST(UtfTest, ToUtf8EncodesAndReplacesUnpairedSurrogates) {
  const ToUtf8Case cases[] = {
      {"empty", u"", ""},
      {"ascii", u"TIME0001.TXT", "TIME0001.TXT"},
      {"two bytes", u"\u00E9", "\xC3\xA9"},
      {"three bytes", u"\u9854", "\xE9\xA1\x94"},
      {"pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"high alone at end", u"a\xD800", "a\xEF\xBF\xBD"},
      {"high before ascii", u"\xD800z", "\xEF\xBF\xBDz"},
      {"low alone", u"\xDC00", "\xEF\xBF\xBD"},
      {"low then high", std::u16string{0xDC00, 0xD800}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"embedded nul", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ToUtf8(c.input), c.expected) << c.name;
}

struct FromUtf8Case {
  const char* name;
  std::string input;
  std::u16string expected;
};

// One U+FFFD stands for the longest start of a sequence that could still have become valid, so E9
// A1 cut short gives one. In E0 80 80 the second byte already rules that out, so each of the three
// bytes gets its own.
TEST(UtfTest, FromUtf8DecodesAndReplacesInvalidSequences) {
  const FromUtf8Case cases[] = {
      {"empty", "", u""},
      {"ascii", "/tmp/x", u"/tmp/x"},
      {"two bytes", "\xC3\xA9", u"\u00E9"},
      {"three bytes", "\xE9\xA1\x94", u"\u9854"},
      {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"lone continuation", "\x80z", u"\uFFFDz"},
      {"overlong two", "\xC0\x80", u"\uFFFD\uFFFD"},
      {"overlong three", "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"invalid lead", "\xF5\xFF", u"\uFFFD\uFFFD"},
      {"cut at end", "a\xE9\xA1", u"a\uFFFD"},
      {"cut before ascii", "\xE9\xA1z", u"\uFFFDz"},
      {"cut before new lead", "\xF0\x9F\xE9\xA1\x94", u"\uFFFD\u9854"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::FromUtf8(c.input), c.expected) << c.name;
}

TEST(UtfTest, EveryCodePointSurvivesTheRoundTrip) {
  std::u16string all;
  // The counter is char32_t because a char16_t could never reach 0x10000 and the loop would not
  // end. Surrogates are skipped, as alone they would come back as U+FFFD.
  for (char32_t c = 1; c < 0x10000; ++c) {
    if (c < 0xD800 || c > 0xDFFF) all += static_cast<char16_t>(c);
  }
  all += u"\U00010000\U0010FFFF";
  EXPECT_EQ(platform::FromUtf8(platform::ToUtf8(all)), all);
}

TEST(UtfTest, FromAsciiKeepsEachByteAsOneUnit) {
  EXPECT_EQ(platform::FromAscii("time=\""), u"time=\"");
  // A byte above 0x7F must widen unsigned: 0x80 becomes 0x0080, not 0xFF80.
  EXPECT_EQ(platform::FromAscii("\x80\xA5\xFF"), (std::u16string{0x80, 0xA5, 0xFF}));
  EXPECT_EQ(platform::FromAscii(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
}

TEST(UtfTest, ToAsciiGivesEachUnitBackAsItsByte) {
  for (const std::string& text : {std::string("Photo/20130521143000-2.jpg"),
                                  std::string("\x80\xFF"), std::string("a\0b", 3), std::string()}) {
    EXPECT_EQ(platform::ToAscii(platform::FromAscii(text)), text);
  }
}

}  // namespace
