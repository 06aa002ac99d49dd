/*
 * Holds the tool's fixed texts as one table per language and kind, and picks the table by a flag.
 * Help and Notes return references to constants that last as long as the program, while Fill
 * builds a new string from a note pattern and its values. What differs between systems is settled
 * at compile time by _WIN32 in constants that the tables then name.
 */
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
// Defined in both branches, since kEnglish and kJapanese name the manual texts without a condition
// of their own.
constexpr char kManual[] = "";
constexpr char kManualJa[] = "";
constexpr char kLang[] =
    "Language of messages and reports: ja or en (default: from LANGUAGE, "
    "LC_ALL, LC_MESSAGES, LANG, else the Windows display language)";
constexpr char kLangJa[] =
    "メッセージとレポートの言語: ja または en（既定: LANGUAGE、LC_ALL、LC_MESSAGES、"
    "LANG から。どれもなければ Windows の表示言語）";
#else
// The raw string starts and ends with a line break, so the first example begins below the text
// before it and the last line is already ended.
constexpr char kExampleLines[] = R"(
  korvel-convert --lang=en USER0001.TXT ~/reports
  korvel-convert --yes /media/usb/TIME0001.TXT ~/reports
  korvel-convert --yes january/TIME0001.TXT february/TIME0001.TXT ~/reports
  folder=$(korvel-convert --print-folder TIME0001.TXT ~/reports) && ls "$folder"
)";
// The first line break ends the line this text is joined to, the second leaves an empty line
// between them.
constexpr char kManual[] = "\n\nThe manual: man korvel-convert";
constexpr char kManualJa[] = "\n\nマニュアル: man korvel-convert";
constexpr char kLang[] =
    "Language of messages and reports: ja or en (default: from LANGUAGE, "
    "LC_ALL, LC_MESSAGES, LANG)";
constexpr char kLangJa[] =
    "メッセージとレポートの言語: ja または en（既定: LANGUAGE、LC_ALL、LC_MESSAGES、"
    "LANG から）";
#endif

// Values meet the fields of HelpTexts by position alone. All fields are const char*, so two
// swapped entries still compile and only show as wrong help, and an entry missing at the end
// leaves a null pointer. Neighbouring literals without a comma form one value, so a lost comma
// shifts every later text by one field. A new field needs its text at the same place in both
// languages.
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
    "Positionals",
    "Options",
    "Usage",
    "[OPTIONS]",
    "RECORD_FILE... SAVE_FOLDER",
    "RECORD_FILE",
    "SAVE_FOLDER",
    "HOURS",
};

// Same order as kEnglish. Argument names here are wide: 履歴ファイル is 18 bytes but 12 columns, which
// is why the help's rows are padded by display width and not by length.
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
    "[オプション]",
    "履歴ファイル（一つ以上） 格納フォルダ",
    "履歴ファイル",
    "格納フォルダ",
    "時間数",
};

// Also matched by position, to NoteTexts. The mark numbers are a contract with the callers, who
// pass their values in that order. In the record summary {5} follows {4} without a space, because
// the clause about repeats brings its own comma: "photos: 3, repeats left out: 2)". The prompt
// ends in a space, as the reply is typed on the same line.
const NoteTexts kEnglishNotes = {
    "a RECORD_FILE and a SAVE_FOLDER are needed",
    "the SAVE_FOLDER is missing: give it after the record files",
    "unknown option '{1}'",
    "surplus argument '{1}'",
    "--lang takes ja or en, not '{1}'",
    "--lang takes one value: ja or en",
    "--period-gap takes whole hours from 1 to 24, not '{1}'",
    "--yes and --no cannot be given together",
    "{1} takes no value",
    "{1} is not valid UTF-8",
    "the command line could not be read",
    "Try 'korvel-convert --help' for more information.",
    "[y/N] ",
    "Please answer y (yes) or n (no). ",
    "answered No: three answers were neither yes nor no.",
    "answered No: the input ended.",
    "Written to {1} (months: {2}, records: {3}, photos: {4}{5})",
    ", repeats left out: {1}",
    "Written to {1} (users: {2})",
    "Stopped: what was written so far is in {1}",
    "Stopped: nothing was written.",
    "A record file is named TIMEnnnn.TXT or USERnnnn.TXT: four digits, capital letters.",
    "The name must be in capital letters: {1}",
    "This looks like a copy: rename it {1} (in a folder of its own if that name is taken).",
    "This is a folder: give the record file in it (TIMEnnnn.TXT or USERnnnn.TXT).",
    "The first line must begin with Return(result=\"success\".",
    "The file must end with \")\" and no line end after it; its last byte is {1}.",
};

