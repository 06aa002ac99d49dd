// korvel-convert --help, written whole by Korvel in one language: CLI11's
// own formatter would mix in its English words (TEXT, REQUIRED, Excludes:).
#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "cli/HelpTexts.h"

class HelpFormatter : public CLI::FormatterBase {
 public:
  explicit HelpFormatter(const cli_help::HelpTexts& texts) : m_Texts(texts) {}
  std::string make_help(const CLI::App* app, std::string name,
                        CLI::AppFormatMode mode) const override;

 private:
  // The name the help gives an argument or option, with its value.
  std::string Label(const CLI::Option& option) const;

  const cli_help::HelpTexts& m_Texts;
};
