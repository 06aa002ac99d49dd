/*
 * Turns a CLI11 parse error into one message in the chosen language, picked by the error's type.
 * The error object supplies nothing but that type: the offending option or value is searched for
 * again in the raw arguments, or taken from the app's leftovers. Those searches stop at "--", as
 * the parse does, since what follows is a path. The text is only built here; the caller writes it.
 */
#include "cli/UsageError.h"

#include <charconv>
#include <optional>

#include "cli/HelpTexts.h"
#include "cli/LanguageChoice.h"
#include "cli/ProgramName.h"

namespace {

bool IsLanguage(const std::string& value) { return value == "ja" || value == "en"; }

// The first value of --lang that is none of the languages.
std::string WrongLanguage(const std::vector<std::string>& arguments) {
  // Looks past the value that chose the language: "--lang=en --lang=fr" gives "fr". Empty values
  // are passed over, and the result is empty when no wrong one is found.
  for (const std::string& value : LanguageValues(arguments)) {
    if (!value.empty() && !IsLanguage(value)) return value;
  }
  return {};
}

// The value of --period-gap that is no whole number of hours from 1 to
// 24, or nothing when every one given is; empty for one given no value.
std::optional<std::string> WrongPeriodGap(const std::vector<std::string>& arguments) {
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") break;
    std::optional<std::string> value;
    if (argument.starts_with("--period-gap=")) value = argument.substr(13);
    if (argument == "--period-gap") {
      value = i + 1 < arguments.size() ? arguments[i + 1] : std::string();
    }
    if (!value) continue;
    int hours = 0;
    const char* end = value->data() + value->size();
    const auto [stop, failed] = std::from_chars(value->data(), end, hours);
    // from_chars stops at the first character it cannot use, so "6h" parses as 6 and only the test
    // against end refuses it; "0" and "25" fail the range.
    if (value->empty() || failed != std::errc{} || stop != end || hours < 1 || hours > 24) {
      return value;
    }
  }
  return std::nullopt;
}

// The first flag given a value ("--yes=maybe"): flags take none.
std::string FlagWithValue(const std::vector<std::string>& arguments) {
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") break;
    const size_t equals = argument.find('=');
    if (argument.starts_with("--") && equals != std::string::npos &&
        !argument.starts_with("--lang=") && !argument.starts_with("--period-gap=")) {
      return argument.substr(0, equals);
    }
  }
  return "--";
}

// The period gap is tested first because its failures share error types with other options:
// "--period-gap=30" raises a ValidationError, which further down is put down to --lang.
std::string Problem(const CLI::ParseError& error, const CLI::App& app,
                    const std::vector<std::string>& arguments, size_t paths,
                    const cli_help::NoteTexts& notes) {
  using cli_help::Fill;
  // Its value can fail the check, the conversion or be missing.
  if (const std::optional<std::string> gap = WrongPeriodGap(arguments)) {
    return Fill(notes.badPeriodGap, {*gap});
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    // paths is counted before the save folder is split off, so 1 means a lone path, for which
    // Parse in main.cpp throws this error itself.
    return paths == 0 ? notes.missingRecordFile : notes.missingSaveFolder;
  }
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    const std::vector<std::string> extras = app.remaining();
    const std::string first = extras.empty() ? std::string() : extras.front();
    return Fill(first.starts_with("-") ? notes.unknownOption : notes.surplus, {first});
  }
  if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
    return Fill(notes.badLanguage, {WrongLanguage(arguments)});
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) return notes.languageValue;
  if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) return notes.yesAndNo;
  if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
    return Fill(notes.flagValue, {FlagWithValue(arguments)});
  }
  return notes.unreadable;
}

}  // namespace

std::string UsageErrorText(const CLI::ParseError& error, const CLI::App& app,
                           const std::vector<std::string>& arguments, size_t paths, bool japanese) {
  const cli_help::NoteTexts& notes = cli_help::Notes(japanese);
  return kProgramPrefix + Problem(error, app, arguments, paths, notes) + "\n" + notes.tryHelp +
         "\n";
}

// The path stays out of the text; the argument's name from the help tells which one is meant.
std::string NotUtf8Text(bool japanese, bool recordFile) {
  const cli_help::HelpTexts& help = cli_help::Help(japanese);
  return kProgramPrefix +
         cli_help::Fill(cli_help::Notes(japanese).notUtf8,
                        {recordFile ? help.recordFileName : help.saveFolderName}) +
         "\n";
}
