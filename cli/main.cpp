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
#include "cli/ProgramName.h"
#include "engine/RecordFileList.h"
#include "platform/Utf.h"

namespace {

constexpr int kExitCompleted = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitStopped = 130;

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

// The examples in the shell each system's users type into; the manual page
// is installed by the Debian package only.
#ifdef _WIN32
constexpr char kHelpExamples[] = R"(
Examples:
  korvel-convert --lang=en USER0001.TXT %USERPROFILE%\Documents\reports
  korvel-convert --yes E:\TIME0001.TXT %USERPROFILE%\Documents\reports
  korvel-convert --yes E:\TIME0001.TXT F:\TIME0001.TXT %USERPROFILE%\Documents\reports
)";
constexpr char kHelpManual[] = "";
constexpr char kLangHelp[] =
    "Language of messages and reports: ja or en (default: from LANGUAGE, "
    "LC_ALL, LC_MESSAGES, LANG, else the Windows display language)";
#else
constexpr char kHelpExamples[] = R"(
Examples:
  korvel-convert --lang=en USER0001.TXT ~/reports
  korvel-convert --yes /media/usb/TIME0001.TXT ~/reports
  korvel-convert --yes january/TIME0001.TXT february/TIME0001.TXT ~/reports
  folder=$(korvel-convert --print-folder TIME0001.TXT ~/reports) && ls "$folder"
)";
constexpr char kHelpManual[] = "\n\nThe manual: man korvel-convert";
constexpr char kLangHelp[] =
    "Language of messages and reports: ja or en (default: from LANGUAGE, "
    "LC_ALL, LC_MESSAGES, LANG)";
#endif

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
    return "Usage: " + name + " [OPTIONS] RECORD_FILE... SAVE_FOLDER\n";
  }
};

constexpr char kHelpExitStatus[] = R"(
Exit status:
  0    the job completed
  1    the job was refused or failed, or output could not be written
  2    usage error
  130  stopped by Ctrl-C)";

}  // namespace

int main(int argc, char** argv) {
  console::Prepare();
  CLI::App app{"Converts a Korvel record file (TIMEnnnn.TXT or USERnnnn.TXT) into reports.",
               "korvel-convert"};
  std::string language;
  bool yes = false;
  bool no = false;
  bool csv = false;
  bool html = false;
  std::vector<std::string> recordFiles;
  std::string saveFolder;
  bool printFolder = false;
  app.add_option("--lang", language, kLangHelp)->check(CLI::IsMember({"ja", "en"}));
  auto* yesFlag = app.add_flag("--yes", yes, "Answer Yes when the record count differs");
  app.add_flag("--no", no, "Answer No when the record count differs")->excludes(yesFlag);
  app.add_flag("--print-folder", printFolder,
               "Print only the job folder's full path on standard output once the job "
               "has completed, instead of the completion message");
  app.add_flag("--csv", csv, "Also write 20YYMM.csv and 20YYMM-days.csv for each month");
  app.add_flag("--html", html, "Also write the photo pages 20YYMM.html and index.html");
  app.add_option("RECORD_FILE", recordFiles,
                 "The record file to convert; several of one kind make one job in which "
                 "each record appears once")
      ->required();
  // Filled from the last path: a list positional takes every path.
  app.add_option("SAVE_FOLDER", saveFolder, "The folder that receives the job folder");
  app.formatter(std::make_shared<UsageFormatter>());
  app.set_version_flag("--version", std::string("korvel-convert ") + KORVEL_VERSION);
  app.footer(std::string(kHelpExamples) + kHelpExitStatus + kHelpManual);
  // The same options on every system: on Windows a path may begin with "/".
  app.allow_windows_style_options(false);
  const std::vector<std::string> arguments = console::Arguments(argc, argv);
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
    console::Write(stderr, err.str());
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
