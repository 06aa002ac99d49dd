// korvel-convert as a user or a script runs it.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "support/AccessJob.h"
#include "support/PrivateMount.h"
#include "support/Process.h"
#include "support/RecordFiles.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// These settings replace the inherited ones.
const std::vector<std::string> kNoLocale = {"LC_ALL=", "LC_MESSAGES=", "LANG=C", "LANGUAGE="};

ProcessResult Convert(std::vector<std::string> args,
                      const std::vector<std::string>& env = kNoLocale) {
  args.insert(args.begin(), KorvelConvertPath());
  return RunProcess(args, env);
}

TEST(KorvelConvert, ConvertsAUserFile) {
  TempDir dir;
  WriteFile(dir / "USER0001.TXT", UserLine("42", "Sato", "face") + "\r\n)");
  const ProcessResult run = Convert({"--lang=en", (dir / "USER0001.TXT").string(), dir.str()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "User data conversion was completed.\n");
  EXPECT_EQ(run.err, "");  // no status lines when stderr is no terminal
  EXPECT_NE(
      ReadFile(dir / "USER0001" / "UserList.txt").find(" Face           | 42             | Sato"),
      std::string::npos);
}

TEST(KorvelConvert, SpreadsheetsAndPagesOnlyWhenAsked) {
  struct Case {
    std::vector<std::string> options;
    bool csv;
    bool html;
  };
  const Case cases[] = {
      {{}, false, false},
      {{"--csv"}, true, false},
      {{"--html"}, false, true},
      {{"--csv", "--html"}, true, true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFile(dir / "TIME0001.TXT", AccessFile({{"2013-05-21 14:30:00", "1", "Sato", "QUJD"}}));
    std::vector<std::string> args = c.options;
    args.insert(args.begin(), "--lang=en");
    args.push_back((dir / "TIME0001.TXT").string());
    args.push_back(dir.str());
    const ProcessResult run = Convert(args);
    EXPECT_EQ(run.status, 0);
    const fs::path month = dir / "TIME0001" / "201305";
    EXPECT_TRUE(fs::exists(month / "201305.txt"));
    EXPECT_EQ(fs::exists(month / "201305.csv"), c.csv);
    EXPECT_EQ(fs::exists(month / "201305-days.csv"), c.csv);
    EXPECT_EQ(fs::exists(month / "201305.html"), c.html);
    EXPECT_EQ(fs::exists(dir / "TIME0001" / "index.html"), c.html);
  }
}

TEST(KorvelConvert, LanguageFromOptionOrLocale) {
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> env;
    std::string message;
  };
  const std::string ja = "ユーザーデータの変換が終了しました。\n";
  const std::string en = "User data conversion was completed.\n";
  const Case cases[] = {
      {{"--lang=ja"}, kNoLocale, ja},
      {{}, {"LC_ALL=", "LC_MESSAGES=", "LANG=ja_JP.UTF-8", "LANGUAGE="}, ja},
      {{}, {"LC_ALL=ja_JP.UTF-8", "LANG=C", "LANGUAGE="}, ja},
      {{}, {"LC_ALL=C", "LANG=ja_JP.UTF-8", "LANGUAGE="}, en},
      {{"--lang=en"}, {"LANG=ja_JP.UTF-8", "LANGUAGE="}, en},
      // LANGUAGE comes first: its first entry in a language there is.
      {{}, {"LC_ALL=", "LC_MESSAGES=", "LANG=en_US.UTF-8", "LANGUAGE=ja_JP:en"}, ja},
      {{}, {"LC_ALL=", "LC_MESSAGES=", "LANG=ja_JP.UTF-8", "LANGUAGE=fr:en_GB:ja"}, en},
      {{}, {"LC_ALL=", "LC_MESSAGES=ja_JP.UTF-8", "LANG=", "LANGUAGE=de:"}, ja},
      {{"--lang=en"}, {"LC_ALL=ja_JP.UTF-8", "LANGUAGE=ja"}, en},
      // In the C locale, or with none set, LANGUAGE does not count.
      {{}, {"LC_ALL=", "LC_MESSAGES=", "LANG=C", "LANGUAGE=ja"}, en},
      {{}, {"LC_ALL=C.UTF-8", "LANG=ja_JP.UTF-8", "LANGUAGE=ja"}, en},
      {{}, {"LC_ALL=", "LC_MESSAGES=", "LANG=", "LANGUAGE=ja"}, en},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env.back());
    TempDir dir;
    WriteFile(dir / "USER0001.TXT", "");
    std::vector<std::string> args = c.options;
    args.push_back((dir / "USER0001.TXT").string());
    args.push_back(dir.str());
    const ProcessResult run = Convert(args, c.env);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.message);
  }
}

