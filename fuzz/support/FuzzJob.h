// The job double of the fuzz targets: it answers the count question Yes,
// never stops, skips the pause before the completion message, and checks
// every call of the user-interface operations as it comes.
#pragma once

#include <string>
#include <vector>

#include "engine/KorvelJob.h"

namespace fuzzing {

class FuzzJob : public CKorvelJob {
 public:
  explicit FuzzJob(int language = LANG_ENGLISH);
  ~FuzzJob() override;

  // One job as the dialog's OK would run it; checks the protocol of its end.
  int Run(const std::u16string& recordFile, const std::u16string& saveFolder);
  // Forgets what the last run showed.
  void Reset();

  std::u16string GetRecordFileText() override { return recordFile_; }
  std::u16string GetSaveFolderText() override { return saveFolder_; }
  void SetStatusText(const std::u16string& text) override;
  int GetProgressPos() override { return progress_; }
  void SetProgressPos(int pos) override;
  int ShowMessageBox(const std::u16string& text, unsigned type) override;
  void PostConvertDone(int result) override;

  std::vector<int> errors;  // catalogue ids of the error boxes, in order
  std::vector<int> infos;   // catalogue ids of the information boxes
  int questions = 0;
  std::vector<int> done;    // results posted

 protected:
  void WaitBeforeCompletion() override {}

 private:
  int IdOf(const std::u16string& text) const;

  std::u16string recordFile_;
  std::u16string saveFolder_;
  int progress_ = 0;
};

}  // namespace fuzzing
