// Whether the main dialog runs a job now, and in which language: read by
// the hand-over's listener, which answers a later start at once, on a
// thread of its own.
#pragma once

#include <string>

// The running job's language (LANG_*), or -1 while none runs.
int RunningJobLanguage();
// languageTag: the job's MSG_VIEW_PAGE_LANGUAGE ("ja" or "en").
void MarkJobRunning(const std::u16string& languageTag);
void MarkNoJobRunning();
