// After a refusal korvel-convert says what was expected, on a second line
// after the catalogue's message, where the user can mend the cause; a
// failure the system caused ends with the system's reason.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "support/PrivateMount.h"
#include "support/Process.h"
#include "support/RecordFiles.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

const std::vector<std::string> kNoLocale = {"LC_ALL=", "LC_MESSAGES=", "LANG=C", "LANGUAGE="};

// language is the whole option, such as --lang=ja, and not just the code. Standard error is kept
// apart from standard output in the result, so each can be compared in full.
ProcessResult Convert(const std::string& language, const std::string& record,
                      const std::string& save) {
  return RunProcess({KorvelConvertPath(), language, record, save}, kNoLocale);
}

TEST(KorvelConvertRefusals, RefusedNamesGetAHint) {
  // The messages and hints that several cases share. Each case joins them itself, since the hint's
  // line has the program's name in front but not the path.
  const std::string nameWrong = "Specified record file name is wrong.";
  const std::string nameWrongJa = "指定した履歴ファイル名が不正です。";
  const std::string rule =
      "A record file is named TIMEnnnn.TXT or USERnnnn.TXT: four digits, capital letters.";
  const std::string ruleJa =
      "履歴ファイルの名前は TIMEnnnn.TXT か USERnnnn.TXT です（数字 4 桁、英大文字）。";
  const std::string folder =
      "This is a folder: give the record file in it (TIMEnnnn.TXT or USERnnnn.TXT).";
  const std::string folderJa =
      "これはフォルダーです。中の履歴ファイル（TIMEnnnn.TXT か USERnnnn.TXT）を指定してください。";
  struct Case {
    std::string name;     // made as a file, or as a folder when it ends in "/"
    std::string english;  // the message, then the hint
    std::string japanese;
  };
  // The hint depends on how the name is wrong. Only the case differs: the corrected name is given.
  // A valid name with something added before or after it: it is taken for a copy, even with a
  // small .txt. Three or five digits: no name can be offered, so the rule is stated. A folder gets
  // its own hint, whatever its name.
  const Case cases[] = {
      {"time0001.txt",
       nameWrong + "\nkorvel-convert: The name must be in capital letters: TIME0001.TXT",
       nameWrongJa + "\nkorvel-convert: 名前は英大文字で書きます: TIME0001.TXT"},
      {"TIME0001 (1).TXT",
       nameWrong + "\nkorvel-convert: This looks like a copy: rename it TIME0001.TXT (in a folder "
                   "of its own if that name is taken).",
       nameWrongJa + "\nkorvel-convert: コピーのようです。名前を TIME0001.TXT に変えてください"
                     "（その名前が使われているときは別のフォルダーで）。"},
      {"勤怠_TIME0001.txt",
       nameWrong + "\nkorvel-convert: This looks like a copy: rename it TIME0001.TXT (in a folder "
                   "of its own if that name is taken).",
       nameWrongJa + "\nkorvel-convert: コピーのようです。名前を TIME0001.TXT に変えてください"
                     "（その名前が使われているときは別のフォルダーで）。"},
      {"TIME001.TXT", nameWrong + "\nkorvel-convert: " + rule,
       nameWrongJa + "\nkorvel-convert: " + ruleJa},
      {"TIME00001.TXT", nameWrong + "\nkorvel-convert: " + rule,
       nameWrongJa + "\nkorvel-convert: " + ruleJa},
      {"exports/", nameWrong + "\nkorvel-convert: " + folder,
       nameWrongJa + "\nkorvel-convert: " + folderJa},
      // A folder with a record file's name cannot be opened; the system's
      // reason ends the message.
      {"TIME0001.TXT/",
       "Specified record file could not be opened.: " + std::string(std::strerror(EISDIR)) +
           "\nkorvel-convert: " + folder,
       "指定した履歴ファイルが開けませんでした。: " + std::string(std::strerror(EISDIR)) +
           "\nkorvel-convert: " + folderJa},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const bool isFolder = c.name.ends_with("/");
    // The slash only marks a folder and is cut off: "exports/" becomes "exports". Left on, it
    // would also show up in the path that the expected message repeats.
    const fs::path record = dir / c.name.substr(0, c.name.size() - (isFolder ? 1 : 0));
    if (isFolder) {
      fs::create_directories(record);
    } else {
      // The contents are a proper record file, so the name is all there is to refuse.
      WriteFile(record, AccessFile({{"2013-05-21 14:30:00", "1", "A"}}));
    }
    // The same file or folder is tried in both languages; a refusal writes nothing, so the second
    // run finds what the first one found.
    for (const auto& [language, lines] :
         {std::pair{"--lang=en", c.english}, std::pair{"--lang=ja", c.japanese}}) {
      const ProcessResult run = Convert(language, record.string(), dir.str());
      EXPECT_EQ(run.status, 1);
      // Compares all of standard error, so an extra line, or a hint missing in one language, fails
      // the test.
      EXPECT_EQ(run.err, "korvel-convert: " + record.string() + ": " + lines + "\n");
      EXPECT_EQ(run.out, "");
    }
  }
}

