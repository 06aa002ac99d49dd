// The reference for the scan of an access record file: what the index must
// hold after it, computed the plain way from the text-mode reference.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/RecordIndex.h"

namespace fuzzing {

struct IndexModel {
  int error = 0;  // the message id of a refusal, 0 when the scan ends well
  long long announced = 0;
  std::vector<RecordIndex> entries;  // the valid records, in file order
  bool Question() const {
    return error == 0 && static_cast<long long>(entries.size()) != announced;
  }
};

IndexModel ScanModel(std::string_view file);

}  // namespace fuzzing
