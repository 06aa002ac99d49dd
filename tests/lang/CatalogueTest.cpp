/*
 * Pins every text of the two language catalogues to a copy written out here, and checks how
 * lookups, language creation and code page conversion behave around them. The parameterised tests
 * run once per language on a fresh language object, going through Text for what the catalogue
 * returns and Pinned for what it should return. The remaining tests cover the base class, the
 * choice of language by code, and two threads sharing one object.
 */
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "lang/LangBase.h"
#include "lang/LangHolder.h"
#include "platform/AnsiCodec.h"
#include "support/TempDir.h"

namespace {

using testing_support::U16;

// The string starts filled, so a lookup that appends to it or leaves it alone shows up in the
// comparison. The result 1 is expected for unknown ids as well. EXPECT_EQ is used because
// ASSERT_EQ cannot stand in a function that returns a value.
std::u16string Text(const CLangBase& lang, int id) {
  std::u16string out = u"previous text";
  EXPECT_EQ(lang.GetString(out, id), 1);
  return out;
}

// One message number with its wording in both languages, kept as narrow literals so that the
// tables can be constexpr; Pinned turns them into UTF-16.
struct CatalogueRow {
  int id;
  const char* english;
  const char* japanese;
};

// Every text as the catalogue gives it, written out here rather than taken
// from lang/, so that a change of one character in either table fails.
constexpr CatalogueRow kCatalogue[] = {
    {1, "Version Korvel(&A)...", "バージョン情報 Korvel(&A)..."},
    {2, "Record file             : ", "履歴ファイル          : "},
    {3, "Convert save folder : ", "変換後格納フォルダ : "},
    {4, "Browse", "参照..."},
    {5, "OK", "OK"},
    {6, "Cancel", "キャンセル"},
    {7, "Break", "中断"},
    {8, "Please select a folder", "変換後格納フォルダを選択してください"},
    {9, "Record file has not been specified.", "履歴ファイルが指定されていません。"},
    {10, "Specified record file name is wrong.", "指定した履歴ファイル名が不正です。"},
    {11, "Specified record file does not exist.", "指定した履歴ファイルが存在しません。"},
    {12, "Specified record file could not be opened.", "指定した履歴ファイルが開けませんでした。"},
    {13, "Specified record file contents could not be loaded.",
     "指定した履歴ファイル内容を読み込めませんでした。"},
    {14, "Specified record file format is wrong.", "指定した履歴ファイルフォーマットが不正です。"},
    {15, "Folder to save the converted data has not been specified.",
     "変換後格納フォルダが指定されていません。"},
    {16, "There is no specified save folder.", "指定した変換後格納フォルダが有りません。"},
    {17, "Folder to save the converted data could not be created.",
     "変換データを格納するフォルダが作成出来ませんでした。"},
    {18, "Could not get the free disk space.",
     "変換データを格納する為のディスクの空き容量を取得出来ませんでした。"},
    {19, "Free disk space is not enough.",
     "変換データを格納する為のディスクの空き容量が不十分です。"},
    {20, "The path entered is too long.", "入力したパスが長すぎます。"},
    {21, "There is no record data.", "履歴データが１件もありません。"},
    {22, "Working memory could not be secured.", "作業用メモリが確保出来ませんでした。"},
    {23, "Work file could not be opened.", "作業用ファイルが開けませんでした。"},
    {24, "Photo data format is wrong.", "写真データフォーマットが不正です。"},
    {25, "File for photo data could not be opened.", "写真データ用ファイルが開けませんでした。"},
    {26,
     "There is a possibility that the contents of the\nspecified record file is broken.\n\nDo you "
     "want to continue to convert?\n\n",
     "指定した履歴ファイルの内容の一部が\n壊れている可能性があります。\n\nこのまま変換を実行します"
     "か？\n\n"},
    {27, "Total record number : ", "トータル履歴件数 : "},
    {28, "Validity record number : ", "有効履歴件数 : "},
    {29, "Waiting for setting...", "設定待ち..."},
    {30, "Record data is being read...", "履歴データ読込中..."},
    {31, "Record data is being sorted...", "履歴データソート中..."},
    {32, "Record data storage capacity is being calculated...", "履歴データ格納容量計算中..."},
    {33, "Record data is being converted...", "履歴データ変換中..."},
    {34, "The removal of the working files and folders...",
     "作業用ファイル及びフォルダの削除中..."},
    {35, "User data storage capacity is being calculated...", "ユーザーデータ格納容量計算中..."},
    {36, "User data is being converted...", "ユーザーデータ変換中..."},
    {37, "Record data conversion was completed.", "履歴データの変換が終了しました。"},
    {38, "User data conversion was completed.", "ユーザーデータの変換が終了しました。"},
};
// A message added to or removed from the catalogue without its row here stops the build. The
// threaded test also relies on this equality, as it indexes kCatalogue up to kMessageCount.
static_assert(std::size(kCatalogue) == kMessageCount);

// The texts of the optional spreadsheets, pages and their check box.
constexpr CatalogueRow kViewTexts[] = {
    {101, "Date", "日付"},
    {102, "Time", "時刻"},
    {103, "ID", "ID"},
    {104, "Name", "氏名"},
    {105, "Photo", "写真"},
    {106, "First time", "最初の時刻"},
    {107, "Last time", "最後の時刻"},
    {108, "Records", "件数"},
    {109, "Month", "年月"},
    {110, "Access records", "入退室履歴"},
    {111, "Access records by month", "月別の入退室履歴"},
    {112, "Spreadsheet", "表計算ファイル"},
    {113, "Daily summary", "日別集計"},
    {114, "en", "ja"},
    {115, "Also write spreadsheets and photo pages", "表計算ファイルと写真ページも書き出す"},
    {116, "Access record files and user files cannot be converted together.",
     "入退室の履歴ファイルとユーザーの履歴ファイルは一緒に変換できません。"},
    {117, "Record file", "履歴ファイル"},
    {118, "People", "人別の履歴"},
    {119, "Previous month", "前の月"},
    {120, "Next month", "次の月"},
    {121, "First date", "最初の日付"},
    {122, "Last date", "最後の日付"},
    {123, "Days with records", "記録のある日数"},
    {124, "Records per day", "日別の件数"},
    {125, "Records per month", "月別の件数"},
    {126, "Size (bytes)", "サイズ（バイト）"},
    {127, "Converted", "変換日時"},
    {128, "Report", "レポート"},
    {129, "User list", "ユーザー一覧"},
    {130, "Workbook", "ワークブック"},
    {131, "Records", "履歴"},
    {132, "Days", "日別"},
    {133, "Span", "経過時間"},
    {134, "Weekday", "曜日"},
    {135, "First passage", "最初の通過"},
    {136, "Last passage", "最後の通過"},
    {137, "Stay", "滞在時間"},
    {138, "Stay (hours)", "滞在時間（時間）"},
    {139, "Late night", "深夜時間"},
    {140, "Late night (hours)", "深夜時間（時間）"},
    {141, "Passages", "通過回数"},
    {142, "To check", "要確認"},
    {143, "one passage only", "通過1回のみ"},
    {144, "longer than 16 hours", "16時間超"},
    {145, "Days with a period", "出勤日数"},
    {146, "Periods", "勤務区間数"},
    {147, "Periods to check", "要確認の区間数"},
    {148, "Attendance", "出勤簿"},
    {149, "Totals", "集計"},
    {150, "Sun", "日"},
    {151, "Mon", "月"},
    {152, "Tue", "火"},
    {153, "Wed", "水"},
    {154, "Thu", "木"},
    {155, "Fri", "金"},
    {156, "Sat", "土"},
    {157, "Checked by", "確認印"},
    {158,
     "A working period begins with a passage that comes at least %d hours after the person's "
     "previous passage, and belongs to the date of its first passage, also when it ends on the "
     "next day. Stay is the time from the first to the last passage; late night is the part of it "
     "between 22:00 and 05:00. A passage less than a minute after the previous one is a double "
     "reading and is not counted. Marked to check: a period of one passage only, and a stay longer "
     "than 16 hours (a passage may be missing between two shifts).",
     "勤務区間は、その人の前の通過から%"
     "d時間以上あけた通過で始まり、最初の通過の日付に属します（翌日に終わる場合も同じです）。滞在時"
     "間は最初の通過から最後の通過までの時間、深夜時間はそのうち22:00から05:"
     "00までの部分です。前の通過から1分未満の通過は二重読み取りとして数えません。要確認：通過が1回"
     "のみの区間と、滞在が16時間を超える区間（勤務の間の通過の読み漏れの可能性）。"},
    {159, "Total", "合計"},
    {160, "Size", "サイズ"},
    {161, "bytes", "バイト"},
    {162, "no working period begins this month; the passages belong to one of the month before",
     "この月に始まる勤務区間はありません。通過は前の月の区間に属します"},
    {163,
     "The record files were not taken: a conversion is running. Start Korvel with them again once "
     "it has finished.",
     "変換中のため、履歴ファイルは受け付けられませんでした。変換が終わってから、もう一度履歴ファイ"
     "ルを指定して起動してください。"},
};
// The rows run from 101 to 163, which makes 63. Only the number of rows is checked here; a wrong
// id shows when the tests run.
static_assert(std::size(kViewTexts) == kViewMessageCount);

// Any code other than LANG_JAPANESE selects the English column.
std::u16string Pinned(const CatalogueRow& row, int lang) {
  return U16(lang == LANG_JAPANESE ? row.japanese : row.english);
}

// The parameter is the language code handed to CreateLanguage.
class CatalogueTest : public ::testing::TestWithParam<int> {
 protected:
  // GoogleTest builds a new fixture for each test and sets the parameter beforehand, so GetParam()
  // is already valid in this initializer.
  std::unique_ptr<CLangBase> lang_{CreateLanguage(GetParam())};
};

TEST_P(CatalogueTest, EveryTextIsExactlyTheCataloguesAndReplacesTheOldOne) {
  // A failed creation ends this test here, before the pointer is dereferenced in the loop.
  ASSERT_NE(lang_, nullptr);
  for (const CatalogueRow& row : kCatalogue) {
    EXPECT_EQ(Text(*lang_, row.id), Pinned(row, GetParam())) << "message " << row.id;
  }
}

TEST_P(CatalogueTest, TextsOfTheOptionalOutputs) {
  for (const CatalogueRow& row : kViewTexts) {
    // Texts are compared as stored, without formatting: message 158 must still contain its "%d".
    EXPECT_EQ(Text(*lang_, row.id), Pinned(row, GetParam())) << "message " << row.id;
  }
}

TEST_P(CatalogueTest, UnknownIdsEmptyTheString) {
  // These are the neighbours of both id ranges and the extremes of int. With 38 messages,
  // kMessageCount + 1 is 39, the first id after the main texts and well before the view texts,
  // which start at 101 in the table above. INT_MIN and INT_MAX would expose an index computed from
  // the id without a range check.
  for (int id : {-1, 0, kMessageCount + 1, kFirstViewMessage - 1,
                 kFirstViewMessage + kViewMessageCount, INT_MIN, INT_MAX}) {
    // Text fills the string first, so an empty result proves that the lookup cleared it.
    EXPECT_EQ(Text(*lang_, id), u"") << id;
  }
}

TEST_P(CatalogueTest, EveryTextHasACp932Form) {
  // '?' never appears as a byte of a CP932 pair, so one in the output is a
  // character the code page lacks (no text holds an ASCII '?').
  for (int id = 1; id <= kMessageCount; ++id) {
    const std::u16string text = Text(*lang_, id);
    // A text with its own '?' cannot be judged by this method and is skipped: the English message
    // 26 asks "Do you want to continue to convert?", and that mark would look like a lost
    // character.
    if (text.find(u'?') != std::u16string::npos) continue;
    // A fullwidth question mark, as in the Japanese message 26, has a two-byte form in CP932 and
    // does not trip this check.
    EXPECT_EQ(platform::ToAnsi(text).find('?'), std::string::npos) << id;
  }
}

// The lambda turns the code into a readable suffix for the test names. GoogleTest requires these
// suffixes to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothLanguages, CatalogueTest,
                         ::testing::Values(LANG_JAPANESE, LANG_ENGLISH), [](const auto& info) {
                           return info.param == LANG_JAPANESE ? "Japanese" : "English";
                         });

