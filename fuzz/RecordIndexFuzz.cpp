// The scan of an access record file (ReadRecordData) on arbitrary bytes,
// against the reference scan: the same refusals, the same count question,
// the same entries; and the sort orders them newest first.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "support/FuzzCheck.h"
#include "support/IndexModel.h"
#include "support/JobChecks.h"
#include "support/Scratch.h"

using namespace fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const auto path = Scratch::Get() / "TIME0001.TXT";
  WriteFile(path, file);

  // The job is static and serves input after input, so each run begins with Reset and ends by
  // freeing the index and clearing m_bRunning.
  static ScriptedJob job;
  job.Reset();
  job.m_bRunning = 1;
  const int result = job.ReadRecordData(U16(path));
  const IndexModel model = ScanModel(file);
  CheckEvents(job);
  const std::vector<int> errors = job.BoxIds(MessageKind::Error);
  const size_t questions = job.BoxIds(MessageKind::CountQuestion).size();

  if (model.error != 0) {
    FUZZ_CHECK(result == STEP_FAILED);
    FUZZ_CHECK(errors.size() == 1 && errors[0] == model.error);
    FUZZ_CHECK(questions == 0);
  } else {
    FUZZ_CHECK(result == STEP_DONE && errors.empty());
    FUZZ_CHECK(questions == (model.Question() ? 1u : 0u));
    // The counts are compared first because the loop indexes m_pIndex by the model's size.
    FUZZ_CHECK(job.m_nRecords == static_cast<int>(model.entries.size()));
    for (size_t i = 0; i < model.entries.size(); ++i) {
      FUZZ_CHECK(job.m_pIndex[i].dwOffset == model.entries[i].dwOffset);
      // The dates are compared as 12 code units, 24 bytes, with no terminator; this happens before
      // the sort, while both sides are still in scan order.
      FUZZ_CHECK(
          std::memcmp(job.m_pIndex[i].wcDate, model.entries[i].wcDate, sizeof(char16_t) * 12) == 0);
    }
    FUZZ_CHECK(job.GetProgressPos() == 100);
    if (job.m_nRecords > 0) {
      // qsort is not stable, so records of the same second may end up in either order.
      std::qsort(job.m_pIndex, job.m_nRecords, sizeof(RecordIndex), CompareRecordTime);
      for (int i = 1; i < job.m_nRecords; ++i) {
        const char16_t* newer = job.m_pIndex[i - 1].wcDate;
        const char16_t* older = job.m_pIndex[i].wcDate;
        // Equal neighbours pass; 130521143001 before 130521143000 passes too, and the reverse
        // fails. Fixed-width digits make text order time order.
        FUZZ_CHECK(!std::lexicographical_compare(newer, newer + 12, older, older + 12));
      }
    }
  }
  job.FreeIndex();
  job.m_bRunning = 0;
  return 0;
}