// The first line, and the last byte, that the format check refuses.
TEST(KorvelConvertRefusals, FormatHintsNameTheFirstLineOrTheLastByte) {
  struct Case {
    std::string contents;
    std::string hint;
  };
  // Each text breaks one rule only. The first ends with ")" as it must but begins with "fail". The
  // other two begin correctly and have one thing too many after the ")": a CR LF, whose last byte
  // is 0x0A, or a space, 0x20.
  const Case cases[] = {
      {"Return(result=\"fail\")", "The first line must begin with Return(result=\"success\"."},
      {"Return(result=\"success\" total=\"0\"\r\n)\r\n",
       "The file must end with \")\" and no line end after it; its last byte is 0x0A."},
      {"Return(result=\"success\" total=\"0\"\r\n) ",
       "The file must end with \")\" and no line end after it; its last byte is 0x20."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    TempDir dir;
    WriteFile(dir / "TIME0001.TXT", c.contents);
    // The name is a valid one, so the run gets past the name check and reaches the contents.
    const ProcessResult run = Convert("--lang=en", (dir / "TIME0001.TXT").string(), dir.str());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "korvel-convert: " + (dir / "TIME0001.TXT").string() +
                           ": Specified record file format is wrong.\nkorvel-convert: " + c.hint +
                           "\n");
  }
}

// A save folder on a read-only mount: the job folder cannot be made, and
// the line says why.
TEST(KorvelConvertRefusals, ReadOnlySaveFolderEndsWithTheSystemsReason) {
  // Skipped whenever KORVEL_CONVERT_EXE is set, even to an empty value, since only a null pointer
  // means unset.
  if (std::getenv("KORVEL_CONVERT_EXE") != nullptr) GTEST_SKIP() << "no private mounts";
  const std::string unavailable = PrivateMountsUnavailable();
  if (!unavailable.empty()) GTEST_SKIP() << unavailable;
  TempDir dir;
  WriteFile(dir / "USER0001.TXT", UserLine("1", "Sato", "face") + "\r\n)");
  const fs::path save = dir / "save";
  // Must exist before the mount is made read-only, as nothing can be created in it afterwards.
  fs::create_directories(save);
  // The outcome comes back as one string, status first, and is checked outside the callback. If
  // the mount cannot be made read-only, the string begins with "read-only: " and the comparison
  // below fails showing the cause.
  const ChildResult child = RunWithPrivateMounts([&] {
    const std::string failed = MakeReadOnly(save.string());
    if (!failed.empty()) return "read-only: " + failed;
    // The record file lies beside the save folder and not in it, so only writing meets the
    // read-only mount.
    const ProcessResult run = Convert("--lang=en", (dir / "USER0001.TXT").string(), save.string());
    return std::to_string(run.status) + " " + run.err;
  });
  ASSERT_TRUE(child.ran) << child.error;
  // The line names the save folder, not the record file, and no hint follows: EROFS is the
  // system's reason, not a wrong name.
  EXPECT_EQ(child.output, "1 korvel-convert: " + save.string() +
                              ": Folder to save the converted data could not be created.: " +
                              std::strerror(EROFS) + "\n");
}

}  // namespace
