// A folder handed to another program on a Windows command line arrives as
// one argument whatever its name: commas and spaces stay inside, and a
// backslash before the closing quote does not escape it.
#include "platform/CommandLineArgument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Utf.h"

namespace {

struct QuotingCase {
  const char* name;
  std::u16string text;
  std::u16string quoted;
};

const QuotingCase kQuotingCases[] = {
    // Explorer reads an unquoted comma as the end of a switch.
    {"comma", u"C:\\Users\\sato\\Desktop\\勤怠,2024年",
     u"\"C:\\Users\\sato\\Desktop\\勤怠,2024年\""},
    {"spaces", u"C:\\Users\\sato\\My Documents", u"\"C:\\Users\\sato\\My Documents\""},
    {"japanese", u"D:\\勤怠データ\\保存先", u"\"D:\\勤怠データ\\保存先\""},
    {"drive root", u"C:\\", u"\"C:\\\\\""},
    {"share with trailing backslash", u"\\\\server\\share\\", u"\"\\\\server\\share\\\\\""},
    {"two trailing backslashes", u"C:\\a\\\\", u"\"C:\\a\\\\\\\\\""},
    {"quote", u"a\"b", u"\"a\\\"b\""},
    {"backslash before a quote", u"a\\\"b", u"\"a\\\\\\\"b\""},
    {"empty", u"", u"\"\""},
};

// The C run-time's reading of one argument that begins with a quote.
std::u16string ParsedBack(const std::u16string& quoted) {
  std::u16string text;
  bool inside = false;
  for (size_t i = 0; i < quoted.size();) {
    size_t backslashes = 0;
    while (i < quoted.size() && quoted[i] == u'\\') ++backslashes, ++i;
    if (i < quoted.size() && quoted[i] == u'"') {
      text.append(backslashes / 2, u'\\');
      if (backslashes % 2 == 1) {
        text += u'"';
      } else {
        inside = !inside;
      }
      ++i;
      continue;
    }
    text.append(backslashes, u'\\');
    if (i < quoted.size()) text += quoted[i++];
  }
  EXPECT_FALSE(inside) << "the closing quote was escaped";
  return text;
}

TEST(CommandLineArgument, QuotesTheWholeTextAndKeepsTheClosingQuote) {
  for (const QuotingCase& c : kQuotingCases) {
    SCOPED_TRACE(c.name);
    const std::u16string quoted = platform::QuotedArgument(c.text);
    EXPECT_EQ(platform::ToUtf8(quoted), platform::ToUtf8(c.quoted));
    EXPECT_EQ(platform::ToUtf8(ParsedBack(quoted)), platform::ToUtf8(c.text));
  }
}

}  // namespace