// Each error line: the program's name, the path concerned as given when
// there is one, the catalogue text unchanged; none of these failures comes
// from a system call, so nothing follows the text.
TEST(KorvelConvert, RefusalsGoToStandardErrorWithStatus1) {
  TempDir dir;
  WriteFile(dir / "TIME0001.TXT", "Return(result=\"success\" total=\"1\"\n");
  WriteFile(dir / "USER0002.TXT", "");
  fs::create_directories(dir / "out");
  const std::string badFormat = (dir / "TIME0001.TXT").string();
  const std::string missingFile = (dir / "USER0001.TXT").string();
  const std::string missingFolder = (dir / "none").string();
  struct Case {
    std::vector<std::string> args;
    std::string path;  // the path the line names, or empty
    std::string english;
    std::string japanese;
  };
  // The record file's last byte is a line end: the hint says so.
  const Case cases[] = {
      {{"", ""},
       "",
       "Record file has not been specified.\n",
       "履歴ファイルが指定されていません。\n"},
      {{badFormat, ""},
       badFormat,
       "Specified record file format is wrong.\nkorvel-convert: The file must end with \")\" and "
       "no line end after it; its last byte is 0x0A.\n",
       "指定した履歴ファイルフォーマットが不正です。\nkorvel-convert: ファイルは「)」で終わり、"
       "その後に改行があってはいけません。最後のバイトは 0x0A です。\n"},
      {{missingFile, ""},
       missingFile,
       "Specified record file does not exist.\n",
       "指定した履歴ファイルが存在しません。\n"},
      {{(dir / "USER0002.TXT").string(), missingFolder},
       missingFolder,
       "There is no specified save folder.\n",
       "指定した変換後格納フォルダが有りません。\n"},
  };
  for (const Case& c : cases) {
    for (const auto& [option, message] :
         {std::pair{"--lang=en", c.english}, std::pair{"--lang=ja", c.japanese}}) {
      std::vector<std::string> args = {option};
      args.insert(args.end(), c.args.begin(), c.args.end());
      const ProcessResult run = Convert(args);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, "korvel-convert: " + (c.path.empty() ? "" : c.path + ": ") + message);
      EXPECT_EQ(run.out, "");
    }
  }
  EXPECT_TRUE(fs::is_empty(dir / "out"));
}

