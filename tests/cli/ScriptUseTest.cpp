// korvel-convert as a script uses it: the job folder on standard output,
// output that could not be written, and terminals that want no escape
// sequences.
#include <gtest/gtest.h>

#include "support/AccessJob.h"
#include "support/Process.h"
#include "support/RecordFiles.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

const std::vector<std::string> kNoLocale = {"LC_ALL=", "LC_MESSAGES=", "LANG=C", "LANGUAGE="};

// Runs korvel-convert in folder, through the shell so that redirect can
// send a stream elsewhere ("" for none).
ProcessResult ConvertIn(const fs::path& folder, const std::vector<std::string>& args,
                        const std::string& redirect = "") {
  std::vector<std::string> argv = {"/bin/sh",
                                   "-c",
                                   "cd \"$1\" && shift && exec \"$@\" " + redirect,
                                   "sh",
                                   folder.string(),
                                   KorvelConvertPath()};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv, kNoLocale);
}

// The job folder's full path, the completion message left out; a second job
// gets the next folder and says so.
TEST(KorvelConvertForScripts, PrintFolderNamesTheJobFolderWritten) {
  TempDir dir;
  fs::create_directories(dir / "in");
  WriteFile(dir / "in" / "USER0001.TXT", UserLine("42", "Sato", "face") + "\r\n)");
  WriteFile(dir / "in" / "TIME0001.TXT",
            AccessFile({{"2013-05-21 14:30:00", "1", "Sato", "QUJD"}}));
  fs::create_directories(dir / "out");
  const fs::path out = fs::canonical(dir.path()) / "out";
  struct Case {
    std::string recordFile;
    fs::path folder;
    fs::path written;
  };
  const Case cases[] = {
      {"in/USER0001.TXT", out / "USER0001", "UserList.txt"},
      {"in/USER0001.TXT", out / "USER0001-(1)", "UserList.txt"},
      {"in/TIME0001.TXT", out / "TIME0001", fs::path("201305") / "201305.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const ProcessResult run = ConvertIn(dir.path(), {"--print-folder", c.recordFile, "out"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.folder.string() + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(fs::exists(c.folder / c.written));
  }
}

TEST(KorvelConvertForScripts, PrintFolderPrintsNothingUnlessCompleted) {
  TempDir dir;
  WriteFile(dir / "USER0001.TXT", "");
  WriteFile(dir / "TIME0001.TXT", AccessFile({{"2013-05-21 14:30:00", "1", "A"}}, 2));
  for (const std::vector<std::string>& args : {
           std::vector<std::string>{"--print-folder", "USER0002.TXT", "."},
           {"--print-folder", "USER0001.TXT", "none"},
           {"--print-folder", "--no", "TIME0001.TXT", "."},
           {"--print-folder", "TIME0001.TXT", "."},  // the count question answered No
       }) {
    SCOPED_TRACE(args[1] + " " + args[2]);
    const ProcessResult run = ConvertIn(dir.path(), args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("korvel-convert: "), std::string::npos) << run.err;
  }
}

// Output that was lost fails the run, unless a usage error or a stop says
// more; the same runs with their output kept end with 0 (see the other tests).
// What standard output lost is said on standard error, as coreutils do.
TEST(KorvelConvertForScripts, FailedWriteToStandardOutputOrErrorGivesStatus1) {
  TempDir dir;
  WriteFile(dir / "USER0001.TXT", UserLine("42", "Sato", "face") + "\r\n)");
  WriteFile(dir / "TIME0001.TXT", AccessFile({{"2013-05-21 14:30:00", "1", "A"}}, 2));
  struct Case {
    std::vector<std::string> args;
    const char* redirect;
    int status;
  };
  const Case cases[] = {
      {{"USER0001.TXT", "."}, ">/dev/full", 1},                    // the completion message
      {{"--print-folder", "USER0001.TXT", "."}, ">/dev/full", 1},  // the job folder
      {{"--yes", "TIME0001.TXT", "."}, "2>/dev/full", 1},          // the question and its answer
      {{"--help"}, ">/dev/full", 1},
      {{"--version"}, ">/dev/full", 1},
      {{"--frobnicate", "a", "b"}, "2>/dev/full", 2},
      {{"--lang=en", "USER0002.TXT", "."}, "2>/dev/full", 1},  // refused anyway
  };
  const std::string lostOutput = "korvel-convert: standard output: No space left on device\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.redirect);
    const ProcessResult run = ConvertIn(dir.path(), c.args, c.redirect);
    EXPECT_EQ(run.status, c.status);
    if (std::string(c.redirect) == ">/dev/full") {
      EXPECT_TRUE(run.err.ends_with(lostOutput)) << run.err;
      EXPECT_EQ(run.err.find(lostOutput), run.err.rfind(lostOutput)) << "said once";
    }
  }
  EXPECT_TRUE(fs::exists(dir / "USER0001" / "UserList.txt"));  // the job itself was done
}

// On a terminal the status line is drawn over in place: with escape
// sequences, or with spaces where the settings say plain text only.
TEST(KorvelConvertForScripts, StatusLineWithoutEscapesWhereUnwanted) {
  struct Case {
    std::vector<std::string> env;
    bool escapes;
  };
  const Case cases[] = {
      {{"TERM=xterm", "NO_COLOR="}, true},
      {{"TERM=dumb", "NO_COLOR="}, false},
      {{"TERM=xterm", "NO_COLOR=1"}, false},
      {{"TERM=", "NO_COLOR="}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env[0] + " " + c.env[1]);
    AccessJob fixture(AccessFile({{"2013-05-21 14:30:00", "1", "A"}}));
    std::vector<std::string> env = kNoLocale;
    env.insert(env.end(), c.env.begin(), c.env.end());
    ChildProcess convert({KorvelConvertPath(), "--lang=en", fixture.recordFile.string(),
                          fixture.saveFolder.string()},
                         env, Streams::ErrorTerminal);
    EXPECT_EQ(convert.Wait(), 0);
    const std::string err = convert.Err();
    EXPECT_EQ(err.find('\033') != std::string::npos, c.escapes) << err;
    // The step, its share done as a number and a bar, and its time.
    const std::string last =
        "Record data is being converted... 100% [" + std::string(20, '#') + "] ";
    const size_t at = err.rfind(last);
    ASSERT_NE(at, std::string::npos) << err;
    const size_t elapsed = err.find(" elapsed", at);
    ASSERT_NE(elapsed, std::string::npos) << err;
    EXPECT_EQ(err.find(" left", at), std::string::npos) << "nothing is left at 100%: " << err;
    // The last line is cleared before the completion message goes out;
    // after it, the job's summary.
    const size_t width = elapsed + std::string(" elapsed").size() - at;
    EXPECT_TRUE(err.ends_with((c.escapes ? "\r\033[K" : "\r" + std::string(width, ' ') + "\r") +
                              "korvel-convert: Written to " + fixture.jobFolder.string() +
                              " (months: 1, records: 1, photos: 0)\n"))
        << err;
    EXPECT_EQ(convert.Out(), "Record data conversion was completed.\n");
  }
}

}  // namespace
