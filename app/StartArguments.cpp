/*
 * Turns the arguments into one StartArguments in a single pass from left to right, printing
 * nothing itself. The first help, version or unknown option ends the pass and drops any files
 * gathered before it. The language flag only picks a table of texts, so both languages follow the
 * same path.
 */
#include "app/StartArguments.h"

namespace {

struct StartTexts {
  const char* help;
  const char* unknownOption;  // before the option in quotes
  // A field of its own because the Japanese sentence goes on after the option: 「-x」です.
  const char* afterOption;
  const char* tryHelp;
};

constexpr char kHelp[] = R"(Usage: korvel [RECORD_FILE...]
       korvel --help | --version

Converts record files of the access terminal (TIMEnnnn.TXT or USERnnnn.TXT)
into reports, in a dialog. The RECORD_FILEs given are put into the dialog's
record file field. Only one copy runs at a time; another one started
meanwhile hands its RECORD_FILEs to the running copy's field and ends.

Options:
  -h, --help  Print this help and exit
  --version   Print the version and exit

Without a window: korvel-convert (see korvel-convert --help).
The manual: man korvel
)";

constexpr char kHelpJa[] = R"(使い方: korvel [履歴ファイル（複数可）]
        korvel --help | --version

アクセス端末の履歴ファイル（TIMEnnnn.TXT または USERnnnn.TXT）を、ダイアログで
レポートに変換します。指定した履歴ファイルはダイアログの履歴ファイル欄に
入ります。同時に動くのは一つだけで、その間に起動したものは、指定された
履歴ファイルを動いているものの欄に渡して終了します。

オプション:
  -h, --help  このヘルプを表示して終了する
  --version   バージョンを表示して終了する

ウィンドウなしで変換するには korvel-convert（korvel-convert --help を参照）。
マニュアル: man korvel
)";

constexpr StartTexts kEnglish = {kHelp, "unknown option '", "'",
                                 "Try 'korvel --help' for more information.\n"};
constexpr StartTexts kJapanese = {kHelpJa, "不明なオプション「", "」です",
                                  "詳しくは「korvel --help」で確かめてください。\n"};

StartArguments UnknownOption(const std::string& option, const StartTexts& texts) {
  // The parentheses make the option's std::string join first; two plain char pointers cannot be
  // added.
  return {StartArguments::Action::UsageError,
          {},
          "korvel: " + (texts.unknownOption + option + texts.afterOption) + "\n" + texts.tryHelp};
}

}  // namespace

StartArguments ParseStartArguments(const std::vector<std::string>& args, bool japanese) {
  const StartTexts& texts = japanese ? kJapanese : kEnglish;
  StartArguments result;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    // Only the first "--" is dropped: "-- -- -h" gives the files "--" and "-h".
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
      return {StartArguments::Action::Help, {}, texts.help};
    } else if (!optionsEnded && arg == "--version") {
      return {StartArguments::Action::Version, {}, std::string("korvel ") + KORVEL_VERSION + "\n"};
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      // Must follow the known options, or it would reject them too. The size test lets a lone "-"
      // through as a file.
      return UnknownOption(arg, texts);
    } else {
      result.recordFiles.push_back(arg);
    }
  }
  // The action is still its default, Run, even with no files.
  return result;
}
