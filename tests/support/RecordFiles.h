// Builders of record-file fixtures: access record files and user files in
// the terminal's format, small enough to read in a test.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct AccessRecord {
  std::string time;  // "2013-05-21 14:30:00"
  std::string id;
  std::string name;
  std::string photo = {};      // Base64 text; empty for a record without photo
  size_t photoLineWidth = 76;  // characters per photo line
};

// The first line announces total (pass announced < 0 to write records.size()).
// Lines end with eol; the file ends with ")" and no line end.
std::string AccessFile(const std::vector<AccessRecord>& records, long long announced = -1,
                       const std::string& eol = "\r\n");

// One user line: prefix, id, name and, unless empty, the check type value.
std::string UserLine(const std::string& id, const std::string& name, const std::string& checkType);

}  // namespace testing_support
