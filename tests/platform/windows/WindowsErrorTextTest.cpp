// The system's words for the error codes the platform layer keeps, as
// korvel-convert puts them at the end of an error line: one line each.
#include <string>

#include <gtest/gtest.h>

#include "platform/ErrorText.h"
#include "platform/windows/Wide.h"

namespace {

TEST(WindowsErrorText, OneLineOfTheSystemsWords) {
  for (const DWORD error : {ERROR_DISK_FULL, ERROR_ACCESS_DENIED, ERROR_FILE_EXISTS}) {
    const std::string text = platform::SystemErrorText(static_cast<int>(error));
    SCOPED_TRACE(text);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_NE(text.back(), ' ');
    EXPECT_NE(text, "error " + std::to_string(error)) << "the system has words for it";
  }
}

}  // namespace
