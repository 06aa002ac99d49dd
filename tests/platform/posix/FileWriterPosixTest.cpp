// Writers and POSIX permissions: the mode a new file gets, and folders
// the writer may not write into.
#include "platform/FileWriter.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

using platform::BinaryWriter;
using testing_support::TempDir;
using testing_support::U16;

// A new file asked for with 0666 under mask 022 ends up as 0644. The mask covers only Create;
// Commit runs after the old one is back.
TEST(BinaryWriter, NewFileTakesModeFromUmask) {
  TempDir dir;
  const mode_t previous = ::umask(022);
  BinaryWriter writer;
  const bool created = writer.Create(U16((dir / "report.txt").string()));
  ::umask(previous);
  ASSERT_TRUE(created);
  ASSERT_TRUE(writer.Commit());
  struct stat status {};
  ASSERT_EQ(::stat((dir / "report.txt").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST(BinaryWriter, ReadOnlyFolderIsReported) {
  TempDir dir;
  namespace fs = std::filesystem;
  // Others may enter the temporary folder, so the ordinary user in the child below gets as far as
  // the locked folder. Otherwise the refusal could come from the parent and prove nothing.
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  fs::create_directory(dir / "locked");
  // Mode 0505: neither the owner nor others may write here.
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
  const std::u16string path = U16((dir / "locked" / "a.txt").string());
  // True only if Create fails and Commit on the same writer then fails as well, so a caller that
  // checks only the commit still learns of the error.
  auto refused = [&] {
    BinaryWriter writer;
    const bool created = writer.Create(path);
    return !created && !writer.Commit();
  };
  if (::geteuid() != 0) {
    EXPECT_TRUE(refused());
  } else {
    // Permissions do not stop root: try as an ordinary user in a child.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit status: 0 for refused, 1 for a writer that got through, 2
    // when it could not change user. It leaves with _exit so that it does not run the exit
    // handlers or flush the buffers copied from the parent.
    if (child == 0) {
      // The group goes first, because after setuid the process no longer has the right to change
      // it.
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      ::_exit(refused() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot become an ordinary user here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a writer in a read-only folder must fail";
  }
  EXPECT_FALSE(fs::exists(dir / "locked" / "a.txt"));
}

// A link planted where a whole file is to go is replaced, never written
// through: its target keeps its bytes. The temporary file refuses a link too.
TEST(WholeFile, PlantedLinkIsReplacedNotFollowed) {
  TempDir dir;
  namespace fs = std::filesystem;
  testing_support::WriteFile(dir / "target", "not to be touched");
  fs::create_symlink(dir / "target", dir / "photo.jpg");
  // This link points at nothing; writing through it would create the file \"nowhere\", which the
  // last check rules out.
  fs::create_symlink(dir / "nowhere", dir / "201305.txt");
  for (const char* name : {"photo.jpg", "201305.txt"}) {
    BinaryWriter writer;
    ASSERT_TRUE(writer.CreateWhole(U16((dir / name).string())));
    ASSERT_TRUE(writer.Write("whole", 5));
    ASSERT_TRUE(writer.Commit());
    EXPECT_FALSE(fs::is_symlink(dir / name));
    EXPECT_EQ(testing_support::ReadFile(dir / name), "whole");
  }
  EXPECT_EQ(testing_support::ReadFile(dir / "target"), "not to be touched");
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

// A rename keeps the mode of the file it moves, so a temporary file made with 0600 would show here
// as a wrong final mode.
TEST(WholeFile, NewFileTakesModeFromUmask) {
  TempDir dir;
  const mode_t previous = ::umask(022);
  BinaryWriter writer;
  const bool created = writer.CreateWhole(U16((dir / "photo.jpg").string()));
  ::umask(previous);
  ASSERT_TRUE(created);
  ASSERT_TRUE(writer.Commit());
  struct stat status {};
  ASSERT_EQ(::stat((dir / "photo.jpg").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0644u);
}

}  // namespace