// The base class can be used by itself: a lookup still returns 1 and empties the string, just as
// an unknown id does in a real language.
TEST(CatalogueTexts, PlainBaseHasNoTexts) {
  const CLangBase base;
  for (int id : {MSG_ABOUT_MENU, MSG_OK, MSG_USER_DONE}) EXPECT_EQ(Text(base, id), u"") << id;
}

TEST(LanguageChoice, CodesCreateTheirLanguages) {
  CLangHolder japanese(CreateLanguage(LANG_JAPANESE));
  // dynamic_cast yields null for a null pointer too, so this fails both for the wrong language and
  // for none at all.
  EXPECT_NE(dynamic_cast<CLangJpn*>(japanese.m_pLang.get()), nullptr);
  CLangHolder english(CreateLanguage(LANG_ENGLISH));
  EXPECT_NE(dynamic_cast<CLangEng*>(english.m_pLang.get()), nullptr);
  // An unknown code gives null rather than some default language, so callers have to check for it.
  for (int code : {-1, 2, INT_MAX}) EXPECT_EQ(CreateLanguage(code), nullptr) << code;
  CLangHolder none;
  EXPECT_EQ(none.m_pLang, nullptr);
}

TEST(LanguageConcurrency, TwoThreadsReadTextsAndConvertAtOnce) {
  // The dialog thread and the worker share one language object.
  const CLangJpn japanese;
  // Filled before the threads start and only read afterwards, so these arrays need no lock. They
  // come from the pinned table, not from the object under test.
  std::u16string expected[kMessageCount];
  std::string expectedAnsi[kMessageCount];
  for (int i = 0; i < kMessageCount; ++i) {
    expected[i] = Pinned(kCatalogue[i], LANG_JAPANESE);
    expectedAnsi[i] = platform::ToAnsi(expected[i]);
  }
  // Each thread reports through its own flag and makes no GoogleTest assertions. The flag can only
  // go from true to false during the loops, so one mismatch in any round is kept.
  auto work = [&](int start, bool* ok) {
    *ok = true;
    // 200 rounds over 38 messages make 7600 lookups and conversions per thread, giving the two
    // plenty of chance to overlap.
    for (int round = 0; round < 200; ++round) {
      for (int i = 0; i < kMessageCount; ++i) {
        // Wraps around the table so that every start covers all rows: with start 19, i = 18 gives
        // row 37 and i = 19 gives row 0.
        const int row = (start + i) % kMessageCount;
        std::u16string text;
        japanese.GetString(text, kCatalogue[row].id);
        // Has to hold the longest converted text and its terminator. That is message 26, with 45
        // two-byte characters and 5 line breaks, or 95 bytes.
        char out[256];
        platform::ToAnsi(text, out, sizeof out);
        // The second comparison is between a std::string and a char array, so it compares contents
        // up to the terminating zero.
        if (text != expected[row] || out != expectedAnsi[row]) *ok = false;
      }
    }
  };
  // Both start as false, so a thread that never reached its work would fail the test.
  bool ok1 = false;
  bool ok2 = false;
  std::thread first(work, 0, &ok1);
  // 19 is half of 38, which keeps the threads on different messages at the same step: a buffer
  // shared between calls would then mix two unlike texts.
  std::thread second(work, 19, &ok2);
  // The flags may be read only after both joins, which make the threads' writes visible here.
  first.join();
  second.join();
  EXPECT_TRUE(ok1);
  EXPECT_TRUE(ok2);
}

}  // namespace
