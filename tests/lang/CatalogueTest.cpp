#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <thread>

#include "lang/LangBase.h"
#include "lang/LangHolder.h"
#include "platform/AnsiCodec.h"
#include "support/TempDir.h"

namespace {

using testing_support::U16;

std::u16string Text(const CLangBase& lang, int id) {
  std::u16string out = u"previous text";
  EXPECT_EQ(lang.GetString(out, id), 1);
  return out;
}

class CatalogueTest : public ::testing::TestWithParam<int> {
 protected:
  std::unique_ptr<CLangBase> lang_{CreateLanguage(GetParam())};
};

TEST_P(CatalogueTest, EveryIdHasATextThatReplacesTheOldOne) {
  ASSERT_NE(lang_, nullptr);
  for (int id = 1; id <= kMessageCount; ++id) {
    const std::u16string text = Text(*lang_, id);
    EXPECT_FALSE(text.empty()) << id;
    EXPECT_EQ(text.find(u"previous"), std::u16string::npos) << id;
  }
}

TEST_P(CatalogueTest, UnknownIdsEmptyTheString) {
  for (int id : {-1, 0, kMessageCount + 1, INT_MIN, INT_MAX}) {
    EXPECT_EQ(Text(*lang_, id), u"") << id;
  }
}

TEST_P(CatalogueTest, MessageFiveIsOk) { EXPECT_EQ(Text(*lang_, MSG_OK), u"OK"); }

TEST_P(CatalogueTest, EveryTextHasACp932Form) {
  // '?' never appears as a byte of a CP932 pair, so one in the output is a
  // character the code page lacks (no text holds an ASCII '?').
  for (int id = 1; id <= kMessageCount; ++id) {
    const std::u16string text = Text(*lang_, id);
    if (text.find(u'?') != std::u16string::npos) continue;
    EXPECT_EQ(platform::ToAnsi(text).find('?'), std::string::npos) << id;
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CatalogueTest,
                         ::testing::Values(LANG_JAPANESE, LANG_ENGLISH),
                         [](const auto& info) {
                           return info.param == LANG_JAPANESE ? "Japanese" : "English";
                         });

struct KnownText {
  int id;
  const char* english;
  const char* japanese;
};

TEST(CatalogueTexts, SampleTextsInBothLanguages) {
  const KnownText cases[] = {
      {MSG_ABOUT_MENU, "Version Korvel(&A)...", "バージョン情報 Korvel(&A)..."},
      {MSG_RECORD_LABEL, "Record file             : ", "履歴ファイル          : "},
      {MSG_FOLDER_LABEL, "Convert save folder : ", "変換後格納フォルダ : "},
      {MSG_CANCEL, "Cancel", "キャンセル"},
      {MSG_NO_RECORD_DATA, "There is no record data.", "履歴データが１件もありません。"},
      {MSG_COUNT_QUESTION,
       "There is a possibility that the contents of the\nspecified record file is "
       "broken.\n\nDo you want to continue to convert?\n\n",
       "指定した履歴ファイルの内容の一部が\n壊れている可能性があります。\n\n"
       "このまま変換を実行しますか？\n\n"},
      {MSG_VALID_RECORDS, "Validity record number : ", "有効履歴件数 : "},
      {MSG_USER_DONE, "User data conversion was completed.",
       "ユーザーデータの変換が終了しました。"},
  };
  const CLangEng english;
  const CLangJpn japanese;
  for (const auto& c : cases) {
    EXPECT_EQ(Text(english, c.id), U16(c.english)) << c.id;
    EXPECT_EQ(Text(japanese, c.id), U16(c.japanese)) << c.id;
  }
}

TEST(CatalogueTexts, LengthsOfTheQuestionAndTheLabel) {
  const CLangEng english;
  const CLangJpn japanese;
  const std::u16string question = Text(english, MSG_COUNT_QUESTION);
  EXPECT_EQ(question.size(), 119u);
  EXPECT_TRUE(question.ends_with(u"\n\n"));
  EXPECT_EQ(std::count(question.begin(), question.end(), u'\n'), 5);
  const std::u16string japaneseQuestion = Text(japanese, MSG_COUNT_QUESTION);
  EXPECT_EQ(japaneseQuestion.size(), 50u);
  EXPECT_TRUE(japaneseQuestion.ends_with(u"\n\n"));
  EXPECT_EQ(std::count(japaneseQuestion.begin(), japaneseQuestion.end(), u'\n'), 5);

  const std::u16string label = Text(english, MSG_RECORD_LABEL);
  EXPECT_EQ(label.size(), 26u);
  EXPECT_EQ(label, u"Record file" + std::u16string(13, u' ') + u": ");
  EXPECT_EQ(Text(japanese, MSG_RECORD_LABEL).size(), 18u);
}

TEST(CatalogueTexts, JapaneseUsesAsciiPunctuation) {
  // Blanks, colons, dots and parentheses are ASCII; the only full-width
  // forms are the question mark and the digit one.
  const CLangJpn japanese;
  for (int id = 1; id <= kMessageCount; ++id) {
    for (char16_t u : Text(japanese, id)) {
      EXPECT_NE(u, u'\u3000') << id;  // ideographic space
      if (u >= 0xFF01 && u <= 0xFF5E) {
        EXPECT_TRUE(u == u'？' || u == u'１') << id;
      }
    }
  }
}

TEST(CatalogueTexts, PlainBaseHasNoTexts) {
  const CLangBase base;
  for (int id : {MSG_ABOUT_MENU, MSG_OK, MSG_USER_DONE}) EXPECT_EQ(Text(base, id), u"") << id;
}

TEST(LanguageChoice, CodesCreateTheirLanguages) {
  CLangHolder japanese(CreateLanguage(LANG_JAPANESE));
  EXPECT_NE(dynamic_cast<CLangJpn*>(japanese.m_pLang.get()), nullptr);
  CLangHolder english(CreateLanguage(LANG_ENGLISH));
  EXPECT_NE(dynamic_cast<CLangEng*>(english.m_pLang.get()), nullptr);
  for (int code : {-1, 2, INT_MAX}) EXPECT_EQ(CreateLanguage(code), nullptr) << code;
  CLangHolder none;
  EXPECT_EQ(none.m_pLang, nullptr);
}

TEST(LanguageConcurrency, TwoThreadsReadTextsAndConvertAtOnce) {
  // The dialog thread and the worker share one language object.
  const CLangJpn japanese;
  std::u16string expected[kMessageCount + 1];
  std::string expectedAnsi[kMessageCount + 1];
  for (int id = 1; id <= kMessageCount; ++id) {
    expected[id] = Text(japanese, id);
    expectedAnsi[id] = platform::ToAnsi(expected[id]);
  }
  auto work = [&](int start, bool* ok) {
    *ok = true;
    for (int round = 0; round < 200; ++round) {
      for (int i = 0; i < kMessageCount; ++i) {
        const int id = (start + i) % kMessageCount + 1;
        std::u16string text;
        japanese.GetString(text, id);
        char out[256];
        platform::ToAnsi(text, out, sizeof out);
        if (text != expected[id] || out != expectedAnsi[id]) *ok = false;
      }
    }
  };
  bool ok1 = false;
  bool ok2 = false;
  std::thread first(work, 0, &ok1);
  std::thread second(work, 19, &ok2);
  first.join();
  second.join();
  EXPECT_TRUE(ok1);
  EXPECT_TRUE(ok2);
}

}  // namespace
