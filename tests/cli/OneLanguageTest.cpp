// korvel-convert speaks one language from its first line to its last: the
// help and every usage error in the chosen one, none of the parser's English.
#include <gtest/gtest.h>

#include "support/Process.h"

using namespace testing_support;

namespace {

const std::vector<std::string> kNoLocale = {"LC_ALL=", "LC_MESSAGES=", "LANG=C", "LANGUAGE="};
const std::vector<std::string> kJapaneseLocale = {"LC_ALL=", "LC_MESSAGES=", "LANG=ja_JP.UTF-8",
                                                  "LANGUAGE="};

// The parser's own words, which its help and errors would bring in.
const char* const kParserWords[] = {
    "TEXT",        "REQUIRED", "Excludes",    "[OPTIONS]",    "Usage",     "Options",
    "Positionals", "...",      "is required", "not expected", "Run with",  "for more information",
    "ERROR",       "excludes", "missing",     "not in",       "Could not", "The following",
};

// A letter of Japanese script in UTF-8: hiragana, katakana, CJK, full-width
// forms and punctuation all begin with byte 0xE3 to 0xEF.
bool HasJapanese(const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0xE3 && byte <= 0xEF) return true;
  }
  return false;
}

// --help and five usage errors, each in both languages, chosen by --lang
// wherever it stands or by the locale.
TEST(KorvelConvertOneLanguage, HelpAndUsageErrorsInTheChosenLanguageOnly) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string english;   // a part of the English text
    std::string japanese;  // and of the Japanese
  };
  const Case cases[] = {
      {{"--help"}, 0, "Usage: korvel-convert", "使い方: korvel-convert"},
      {{}, 2, "a RECORD_FILE and a SAVE_FOLDER are needed", "履歴ファイルと格納フォルダを指定"},
      {{"only-one"}, 2, "the SAVE_FOLDER is missing", "格納フォルダがありません"},
      {{"--bogus", "a", "b"}, 2, "unknown option '--bogus'", "不明なオプション「--bogus」"},
      {{"--lang=fr", "a", "b"}, 2, "--lang takes ja or en, not 'fr'", "「fr」は使えません"},
      {{"--yes", "--no", "a", "b"},
       2,
       "--yes and --no cannot be given together",
       "--yes と --no は同時に指定できません"},
  };
  struct Language {
    std::vector<std::string> option;  // put after the case's arguments
    std::vector<std::string> env;
    bool japanese;
  };
  const Language languages[] = {
      {{"--lang=en"}, kJapaneseLocale, false},
      {{}, kNoLocale, false},
      {{"--lang", "ja"}, kNoLocale, true},
      {{}, kJapaneseLocale, true},
  };
  for (const Case& c : cases) {
    for (const Language& language : languages) {
      std::vector<std::string> args = {KorvelConvertPath()};
      // The language named last on the line still counts for what comes first.
      args.insert(args.end(), c.args.begin(), c.args.end());
      args.insert(args.end(), language.option.begin(), language.option.end());
      SCOPED_TRACE((c.args.empty() ? std::string("(none)") : c.args[0]) +
                   (language.japanese ? " ja" : " en"));
      const ProcessResult run = RunProcess(args, language.env);
      EXPECT_EQ(run.status, c.status);
      const std::string text = c.status == 0 ? run.out : run.err;
      EXPECT_EQ(c.status == 0 ? run.err : run.out, "");
      EXPECT_NE(text.find(language.japanese ? c.japanese : c.english), std::string::npos) << text;
      if (language.japanese) {
        for (const char* word : kParserWords) {
          EXPECT_EQ(text.find(word), std::string::npos) << word << " in\n" << text;
        }
      } else {
        EXPECT_FALSE(HasJapanese(text)) << text;
      }
      if (c.status != 0) {
        EXPECT_NE(text.find(language.japanese ? "詳しくは「korvel-convert --help」"
                                              : "Try 'korvel-convert --help'"),
                  std::string::npos)
            << text;
      }
    }
  }
}

// The first valid --lang counts; one that names no language is passed over.
TEST(KorvelConvertOneLanguage, FirstValidLanguageOptionCounts) {
  const ProcessResult run =
      RunProcess({KorvelConvertPath(), "--lang=fr", "--bogus", "--lang=ja", "a", "b"}, kNoLocale);
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.err.starts_with("korvel-convert: ")) << run.err;
  EXPECT_NE(run.err.find("詳しくは「korvel-convert --help」"), std::string::npos) << run.err;
}

}  // namespace