// A failure that a system call reports ends the error line with the
// system's own text, after the catalogue text, which stays whole. Reading a
// record file that is a link to /proc/self/mem fails with EIO at once.
TEST(KorvelConvert, ReadErrorEndsTheErrorLineWithTheSystemsText) {
  if (std::getenv("KORVEL_CONVERT_EXE") != nullptr) {
    GTEST_SKIP() << "Windows has its own words, and no /proc";
  }
  TempDir dir;
  const fs::path record = dir / "TIME0001.TXT";
  fs::create_symlink("/proc/self/mem", record);
  for (const auto& [option, message] :
       {std::pair{"--lang=en", "Specified record file contents could not be loaded."},
        std::pair{"--lang=ja", "指定した履歴ファイル内容を読み込めませんでした。"}}) {
    const ProcessResult run = Convert({option, record.string(), dir.str()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "korvel-convert: " + record.string() + ": " + message + ": " +
                           std::strerror(EIO) + "\n");
  }
}

// Ten photos of 60 KB pass the free-space estimate (8 KB a photo) on a
// volume of 256 KB, but do not fit it: the disk fills up while they are
// written.
TEST(KorvelConvert, FullDiskEndsTheErrorLineWithTheSystemsText) {
  if (std::getenv("KORVEL_CONVERT_EXE") != nullptr) {
    GTEST_SKIP() << "Windows has its own words, and Wine's server opens files outside the mount";
  }
  const std::string unavailable = PrivateMountsUnavailable();
  if (!unavailable.empty()) GTEST_SKIP() << unavailable;
  std::string photo;
  for (int i = 0; i < 20000; ++i) photo += "QUJD";
  std::vector<AccessRecord> records;
  records.reserve(10);
  for (int i = 0; i < 10; ++i) {
    records.push_back({"2013-05-21 14:30:0" + std::to_string(i), std::to_string(i), "Sato", photo});
  }
  TempDir dir;
  WriteFile(dir / "TIME0001.TXT", AccessFile(records));
  const fs::path volume = dir / "volume";
  fs::create_directories(volume);
  const ChildResult child = RunWithPrivateMounts([&] {
    const std::string failed = MountTmpfs(volume.string(), "size=256k");
    if (!failed.empty()) return "mount: " + failed;
    const ProcessResult run =
        Convert({"--lang=en", (dir / "TIME0001.TXT").string(), volume.string()});
    return std::to_string(run.status) + " " + run.err;
  });
  ASSERT_TRUE(child.ran) << child.error;
  EXPECT_EQ(child.output,
            "1 korvel-convert: " + (volume / "TIME0001").string() +
                ": File for photo data could not be opened.: " + std::strerror(ENOSPC) + "\n");
}

// The question is printed whole; the line after it says which answer was
// taken and, when none was given, how to give the other.
TEST(KorvelConvert, CountQuestionAnswers) {
  const std::string file = AccessFile({{"2013-05-21 14:30:00", "1", "A"}}, 2);
  const std::string question =
      "There is a possibility that the contents of the\nspecified record file is broken.\n\n"
      "Do you want to continue to convert?\n\nTotal record number : 2\nValidity record number : "
      "1\n\n";
  const std::string questionJa =
      "指定した履歴ファイルの内容の一部が\n壊れている可能性があります。\n\n"
      "このまま変換を実行しますか？\n\nトータル履歴件数 : 2\n有効履歴件数 : 1\n\n";
  struct Case {
    const char* language;
    const char* option;  // "" for none: standard input is no terminal, so No
    int status;
    std::string note;
  };
  const Case cases[] = {
      {"--lang=en", "--yes", 0, "answered Yes (--yes).\n"},
      {"--lang=en", "--no", 1, "answered No (--no).\n"},
      {"--lang=en", "", 1,
       "answered No: standard input is not a terminal; give --yes to convert anyway.\n"},
      {"--lang=ja", "--yes", 0, "--yes の指定により「はい」と答えました。\n"},
      {"--lang=ja", "", 1,
       "標準入力が端末ではないため「いいえ」と答えました。変換を続けるには --yes "
       "を指定してください。\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.option);
    AccessJob fixture(file);
    std::vector<std::string> args = {c.language};
    if (*c.option) args.push_back(c.option);
    args.push_back(fixture.recordFile.string());
    args.push_back(fixture.saveFolder.string());
    const ProcessResult run = Convert(args);
    EXPECT_EQ(run.status, c.status);
    const bool english = std::string(c.language) == "--lang=en";
    EXPECT_EQ(run.err, (english ? question : questionJa) + "korvel-convert: " + c.note);
    EXPECT_EQ(fs::exists(fixture.jobFolder / "201305" / "201305.txt"), c.status == 0);
    if (english) {
      EXPECT_EQ(run.out, c.status == 0 ? "Record data conversion was completed.\n" : "");
    }
  }
}

TEST(KorvelConvert, UsageErrorsHelpAndVersion) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                               {"only-one"},
                                               {"--csv"},
                                               {"--lang=fr", "a", "b"},
                                               {"--yes", "--no", "a", "b"},
                                               {"--frobnicate", "a", "b"}}) {
    const ProcessResult run = Convert(args);
    EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args[0]);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("korvel-convert: ", 0), 0u) << run.err;
  }
  const ProcessResult help = Convert({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const char* part : {"RECORD_FILE", "--print-folder", "LANGUAGE",
                           "Examples:", "Exit status:", "  130  stopped by Ctrl-C"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
  // Windows has no manual page and its own shell's examples.
  if (std::getenv("KORVEL_CONVERT_EXE") != nullptr) {
    EXPECT_TRUE(help.out.ends_with("  130  stopped by Ctrl-C\n")) << help.out;
    EXPECT_NE(help.out.find("E:\\TIME0001.TXT"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("man korvel-convert"), std::string::npos) << help.out;
  } else {
    EXPECT_TRUE(help.out.ends_with("\nThe manual: man korvel-convert\n")) << help.out;
  }
  const ProcessResult version = Convert({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "korvel-convert 2.0.0\n");
}

// Ctrl-C acts as Break: the job stops, exit status 130, what was written stays.
// stderr is a terminal, so the job draws its status line there; the signal
// goes once the conversion shows progress, by which time the month's work
// file holds its first lines.
// The help speaks the language the messages would: --lang, else the locale.
TEST(KorvelConvert, HelpInTheLanguageOfTheMessages) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::vector<std::string> parts;
  };
  const std::vector<std::string> japaneseLocale = {"LC_ALL=", "LC_MESSAGES=", "LANG=ja_JP.UTF-8",
                                                   "LANGUAGE="};
  const Case cases[] = {
      {{"--help"}, kNoLocale, {"Usage: korvel-convert", "Exit status:", "Answer Yes"}},
      {{"--lang=ja", "--help"},
       kNoLocale,
       {"使い方: korvel-convert", "終了ステータス:", "「はい」"}},
      {{"--help", "--lang", "ja"}, kNoLocale, {"オプション:", "引数:"}},
      {{"--help"}, japaneseLocale, {"使い方:", "このヘルプを表示して終了する"}},
      {{"--lang=en", "--help"}, japaneseLocale, {"Exit status:", "Print this help message"}},
  };
  for (const Case& c : cases) {
    const ProcessResult help = Convert(c.args, c.env);
    EXPECT_EQ(help.status, 0);
    for (const std::string& part : c.parts) {
      EXPECT_NE(help.out.find(part), std::string::npos) << part << "\n" << help.out;
    }
  }
}

TEST(KorvelConvert, InterruptStopsTheJob) {
  std::vector<AccessRecord> records;
  for (int i = 0; i < 20000; ++i) {
    char time[32];
    std::snprintf(time, sizeof time, "2013-05-%02d %02d:%02d:%02d", 1 + i / 3600 % 28, i / 60 % 24,
                  i % 60, i % 60);
    records.push_back({time, std::to_string(i), "Name", i % 3 == 0 ? std::string(4000, 'Q') : ""});
  }
  AccessJob fixture(AccessFile(records, 20000));
  ChildProcess convert(
      ConvertCommand(fixture.recordFile, fixture.saveFolder),
      {"LC_ALL=", "LC_MESSAGES=", "LANG=C", "LANGUAGE=", "TERM=xterm", "NO_COLOR="},
      Streams::ErrorTerminal);
  ASSERT_TRUE(convert.WaitForError("Record data is being converted...   1%"));
  kill(convert.pid(), SIGINT);
  EXPECT_EQ(convert.Wait(), 130);
  EXPECT_EQ(convert.Out(), "");
  // Status lines, the last one cleared, then one line naming the folder
  // that holds what was written.
  const std::string stopped = "\r\033[Kkorvel-convert: Stopped: what was written so far is in " +
                              fixture.jobFolder.string() + "\n";
  EXPECT_TRUE(convert.Err().ends_with(stopped)) << convert.Err();
  EXPECT_EQ(convert.Err().find('\n'), convert.Err().size() - 1) << convert.Err();
  EXPECT_TRUE(fs::exists(fixture.jobFolder / "201305" / "tmp.txt"));
  EXPECT_FALSE(fs::exists(fixture.jobFolder / "201305" / "201305.txt"));
}

}  // namespace
