// korvel-convert: runs one conversion job from the command line.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include "cli/CliJob.h"
#include "cli/Console.h"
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

int LanguageFromLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      return std::strncmp(value, "ja", 2) == 0 ? LANG_JAPANESE : LANG_ENGLISH;
    }
  }
  return LANG_ENGLISH;
}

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
  std::string recordFile;
  std::string saveFolder;
  app.add_option("--lang", language, "Language of messages and reports: ja or en")
      ->check(CLI::IsMember({"ja", "en"}));
  auto* yesFlag = app.add_flag("--yes", yes, "Answer Yes when the record count differs");
  app.add_flag("--no", no, "Answer No when the record count differs")->excludes(yesFlag);
  app.add_flag("--csv", csv, "Also write 20YYMM.csv and 20YYMM-days.csv for each month");
  app.add_flag("--html", html, "Also write the photo pages 20YYMM.html and index.html");
  app.add_option("RECORD_FILE", recordFile, "The record file to convert")->required();
  app.add_option("SAVE_FOLDER", saveFolder, "The folder that receives the job folder")->required();
  app.set_version_flag("--version", std::string("korvel-convert ") + KORVEL_VERSION);
  // The same options on every system: on Windows a path may begin with "/".
  app.allow_windows_style_options(false);
  const std::vector<std::string> arguments = console::Arguments(argc, argv);
  std::vector<const char*> argumentPointers;
  argumentPointers.reserve(arguments.size());
  for (const std::string& argument : arguments) argumentPointers.push_back(argument.c_str());
  try {
    app.parse(static_cast<int>(argumentPointers.size()), argumentPointers.data());
  } catch (const CLI::ParseError& error) {
    const int code = app.exit(error);
    return code == 0 ? kExitCompleted : kExitUsage;
  }

  for (const auto& [argument, name] :
       {std::pair{&recordFile, "RECORD_FILE"}, std::pair{&saveFolder, "SAVE_FOLDER"}}) {
    if (!IsUtf8(*argument)) {
      std::cerr << "korvel-convert: " << name << " is not valid UTF-8\n";
      return kExitUsage;
    }
  }

  const int code =
      language.empty() ? LanguageFromLocale() : (language == "ja" ? LANG_JAPANESE : LANG_ENGLISH);
  CliJob job(platform::FromUtf8(recordFile), platform::FromUtf8(saveFolder),
             yes ? CountAnswer::Yes : (no ? CountAnswer::No : CountAnswer::Ask));
  job.m_pLang = std::make_unique<CLangHolder>(CreateLanguage(code));
  job.m_bWriteSpreadsheets = csv;
  job.m_bWritePages = html;
  job.m_bRunning = 1;

  g_running = &job.m_bRunning;
  console::OnInterrupt(OnInterrupt);

  const int result = CKorvelJob::ConvertThread(job);
  g_running = nullptr;
  switch (result) {
    case JOB_COMPLETED: return kExitCompleted;
    case JOB_STOPPED: return kExitStopped;
    default: return kExitFailed;
  }
}
