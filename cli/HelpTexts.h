// The texts of korvel-convert --help in the language of its messages.
#pragma once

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
  // The help's own headings; null keeps the parser's.
  const char* positionals;
  const char* options;
  const char* usage;
};

// English or Japanese.
const HelpTexts& Help(bool japanese);

// Example command lines in the form of this system's shell.
const char* ExampleLines();

}  // namespace cli_help
