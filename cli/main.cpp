// korvel-convert: runs one conversion job from the command line.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string_view>

#include "cli/CliJob.h"
#include "cli/Console.h"
#include "cli/HelpTexts.h"
#include "cli/ProgramName.h"
#include "engine/RecordFileList.h"
#include "platform/Utf.h"

namespace {

constexpr int kExitCompleted = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitStopped = 130;
// The attendance book's gap between working periods, in hours.
constexpr int kDefaultPeriodGap = 6;
constexpr int kMinPeriodGap = 1;
constexpr int kMaxPeriodGap = 24;

std::atomic<int>* g_running = nullptr;

// Ctrl-C acts as Break: the job stops at its next test of the flag.
void OnInterrupt() {
  if (g_running != nullptr) g_running->store(0);
}

// The job works on UTF-16 text; bytes that are no UTF-8 would come back as
// another name and the job would write into a different folder.
bool IsUtf8(const std::string& text) { return platform::ToUtf8(platform::FromUtf8(text)) == text; }

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// As gettext chooses: the locale is the first of LC_ALL, LC_MESSAGES and
// LANG that is set; LANGUAGE, a list like "ja_JP:en", comes before it
// unless the locale is C, whose output must not depend on it. With none
// set the system's default stands, LANGUAGE not counting either: C on
// POSIX, the display language on Windows.
int LanguageFromLocale() {
  const char* locale = nullptr;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  if (locale == nullptr) {
    return StartsWith(console::DefaultLocale().c_str(), "ja") ? LANG_JAPANESE : LANG_ENGLISH;
  }
  if (std::strcmp(locale, "C") == 0 || StartsWith(locale, "C.") ||
      std::strcmp(locale, "POSIX") == 0) {
    return LANG_ENGLISH;
  }
  if (const char* list = std::getenv("LANGUAGE")) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const std::string_view entry = rest.substr(0, rest.find(':'));
      rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
      if (entry.starts_with("ja")) return LANG_JAPANESE;
      if (entry.starts_with("en")) return LANG_ENGLISH;
    }
  }
  return StartsWith(locale, "ja") ? LANG_JAPANESE : LANG_ENGLISH;
}

// Lost output fails the run; what was lost on standard output is said on
// standard error, as the system's tools do.
int Finish(int code) {
  const std::string error = console::WriteError(stdout);
  if (!error.empty()) {
    console::Write(stderr, std::string(kProgramPrefix) + "standard output: " + error + "\n");
  }
  return code == kExitCompleted && console::WriteFailed() ? kExitFailed : code;
}

// The record files come before the save folder, however many there are.
class UsageFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* /*app*/, std::string name) const override {
    return get_label("Usage") + ": " + name + " [OPTIONS] RECORD_FILE... SAVE_FOLDER\n";
  }
};

