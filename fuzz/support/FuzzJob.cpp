#include "support/FuzzJob.h"

#include "support/FuzzCheck.h"

namespace fuzzing {

FuzzJob::FuzzJob(int language) { m_pLang = new CLangHolder(CreateLanguage(language)); }

FuzzJob::~FuzzJob() { delete m_pLang; }

void FuzzJob::Reset() {
  errors.clear();
  infos.clear();
  questions = 0;
  done.clear();
  progress_ = 0;
}

int FuzzJob::Run(const std::u16string& recordFile, const std::u16string& saveFolder) {
  Reset();
  recordFile_ = recordFile;
  saveFolder_ = saveFolder;
  m_bRunning = 1;
  const int result = RunJob();
  FreeIndex();  // as the dialog does when the job's end arrives
  m_bRunning = 0;

  // The end of every job: one post of the returned code; a failure shows one
  // error box and no completion; a completion shows no error.
  FUZZ_CHECK(done.size() == 1 && done[0] == result);
  FUZZ_CHECK(result == JOB_COMPLETED || result == JOB_FAILED);  // nothing stops it
  FUZZ_CHECK(questions <= 1);
  if (result == JOB_COMPLETED) {
    FUZZ_CHECK(errors.empty() && infos.size() == 1);
  } else {
    FUZZ_CHECK(errors.size() == 1 && infos.empty());
  }
  return result;
}

int FuzzJob::IdOf(const std::u16string& text) const {
  for (int id = 1; id <= kMessageCount; ++id) {
    if (Message(id) == text) return id;
  }
  return 0;
}

void FuzzJob::SetStatusText(const std::u16string& text) { FUZZ_CHECK(IdOf(text) != 0); }

void FuzzJob::SetProgressPos(int pos) {
  FUZZ_CHECK(pos >= 0 && pos <= 100);
  progress_ = pos;
}

int FuzzJob::ShowMessageBox(const std::u16string& text, unsigned type) {
  FUZZ_CHECK(done.empty());  // nothing is shown after the job's end
  if (type == (MB_ICONWARNING | MB_YESNO)) {
    ++questions;
    return IDYES;
  }
  const int id = IdOf(text);
  FUZZ_CHECK(id != 0);
  if (type == MB_ICONERROR) {
    errors.push_back(id);
  } else {
    FUZZ_CHECK(type == MB_ICONINFORMATION);
    infos.push_back(id);
  }
  return IDOK;
}

void FuzzJob::PostConvertDone(int result) { done.push_back(result); }

}  // namespace fuzzing
