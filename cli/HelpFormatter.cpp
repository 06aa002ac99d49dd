/*
 * Lays out the whole help text, from the description and usage line to the app's footer. make_help
 * walks the app's options twice, once for each section, and passes every entry through Label for
 * its name and Row for its two columns. The fixed words come from m_Texts, a reference, so the
 * table must outlive the formatter.
 */
#include "cli/HelpFormatter.h"

#include <algorithm>

#include "platform/DisplayWidth.h"

namespace {

constexpr size_t kLabelColumns = 22;

std::string Row(const std::string& label, const std::string& description) {
  std::string row = "  " + label;
  // The labels' wide letters are Japanese, three bytes in UTF-8 from U+1000 on.
  const size_t used = 2 + platform::DisplayWidth(label, platform::WideLetters::FromU1000);
  // One space at least must part the columns: a label 19 columns wide gives used = 21 and stays on
  // the row, one of 20 gives 22 and sends its description to the next line.
  if (used + 1 > kLabelColumns) {
    row += "\n";
    row.append(kLabelColumns, ' ');
  } else {
    row.append(kLabelColumns - used, ' ');
  }
  return row + description + "\n";
}

}  // namespace

std::string HelpFormatter::Label(const CLI::Option& option) const {
  if (option.get_positional()) {
    const std::string& name = option.get_name();
    return name == "RECORD_FILE" ? m_Texts.recordFileName : m_Texts.saveFolderName;
  }
  std::string label;
  for (const std::string& shortName : option.get_snames()) label += "-" + shortName + ", ";
  // Needs an option with a long name: front() of an empty list is undefined.
  label += "--" + option.get_lnames().front();
  // --lang takes one of its list; an option with a value text names it.
  if (option.get_expected_min() > 0) {
    label +=
        "=" + (option.get_option_text().empty() ? std::string("ja|en") : option.get_option_text());
  }
  return label;
}

std::string HelpFormatter::make_help(const CLI::App* app, std::string name,
                                     CLI::AppFormatMode /*mode*/) const {
  std::string text = std::string(m_Texts.description) + "\n";
  text += std::string(m_Texts.usage) + ": " + name + " " + m_Texts.optionsWord + " " +
          m_Texts.usageArguments + "\n";
  const auto options = app->get_options();
  text += "\n" + std::string(m_Texts.positionals) + ":\n";
  for (const CLI::Option* option : options) {
    if (option->get_positional()) text += Row(Label(*option), option->get_description());
  }
  text += "\n" + std::string(m_Texts.options) + ":\n";
  for (const CLI::Option* option : options) {
    if (!option->get_positional()) text += Row(Label(*option), option->get_description());
  }
  return text + app->get_footer() + "\n";
}
