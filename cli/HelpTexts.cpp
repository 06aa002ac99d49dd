#include "cli/HelpTexts.h"

namespace cli_help {
namespace {

// The examples in the shell each system's users type into, under each
// language's heading; the manual page is installed by the Debian package only.
#ifdef _WIN32
constexpr char kExampleLines[] = R"(
  korvel-convert --lang=en USER0001.TXT %USERPROFILE%\Documents\reports
  korvel-convert --yes E:\TIME0001.TXT %USERPROFILE%\Documents\reports
  korvel-convert --yes E:\TIME0001.TXT F:\TIME0001.TXT %USERPROFILE%\Documents\reports
)";
constexpr char kManual[] = "";
constexpr char kManualJa[] = "";
constexpr char kLang[] =
    "Language of messages and reports: ja or en (default: from LANGUAGE, "
    "LC_ALL, LC_MESSAGES, LANG, else the Windows display language)";
constexpr char kLangJa[] =
    "メッセージとレポートの言語: ja または en（既定: LANGUAGE、LC_ALL、LC_MESSAGES、"
    "LANG から。どれもなければ Windows の表示言語）";
#else
constexpr char kExampleLines[] = R"(
  korvel-convert --lang=en USER0001.TXT ~/reports
  korvel-convert --yes /media/usb/TIME0001.TXT ~/reports
  korvel-convert --yes january/TIME0001.TXT february/TIME0001.TXT ~/reports
  folder=$(korvel-convert --print-folder TIME0001.TXT ~/reports) && ls "$folder"
)";
constexpr char kManual[] = "\n\nThe manual: man korvel-convert";
constexpr char kManualJa[] = "\n\nマニュアル: man korvel-convert";
constexpr char kLang[] =
    "Language of messages and reports: ja or en (default: from LANGUAGE, "
    "LC_ALL, LC_MESSAGES, LANG)";
constexpr char kLangJa[] =
    "メッセージとレポートの言語: ja または en（既定: LANGUAGE、LC_ALL、LC_MESSAGES、"
    "LANG から）";
#endif

const HelpTexts kEnglish = {
    "Converts a Korvel record file (TIMEnnnn.TXT or USERnnnn.TXT) into reports.",
    kLang,
    "Answer Yes when the record count differs",
    "Answer No when the record count differs",
    "Print only the job folder's full path on standard output once the job has completed, "
    "instead of the completion message",
    "Also write 20YYMM.csv and 20YYMM-days.csv for each month",
    "Also write the photo pages 20YYMM.html and index.html",
    "Also write the workbooks 20YYMM.xlsx and all.xlsx",
    "Also write the attendance book: 20YYMM-attendance.csv, 20YYMM-totals.csv and "
    "20YYMM-attendance.html for each month (and its sheets in all.xlsx with --xlsx)",
    "Hours without a passage that end a working period in the attendance book, 1 to 24 "
    "(default: 6)",
    "The record file to convert; several of one kind make one job in which each record "
    "appears once",
    "The folder that receives the job folder",
    "Print this help message and exit",
    "Display program version information and exit",
    "\nExamples:",
    R"(
Exit status:
  0    the job completed
  1    the job was refused or failed, or output could not be written
  2    usage error
  130  stopped by Ctrl-C)",
    kManual,
    nullptr,
    nullptr,
    nullptr,
};

const HelpTexts kJapanese = {
    "Korvel の履歴ファイル（TIMEnnnn.TXT または USERnnnn.TXT）をレポートに変換します。",
    kLangJa,
    "件数が告知された件数と異なるとき「はい」と答える",
    "件数が告知された件数と異なるとき「いいえ」と答える",
    "ジョブが完了したら、完了メッセージの代わりにジョブフォルダーのフルパスだけを"
    "標準出力に書く",
    "各月の 20YYMM.csv と 20YYMM-days.csv も書き出す",
    "写真ページ 20YYMM.html と index.html も書き出す",
    "ワークブック 20YYMM.xlsx と all.xlsx も書き出す",
    "出勤簿も書き出す: 各月の 20YYMM-attendance.csv、20YYMM-totals.csv、"
    "20YYMM-attendance.html（--xlsx があれば all.xlsx のシートも）",
    "出勤簿で勤務区間を区切る、通過のない時間数。1 から 24（既定: 6）",
    "変換する履歴ファイル。同じ種類の複数のファイルは、各記録が一度だけ現れる"
    "一つのジョブになる",
    "ジョブフォルダーを作るフォルダー",
    "このヘルプを表示して終了する",
    "バージョンを表示して終了する",
    "\n例:",
    R"(
終了ステータス:
  0    ジョブが完了した
  1    ジョブが拒否されたか失敗した、または出力を書けなかった
  2    使い方の誤り
  130  Ctrl-C で中断された)",
    kManualJa,
    "引数",
    "オプション",
    "使い方",
};

}  // namespace

const HelpTexts& Help(bool japanese) { return japanese ? kJapanese : kEnglish; }

const char* ExampleLines() { return kExampleLines; }

}  // namespace cli_help
