// The system's own parser gives each quoted folder back as one argument.
#include <string>

#include <gtest/gtest.h>
#include <windows.h>

#include <shellapi.h>

#include "platform/CommandLineArgument.h"
#include "platform/Utf.h"

namespace {

TEST(CommandLineToArgv, ReadsEachQuotedFolderBackWhole) {
  const std::u16string folders[] = {
      u"C:\\Users\\sato\\Desktop\\勤怠,2024年",
      u"C:\\Users\\sato\\My Documents",
      u"C:\\",
      u"\\\\server\\share\\",
      u"C:\\a\\\\",
      u"a\\\"b",
  };
  for (const std::u16string& folder : folders) {
    SCOPED_TRACE(platform::ToUtf8(folder));
    // The parser reads the first argument by other rules, so a program name goes there and the
    // folder comes second.
    const std::u16string line = u"explorer.exe " + platform::QuotedArgument(folder);
    int count = 0;
    wchar_t** args = CommandLineToArgvW(reinterpret_cast<const wchar_t*>(line.c_str()), &count);
    ASSERT_NE(args, nullptr);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(platform::ToUtf8(reinterpret_cast<const char16_t*>(args[1])),
              platform::ToUtf8(folder));
    LocalFree(args);
  }
}

}  // namespace
