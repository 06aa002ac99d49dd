// A whole file that another writer opens by name: the final name shows the
// old file until Commit() and the new one after it; giving the file up
// leaves nothing, whatever the writer wrote.
#include "platform/NamedWholeFile.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::NamedWholeFile;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::U16;
using testing_support::WriteFile;

// Lets the path type convert UTF-16 to the platform's own encoding, the reverse of U16 on the way
// in.
fs::path PathOf(const std::u16string& path) { return fs::path(path); }

size_t FilesIn(const fs::path& folder) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

TEST(NamedWholeFile, TakesItsNameOnlyWhenCommitted) {
  TempDir dir;
  const fs::path final = dir / "201305" / "all.xlsx";
  fs::create_directories(final.parent_path());
  WriteFile(final, "the old workbook");
  NamedWholeFile file;
  ASSERT_TRUE(file.Start(U16(final.string())));
  const fs::path temporary = PathOf(file.TemporaryPath());
  if (temporary.parent_path() == "/proc/self/fd") {
    // A file without a name: the folder shows nothing of it until then.
    EXPECT_EQ(FilesIn(final.parent_path()), 1u);
  } else {
    EXPECT_EQ(temporary.parent_path(), final.parent_path());
    EXPECT_EQ(temporary.filename().string().rfind(".all.xlsx.", 0), 0u) << temporary;
  }
  EXPECT_EQ(ReadFile(temporary), "");
  WriteFile(temporary, "the new workbook");
  EXPECT_EQ(ReadFile(final), "the old workbook");
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(ReadFile(final), "the new workbook");
  EXPECT_EQ(FilesIn(final.parent_path()), 1u);
  EXPECT_TRUE(file.TemporaryPath().empty());
}

TEST(NamedWholeFile, GivenUpLeavesNothing) {
  TempDir dir;
  const fs::path final = dir / "201305.xlsx";
  WriteFile(final, "kept");
  {
    NamedWholeFile abandoned;
    ASSERT_TRUE(abandoned.Start(U16(final.string())));
    WriteFile(PathOf(abandoned.TemporaryPath()), "cut short");
    abandoned.Abandon();
    EXPECT_FALSE(abandoned.Commit());
    // Never abandoned or committed, so the end of the scope has to remove its file.
    NamedWholeFile dropped;  // its destructor gives it up
    ASSERT_TRUE(dropped.Start(U16(final.string())));
    WriteFile(PathOf(dropped.TemporaryPath()), "cut short");
  }
  EXPECT_EQ(ReadFile(final), "kept");
  // One entry, the kept file, shows that both temporary files are gone.
  EXPECT_EQ(FilesIn(dir.path()), 1u);
}

// A link planted at the final name is replaced, its target left as it was.
TEST(NamedWholeFile, ReplacesALinkAtItsName) {
  TempDir dir;
  const fs::path target = dir / "private.txt";
  WriteFile(target, "someone's own file");
  const fs::path final = dir / "all.xlsx";
  std::error_code linked;
  fs::create_symlink(target, final, linked);
  if (linked) GTEST_SKIP() << "no links here: " << linked.message();
  NamedWholeFile file;
  ASSERT_TRUE(file.Start(U16(final.string())));
  WriteFile(PathOf(file.TemporaryPath()), "the workbook");
  ASSERT_TRUE(file.Commit());
  EXPECT_FALSE(fs::is_symlink(final));
  EXPECT_EQ(ReadFile(final), "the workbook");
  EXPECT_EQ(ReadFile(target), "someone's own file");
  EXPECT_EQ(FilesIn(dir.path()), 2u);
}

TEST(NamedWholeFile, FailsWhereNoFileCanBeMade) {
  TempDir dir;
  NamedWholeFile file;
  EXPECT_FALSE(file.Start(U16((dir / "missing" / "all.xlsx").string())));
  EXPECT_NE(file.Error(), 0);
  EXPECT_TRUE(file.TemporaryPath().empty());
}

}  // namespace
