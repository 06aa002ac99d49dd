/*
 * One atomic holds the job's language, so another thread may read it while a job starts or ends.
 */
#include "ui/RunningJob.h"

#include <atomic>

#include "lang/LangHolder.h"

namespace {

std::atomic<int> g_runningLanguage{-1};

}  // namespace

int RunningJobLanguage() { return g_runningLanguage.load(); }

void MarkJobRunning(const std::u16string& languageTag) {
  // Any tag but ja counts as English.
  g_runningLanguage = languageTag == u"ja" ? LANG_JAPANESE : LANG_ENGLISH;
}

void MarkNoJobRunning() { g_runningLanguage = -1; }
