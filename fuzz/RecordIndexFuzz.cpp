// The scan of an access record file (ReadRecordData) on arbitrary bytes,
// against the reference scan: the same refusals, the same count question,
// the same entries; and the sort orders them newest first.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "support/FuzzCheck.h"
#include "support/IndexModel.h"
#include "support/JobChecks.h"
#include "support/Scratch.h"

using namespace fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const auto path = Scratch::Get() / "TIME0001.TXT";
  WriteFile(path, file);

  // One job object serves all inputs of the process, so it is reset before each scan; events left
  // from an earlier input would otherwise be counted with this one's.
  static ScriptedJob host;
  host.Reset();
  CKorvelJob& job = host.Job();
  job.Arm();
  const StepResult result = job.ReadRecordData({U16(path)});
  const IndexModel model = ScanModel(file);
  CheckEvents(host);
  const std::vector<int> errors = host.BoxIds(MessageKind::Error);
  const size_t questions = host.BoxIds(MessageKind::CountQuestion).size();

  if (model.error != 0) {
    FUZZ_CHECK(result == StepResult::Failed);
    FUZZ_CHECK(errors.size() == 1 && errors[0] == model.error);
    FUZZ_CHECK(questions == 0);
  } else {
    FUZZ_CHECK(result == StepResult::Done && errors.empty());
    FUZZ_CHECK(questions == (model.Question() ? 1u : 0u));
    std::vector<RecordIndex> index(job.Index().begin(), job.Index().end());
    // The sizes must agree before the loop, which indexes both lists by the model's length. Both
    // are still in file order here, so this comparison has to come before the sort.
    FUZZ_CHECK(index.size() == model.entries.size());
    for (size_t i = 0; i < model.entries.size(); ++i) {
      FUZZ_CHECK(index[i].offset == model.entries[i].offset);
      FUZZ_CHECK(index[i].file == model.entries[i].file);
      FUZZ_CHECK(index[i].hasPhoto == model.entries[i].hasPhoto);
      FUZZ_CHECK(index[i].time == model.entries[i].time);
    }
    // The bar has to end at 100 even when the scan found no valid record.
    FUZZ_CHECK(host.GetProgressPos() == 100);
    if (!index.empty()) {
      std::qsort(index.data(), index.size(), sizeof(RecordIndex), CompareRecordTime);
      for (size_t i = 1; i < index.size(); ++i) {
        const char16_t* newer = index[i - 1].time.Digits();
        const char16_t* older = index[i].time.Digits();
        // The twelve digits are compared from the left, so 240201000000 counts as newer than
        // 240131235959. Only an older time placed before a newer one fails; equal times pass in
        // either order.
        FUZZ_CHECK(!std::lexicographical_compare(newer, newer + 12, older, older + 12));
      }
    }
  }
  job.FreeIndex();
  job.Stop();
  return 0;
}