// Each pattern needs the mark numbers of its English twin, since callers pass the same values in
// either language; the marks may stand in another order within the sentence, as Fill goes by
// number. The prompt offers はい and いいえ, which ReadCountReply must go on accepting.
const NoteTexts kJapaneseNotes = {
    "履歴ファイルと格納フォルダを指定してください",
    "格納フォルダがありません。履歴ファイルの後に指定してください",
    "不明なオプション「{1}」です",
    "余分な引数「{1}」があります",
    "--lang には ja か en を指定してください（「{1}」は使えません）",
    "--lang には値を一つ（ja か en）指定してください",
    "--period-gap には 1 から 24 までの整数の時間数を指定してください（「{1}」は使えません）",
    "--yes と --no は同時に指定できません",
    "{1} には値を付けられません",
    "{1}は正しい UTF-8 ではありません",
    "コマンドラインを読み取れません",
    "詳しくは「korvel-convert --help」で確かめてください。",
    "[y/N]（はい/いいえ） ",
    "y（はい）か n（いいえ）で答えてください。 ",
    "はい・いいえ以外の答えが三回続いたため「いいえ」と答えました。",
    "入力が終わったため「いいえ」と答えました。",
    "{1} に書き出しました（月 {2}、記録 {3} 件、写真 {4} 枚{5}）",
    "、除いた重複 {1} 件",
    "{1} に書き出しました（ユーザー {2} 人）",
    "中断しました。ここまでに書き出したものは {1} にあります",
    "中断しました。何も書き出していません。",
    "履歴ファイルの名前は TIMEnnnn.TXT か USERnnnn.TXT です（数字 4 桁、英大文字）。",
    "名前は英大文字で書きます: {1}",
    "コピーのようです。名前を {1} "
    "に変えてください（その名前が使われているときは別のフォルダーで）。",
    "これはフォルダーです。中の履歴ファイル（TIMEnnnn.TXT か USERnnnn.TXT）を指定してください。",
    "1 行目は Return(result=\"success\" で始まる必要があります。",
    "ファイルは「)」で終わり、その後に改行があってはいけません。最後のバイトは {1} です。",
};

}  // namespace

// An object that keeps the reference, as HelpFormatter does, keeps that language for its lifetime.
const HelpTexts& Help(bool japanese) { return japanese ? kJapanese : kEnglish; }

const NoteTexts& Notes(bool japanese) { return japanese ? kJapaneseNotes : kEnglishNotes; }

// The values are copied into the result, so views of temporaries are fine as arguments. With the
// values "a" and "b", "{1}: {2} {3}" becomes "a: b {3}": a mark without a value stays as written.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  // One pass over the pattern: a value holding "{2}" stays as it is.
  std::string text;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // A mark is exactly three characters with a digit from 1 to 9, so "{0}" and "{12}" are plain
    // text and nine values are the most a pattern can use. The length check keeps a "{1" at the
    // very end from being read past.
    const bool mark = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' &&
                      pattern[i + 1] <= '9' && pattern[i + 2] == '}';
    // values.size() stands for "no value here", so ordinary characters and marks beyond the list
    // fail the same test below and are copied one by one.
    const size_t number = mark ? static_cast<size_t>(pattern[i + 1] - '1') : values.size();
    if (number < values.size()) {
      text += *(values.begin() + number);
      // Skips the digit and the closing brace; the loop's own step passes the opening one.
      i += 2;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

const char* ExampleLines() { return kExampleLines; }

}  // namespace cli_help
