// How much of what grows with the number of people the views keep in
// memory before they spill it to a file in the job folder. Fixed sizes, so
// memory does not depend on how many different ids a job has; tests make
// them tiny to send small jobs down the spilled path.
#pragma once

#include <cstddef>

namespace views {

struct SpillLimits {
  // Rows a spill gathers before it sorts them and writes them as a run.
  size_t runBytes = size_t{1} * 1024 * 1024;
  // People (the people pages' summaries) or rows (a day summary's) held in
  // a table before they go to the spill.
  size_t tableEntries = 8192;
};

const SpillLimits& ViewSpillLimits();

// Sets the limits until the object ends; tests only.
class ScopedSpillLimitsForTesting {
 public:
  explicit ScopedSpillLimitsForTesting(const SpillLimits& limits);
  ~ScopedSpillLimitsForTesting();
  ScopedSpillLimitsForTesting(const ScopedSpillLimitsForTesting&) = delete;
  ScopedSpillLimitsForTesting& operator=(const ScopedSpillLimitsForTesting&) = delete;

 private:
  SpillLimits m_Before;
};

}  // namespace views
