/*
 * Builds fixture text in memory by appending to one string: a header line, then a line for each
 * record with its photo wrapped over further lines, or else a single user line.
 */
#include "support/RecordFiles.h"

namespace testing_support {

std::string AccessFile(const std::vector<AccessRecord>& records, long long announced,
                       const std::string& eol) {
  const long long total = announced < 0 ? static_cast<long long>(records.size()) : announced;
  std::string file = "Return(result=\"success\" total=\"" + std::to_string(total) + "\"" + eol;
  for (const AccessRecord& record : records) {
    file += "time=\"" + record.time + "\" id=\"" + record.id + "\" name=\"" + record.name +
            "\" status=\"0\"" + eol;
    if (record.photo.empty()) continue;
    // The closing quote is wrapped along with the photo: 76 characters at width 76 give a full
    // line, then a line holding just the quote. The width must be above zero, or pos would not
    // advance.
    const std::string text = record.photo + "\"";
    file += "photo=\"";
    for (size_t pos = 0; pos < text.size(); pos += record.photoLineWidth) {
      file += text.substr(pos, record.photoLineWidth) + eol;
    }
  }
  file += ")";
  return file;
}

std::string UserLine(const std::string& id, const std::string& name, const std::string& checkType) {
  std::string line = "Return(result=\"success\" id=\"" + id + "\" name=\"" + name + "\"";
  if (!checkType.empty()) line += " check_type=\"" + checkType + "\"";
  return line + " card=\"0\"";
}

}  // namespace testing_support
