// The GUI thread keeps serving events for the whole of a long conversion:
// a timer ticking every 20 ms must never wait long for its turn. This is a
// check that the work happens on the worker, with a generous bound, not a
// measure of speed.
#include <algorithm>
#include <chrono>

#include <gtest/gtest.h>
#include <wx/timer.h>

#include "gui/support/Expectations.h"
#include "gui/support/JobFiles.h"
#include "gui/support/TestKorvelDlg.h"

namespace gui_test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTickMs = 20;
constexpr auto kLongestAllowedGap = std::chrono::seconds(1);
constexpr int kRecords = 20000;

// Records spread over two years, every hundredth with a photo.
std::string LargeAccessFile() {
  std::vector<testing_support::AccessRecord> records;
  records.reserve(kRecords);
  char time[32];
  for (int i = 0; i < kRecords; ++i) {
    std::snprintf(time, sizeof time, "20%02d-%02d-%02d %02d:%02d:%02d", 12 + i % 2, 1 + i % 12,
                  1 + i % 28, i % 24, i % 60, (i / 60) % 60);
    testing_support::AccessRecord record{time, std::to_string(100000 + i), "Person" + std::to_string(i)};
    if (i % 100 == 0) record.photo = "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsL";
    records.push_back(std::move(record));
  }
  return testing_support::AccessFile(records);
}

TEST(Liveness, GuiThreadServesEventsThroughoutALongConversion) {
  JobFiles files;
  const std::string record = files.Input("TIME0001.TXT", LargeAccessFile());
  TestKorvelDlg dialog;

  wxTimer ticker;
  std::vector<Clock::time_point> ticks;
  ticker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (dialog.JobRunning()) ticks.push_back(Clock::now());
  });
  When([&] { return dialog.IsShown(); },
       [&] {
         dialog.SetFields(record, files.SaveFolder());
         dialog.Click(wxID_OK);
         ticks.push_back(Clock::now());
         ticker.Start(kTickMs);
       },
       "the main dialog");

  int result = 0;
  wxTEST_DIALOG(result = dialog.ShowModal(), ExpectLanguage(1),
                ExpectMessage(CatalogueText(LANG_ENGLISH, MSG_RECORD_DONE), wxOK | wxICON_INFORMATION));
  ticks.push_back(Clock::now());
  ticker.Stop();

  ASSERT_EQ(result, wxID_OK);
  Clock::duration longest{};
  for (size_t i = 1; i < ticks.size(); ++i) longest = std::max(longest, ticks[i] - ticks[i - 1]);
  const auto job = std::chrono::duration_cast<std::chrono::milliseconds>(ticks.back() - ticks.front());
  RecordProperty("job_ms", static_cast<int>(job.count()));
  RecordProperty("ticks", static_cast<int>(ticks.size()));
  EXPECT_LT(longest, kLongestAllowedGap)
      << "the GUI thread was blocked during the job (" << ticks.size() << " ticks in "
      << job.count() << " ms)";
}

}  // namespace
}  // namespace gui_test
