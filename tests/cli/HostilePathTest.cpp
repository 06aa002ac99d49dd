// korvel-convert with record files and save folders whose names hold
// spaces, quotes, semicolons, a leading dash, shell characters or letters
// beyond ASCII: each name reaches the job as one argument and the files land
// inside that folder.
#include <gtest/gtest.h>

#include "support/HostileNames.h"
#include "support/Process.h"
#include "support/RecordFiles.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

const std::vector<std::string> kNoLocale = {"LC_ALL=", "LC_MESSAGES=", "LANG=C"};

void WriteRecordFiles(const fs::path& folder) {
  fs::create_directories(folder);
  WriteFile(folder / "TIME0001.TXT", AccessFile({{"2013-05-21 14:30:00", "1", "Sato", "QUJD"}}));
  WriteFile(folder / "USER0001.TXT", UserLine("1", "Sato", "face") + "\r\n)");
}

// Runs korvel-convert in folder with the given arguments.
ProcessResult ConvertIn(const fs::path& folder, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"/usr/bin/env", "-C", folder.string(), KorvelConvertPath()};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv, kNoLocale);
}

size_t EntriesIn(const fs::path& folder) {
  return static_cast<size_t>(
      std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(KorvelConvertHostilePaths, AnyCharactersInFullPaths) {
  for (const std::string& name : kHostileFolders) {
    SCOPED_TRACE(name);
    TempDir dir;
    const fs::path folder = dir / name;
    WriteRecordFiles(folder);
    const ProcessResult access =
        ConvertIn(dir.path(), {"--lang=en", (folder / "TIME0001.TXT").string(), folder.string()});
    EXPECT_EQ(access.status, 0) << access.err;
    EXPECT_EQ(access.out, "Record data conversion was completed.\n");
    const ProcessResult user =
        ConvertIn(dir.path(), {"--lang=en", (folder / "USER0001.TXT").string(), folder.string()});
    EXPECT_EQ(user.status, 0) << user.err;
    EXPECT_EQ(ReadFile(folder / "TIME0001" / "201305" / "Photo" / "20130521143000.jpg"), "ABC");
    EXPECT_TRUE(fs::is_regular_file(folder / "TIME0001" / "201305" / "201305.txt"));
    EXPECT_TRUE(fs::is_regular_file(folder / "USER0001" / "UserList.txt"));
    EXPECT_EQ(EntriesIn(dir.path()), 1u);  // nothing beside the named folder
    EXPECT_EQ(EntriesIn(folder), 4u);      // the two record files and two job folders
  }
}

TEST(KorvelConvertHostilePaths, RelativeNamesAfterDoubleDash) {
  for (const std::string& name : kHostileFolders) {
    SCOPED_TRACE(name);
    TempDir dir;
    WriteRecordFiles(dir / name);
    const ProcessResult run =
        ConvertIn(dir.path(), {"--lang=en", "--", name + "/TIME0001.TXT", name});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Record data conversion was completed.\n");  // "--lang=ja" named a folder
    EXPECT_TRUE(fs::is_regular_file(dir / name / "TIME0001" / "201305" / "201305.txt"));
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
  }
}

TEST(KorvelConvertHostilePaths, LeadingDashWithoutDoubleDashIsAnOption) {
  TempDir dir;
  WriteRecordFiles(dir / "-leading-dash");
  const ProcessResult run =
      ConvertIn(dir.path(), {"--lang=en", "-leading-dash/TIME0001.TXT", "-leading-dash"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(EntriesIn(dir / "-leading-dash"), 2u);  // nothing converted
  const ProcessResult dotted =
      ConvertIn(dir.path(), {"--lang=en", "./-leading-dash/TIME0001.TXT", "./-leading-dash"});
  EXPECT_EQ(dotted.status, 0) << dotted.err;
}

// A name that is no UTF-8 must not be converted into another name: with a
// twin folder whose name holds U+FFFD, the job would write there.
TEST(KorvelConvertHostilePaths, NamesThatAreNoUtf8AreRefused) {
  TempDir dir;
  WriteRecordFiles(dir / "caf\xE9");          // Latin-1, not UTF-8
  WriteRecordFiles(dir / "caf\xEF\xBF\xBD");  // U+FFFD in UTF-8
  WriteRecordFiles(dir / "plain");
  const ProcessResult record = ConvertIn(
      dir.path(),
      {"--lang=en", (dir / "caf\xE9" / "TIME0001.TXT").string(), (dir / "plain").string()});
  EXPECT_EQ(record.status, 2);
  EXPECT_EQ(record.err, "korvel-convert: RECORD_FILE is not valid UTF-8\n");
  const ProcessResult save = ConvertIn(
      dir.path(),
      {"--lang=en", (dir / "plain" / "TIME0001.TXT").string(), (dir / "caf\xE9").string()});
  EXPECT_EQ(save.status, 2);
  EXPECT_EQ(save.err, "korvel-convert: SAVE_FOLDER is not valid UTF-8\n");
  for (const char* folder : {"caf\xE9", "caf\xEF\xBF\xBD", "plain"}) {
    EXPECT_EQ(EntriesIn(dir / folder), 2u) << folder;
  }
}

}  // namespace
