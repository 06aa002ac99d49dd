// korvel-convert: runs one conversion job from the command line.
#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliJob.h"
#include "cli/Console.h"
#include "cli/HelpFormatter.h"
#include "cli/HelpTexts.h"
#include "cli/JobSummary.h"
#include "cli/LanguageChoice.h"
#include "cli/ProgramName.h"
#include "cli/UsageError.h"
#include "platform/Environment.h"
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

CKorvelJob* g_job = nullptr;

// Ctrl-C acts as Break: the job stops at its next test of m_bRunning.
void OnInterrupt() {
  if (g_job != nullptr) g_job->Stop();
}

// The job works on UTF-16 text; bytes that are no UTF-8 would come back as
// another name and the job would write into a different folder.
bool IsUtf8(const std::string& text) { return platform::ToUtf8(platform::FromUtf8(text)) == text; }

// Lost output fails the run; what was lost on standard output is said on
// standard error, as the system's tools do.
int Finish(int code) {
  const std::string error = console::WriteError(stdout);
  if (!error.empty()) {
    console::Write(stderr, std::string(kProgramPrefix) + "standard output: " + error + "\n");
  }
  return code == kExitCompleted && console::WriteFailed() ? kExitFailed : code;
}

// What the command line asked for.
struct CommandLine {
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
};

void DefineOptions(CLI::App& app, CommandLine& line, const cli_help::HelpTexts& help) {
  app.add_option("--lang", line.language, help.lang)->check(CLI::IsMember({"ja", "en"}));
  auto* yesFlag = app.add_flag("--yes", line.yes, help.yes);
  app.add_flag("--no", line.no, help.no)->excludes(yesFlag);
  app.add_flag("--print-folder", line.printFolder, help.printFolder);
  app.add_flag("--csv", line.csv, help.csv);
  app.add_flag("--html", line.html, help.html);
  app.add_flag("--xlsx", line.xlsx, help.xlsx);
  app.add_flag("--attendance", line.attendance, help.attendance);
  app.add_option("--period-gap", line.periodGap, help.periodGap)
      ->check(CLI::Range(kMinPeriodGap, kMaxPeriodGap))
      ->option_text(help.hoursName);
  app.add_option("RECORD_FILE", line.recordFiles, help.recordFile)->required();
  // Filled from the last path: a list positional takes every path.
  app.add_option("SAVE_FOLDER", line.saveFolder, help.saveFolder);
  app.formatter(std::make_shared<HelpFormatter>(help));
  app.set_help_flag("-h,--help", help.help);
  app.set_version_flag("--version", std::string("korvel-convert ") + KORVEL_VERSION, help.version);
  app.footer(std::string(help.examplesHeading) + cli_help::ExampleLines() + help.exitStatus +
             help.manual);
  // The same options on every system: on Windows a path may begin with "/".
  app.allow_windows_style_options(false);
}

// Parses the arguments into line; the exit status when the run ends here
// (help, version, a usage error), nothing when a job is to run.
std::optional<int> Parse(CLI::App& app, CommandLine& line,
                         const std::vector<std::string>& arguments, bool japanese) {
  std::vector<const char*> argumentPointers;
  argumentPointers.reserve(arguments.size());
  for (const std::string& argument : arguments) argumentPointers.push_back(argument.c_str());
  try {
    app.parse(static_cast<int>(argumentPointers.size()), argumentPointers.data());
    if (line.recordFiles.size() < 2) throw CLI::RequiredError("SAVE_FOLDER");
    line.saveFolder = line.recordFiles.back();
    line.recordFiles.pop_back();
  } catch (const CLI::CallForHelp&) {
    console::Write(stdout, app.help());
    return Finish(kExitCompleted);
  } catch (const CLI::CallForVersion&) {
    console::Write(stdout, std::string("korvel-convert ") + KORVEL_VERSION + "\n");
    return Finish(kExitCompleted);
  } catch (const CLI::ParseError& error) {
    console::Write(stderr,
                   UsageErrorText(error, app, arguments, line.recordFiles.size(), japanese));
    return Finish(kExitUsage);
  }
  for (const std::string& path : line.recordFiles) {
    if (!IsUtf8(path)) {
      console::Write(stderr, NotUtf8Text(japanese, true));
      return kExitUsage;
    }
  }
  if (!IsUtf8(line.saveFolder)) {
    console::Write(stderr, NotUtf8Text(japanese, false));
    return kExitUsage;
  }
  return std::nullopt;
}

JobOptions OptionsOf(const CommandLine& line) {
  JobOptions options;
  options.writeSpreadsheets = line.csv;
  options.writePages = line.html;
  options.writeWorkbooks = line.xlsx;
  options.writeAttendance = line.attendance;
  options.periodGapHours = line.periodGap;
  if (const std::optional<int> writers = platform::PhotoWritersSetting()) {
    options.SetWriters(*writers);
  }
  return options;
}

// Runs the job the command line asked for; the exit status.
int Convert(const CommandLine& line, int code) {
  const bool japanese = code == LANG_JAPANESE;
  CliChoices choices;
  choices.answer = line.yes ? CountAnswer::Yes : (line.no ? CountAnswer::No : CountAnswer::Ask);
  choices.printFolder = line.printFolder;
  choices.japanese = japanese;
  // Each path reaches the job as it was given, whatever it holds.
  std::vector<std::u16string> recordPaths;
  for (const std::string& path : line.recordFiles) recordPaths.push_back(platform::FromUtf8(path));
  CliJob host(std::move(recordPaths), platform::FromUtf8(line.saveFolder), choices);
  CKorvelJob& job = host.Job();
  job.SetLanguage(std::make_unique<CLangHolder>(CreateLanguage(code)));
  job.SetOptions(OptionsOf(line));

  g_job = &job;
  console::OnInterrupt(OnInterrupt);
  const JobResult result = host.Run();
  g_job = nullptr;
  if (result == JobResult::Completed && line.printFolder) {
    console::Write(stdout, platform::ToUtf8(job.JobFolder()) + "\n");
  }
  // What the job made, or where a stopped one left its files: for a person
  // at a terminal, on standard error only.
  host.EndStatusLine();
  console::Write(stderr, EndOfJobLine(job, result, japanese, console::IsTerminal(stderr)));
  // A script must not take a job for done when what it was told got lost.
  switch (result) {
    case JobResult::Completed: return Finish(kExitCompleted);
    case JobResult::Stopped: return Finish(kExitStopped);
    case JobResult::Failed: break;
  }
  return Finish(kExitFailed);
}

}  // namespace

int main(int argc, char** argv) {
  console::Prepare();
  const std::vector<std::string> arguments = console::Arguments(argc, argv);
  // The help and the usage errors speak the language the messages will.
  const int code = ChosenLanguage(arguments);
  const cli_help::HelpTexts& help = cli_help::Help(code == LANG_JAPANESE);
  CLI::App app{help.description, "korvel-convert"};
  CommandLine line;
  DefineOptions(app, line, help);
  if (const std::optional<int> ended = Parse(app, line, arguments, code == LANG_JAPANESE)) {
    return *ended;
  }
  return Convert(line, code);
}
