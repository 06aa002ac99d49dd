// Every text of korvel-convert's own, in the language of its messages: the
// help, the usage errors, the notes at the count question, the line that
// ends a job and the hints after a refusal. The catalogue's messages are
// the job's; these are the tool's.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace cli_help {

struct HelpTexts {
  const char* description;
  const char* lang;
  const char* yes;
  const char* no;
  const char* printFolder;
  const char* csv;
  const char* html;
  const char* xlsx;
  const char* attendance;
  const char* periodGap;
  const char* recordFile;
  const char* saveFolder;
  const char* help;
  const char* version;
  const char* examplesHeading;  // above the system's example lines
  const char* exitStatus;
  const char* manual;
  // The help's own headings and the names it gives the arguments.
  const char* positionals;
  const char* options;
  const char* usage;
  const char* optionsWord;     // "[OPTIONS]" in the usage line
  const char* usageArguments;  // the arguments in the usage line
  const char* recordFileName;  // RECORD_FILE as the help and errors name it
  const char* saveFolderName;
  const char* hoursName;  // the value of --period-gap
};

// What korvel-convert says beside the catalogue's messages. "{1}", "{2}",
// … stand for the values Fill puts in.
struct NoteTexts {
  // Usage errors, each followed by tryHelp.
  const char* missingRecordFile;
  const char* missingSaveFolder;
  const char* unknownOption;  // {1} the option
  const char* surplus;        // {1} the argument
  const char* badLanguage;    // {1} the value given
  const char* languageValue;  // --lang without a value, or given twice
  const char* badPeriodGap;   // {1} the value given, or nothing
  const char* yesAndNo;
  const char* flagValue;   // {1} the flag given a value
  const char* notUtf8;     // {1} the argument's name
  const char* unreadable;  // any other problem of the command line
  const char* tryHelp;
  // The count question.
  const char* prompt;
  const char* askAgain;
  const char* noAfterTries;
  const char* noAtEnd;
  // The line after a completed job: {1} the job folder, then the figures.
  const char* recordSummary;   // {2} months, {3} records, {4} photos
  const char* repeatsLeftOut;  // {1} repeats, appended in a merge
  const char* userSummary;     // {2} users
  const char* stoppedIn;       // {1} the job folder
  const char* stoppedEmpty;
  // Hints after a refused record file.
  const char* nameRule;
  const char* nameCapitals;  // {1} the name in capitals
  const char* nameCopy;      // {1} the name the copy must get
  const char* nameFolder;
  const char* firstLine;
  const char* lastByte;  // {1} the last byte, as 0xNN
};

// English or Japanese.
const HelpTexts& Help(bool japanese);
const NoteTexts& Notes(bool japanese);

// Example command lines in the form of this system's shell.
const char* ExampleLines();

// pattern with {1}, {2}, … replaced by the values in order.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace cli_help