// The language that --lang names, for the help, before the arguments are
// parsed; empty without one.
std::string LanguageOption(const std::vector<std::string>& arguments) {
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") break;
    if (argument.starts_with("--lang=")) return argument.substr(7);
    if (argument == "--lang" && i + 1 < arguments.size()) return arguments[i + 1];
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  console::Prepare();
  const std::vector<std::string> arguments = console::Arguments(argc, argv);
  // The help speaks the language the messages will.
  const std::string named = LanguageOption(arguments);
  const bool japanese = named.empty() ? LanguageFromLocale() == LANG_JAPANESE : named == "ja";
  const cli_help::HelpTexts& help = cli_help::Help(japanese);
  CLI::App app{help.description, "korvel-convert"};
  if (help.options != nullptr) app.option_defaults()->group(help.options);
  std::string language;
  bool yes = false;
  bool no = false;
  bool csv = false;
  bool html = false;
  bool xlsx = false;
  bool attendance = false;
  int periodGap = kDefaultPeriodGap;
  std::vector<std::string> recordFiles;
  std::string saveFolder;
  bool printFolder = false;
  app.add_option("--lang", language, help.lang)->check(CLI::IsMember({"ja", "en"}));
  auto* yesFlag = app.add_flag("--yes", yes, help.yes);
  app.add_flag("--no", no, help.no)->excludes(yesFlag);
  app.add_flag("--print-folder", printFolder, help.printFolder);
  app.add_flag("--csv", csv, help.csv);
  app.add_flag("--html", html, help.html);
  app.add_flag("--xlsx", xlsx, help.xlsx);
  app.add_flag("--attendance", attendance, help.attendance);
  app.add_option("--period-gap", periodGap, help.periodGap)
      ->check(CLI::Range(kMinPeriodGap, kMaxPeriodGap))
      ->option_text("HOURS");
  app.add_option("RECORD_FILE", recordFiles, help.recordFile)->required();
  // Filled from the last path: a list positional takes every path.
  app.add_option("SAVE_FOLDER", saveFolder, help.saveFolder);
  auto formatter = std::make_shared<UsageFormatter>();
  if (help.positionals != nullptr) {
    formatter->label("Positionals", help.positionals);
    formatter->label("Usage", help.usage);
  }
  app.formatter(formatter);
  app.set_help_flag("-h,--help", help.help);
  app.set_version_flag("--version", std::string("korvel-convert ") + KORVEL_VERSION, help.version);
  app.footer(std::string(help.examplesHeading) + cli_help::ExampleLines() + help.exitStatus +
             help.manual);
  // The same options on every system: on Windows a path may begin with "/".
  app.allow_windows_style_options(false);
  std::vector<const char*> argumentPointers;
  argumentPointers.reserve(arguments.size());
  for (const std::string& argument : arguments) argumentPointers.push_back(argument.c_str());
  try {
    app.parse(static_cast<int>(argumentPointers.size()), argumentPointers.data());
    if (recordFiles.size() < 2) throw CLI::RequiredError("SAVE_FOLDER");
    saveFolder = recordFiles.back();
    recordFiles.pop_back();
  } catch (const CLI::ParseError& error) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = app.exit(error, out, err);
    console::Write(stdout, out.str());
    // The problem's line names the program, as the system's tools do.
    if (!err.str().empty()) console::Write(stderr, std::string(kProgramPrefix) + err.str());
    return Finish(code != 0 ? kExitUsage : kExitCompleted);
  }

  std::vector<std::u16string> recordPaths;
  for (const std::string& recordFile : recordFiles) {
    if (!IsUtf8(recordFile)) {
      console::Write(stderr, std::string(kProgramPrefix) + "RECORD_FILE is not valid UTF-8\n");
      return kExitUsage;
    }
    recordPaths.push_back(platform::FromUtf8(recordFile));
  }
  if (!IsUtf8(saveFolder)) {
    console::Write(stderr, std::string(kProgramPrefix) + "SAVE_FOLDER is not valid UTF-8\n");
    return kExitUsage;
  }

  const int code =
      language.empty() ? LanguageFromLocale() : (language == "ja" ? LANG_JAPANESE : LANG_ENGLISH);
  CliChoices choices;
  choices.answer = yes ? CountAnswer::Yes : (no ? CountAnswer::No : CountAnswer::Ask);
  choices.printFolder = printFolder;
  choices.japanese = code == LANG_JAPANESE;
  // Several files reach the job as the record field would hold them.
  CliJob job(JoinRecordFileTexts(recordPaths), platform::FromUtf8(saveFolder), choices);
  job.m_pLang = std::make_unique<CLangHolder>(CreateLanguage(code));
  job.m_bWriteSpreadsheets = csv;
  job.m_bWritePages = html;
  job.m_bWriteWorkbooks = xlsx;
  job.m_bWriteAttendance = attendance;
  job.m_nPeriodGapHours = periodGap;
  job.m_bRunning = 1;

  g_running = &job.m_bRunning;
  console::OnInterrupt(OnInterrupt);

  const int result = CKorvelJob::ConvertThread(job);
  g_running = nullptr;
  if (result == JOB_COMPLETED && printFolder) {
    console::Write(stdout, platform::ToUtf8(job.JobFolder()) + "\n");
  }
  // A script must not take a job for done when what it was told got lost.
  switch (result) {
    case JOB_COMPLETED: return Finish(kExitCompleted);
    case JOB_STOPPED: return Finish(kExitStopped);
    default: return Finish(kExitFailed);
  }
}
