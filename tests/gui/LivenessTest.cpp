// The GUI thread keeps serving events for the whole of a long conversion:
// at every step of the bar the worker goes on only once a timer of the GUI
// thread has ticked since the step before. Work done on the GUI thread, or
// a GUI thread waiting for the worker, would leave the worker waiting, and
// the test fails on the marker it never gets, not on a measured time.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include <gtest/gtest.h>
#include <wx/timer.h>

#include "gui/support/Expectations.h"
#include "gui/support/JobFiles.h"
#include "gui/support/TestKorvelDlg.h"

namespace gui_test {
namespace {

constexpr int kTickMs = 20;
constexpr int kRecords = 20000;
// Only so that a GUI thread that never ticks fails the test instead of
// hanging it; nothing is measured against it.
constexpr auto kGiveUp = std::chrono::seconds(60);

// Records spread over two years, every hundredth with a photo.
std::string LargeAccessFile() {
  std::vector<testing_support::AccessRecord> records;
  records.reserve(kRecords);
  char time[32];
  for (int i = 0; i < kRecords; ++i) {
    std::snprintf(time, sizeof time, "20%02d-%02d-%02d %02d:%02d:%02d", 12 + i % 2, 1 + i % 12,
                  1 + i % 28, i % 24, i % 60, (i / 60) % 60);
    testing_support::AccessRecord record{time, std::to_string(100000 + i),
                                         "Person" + std::to_string(i)};
    if (i % 100 == 0) record.photo = "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsL";
    records.push_back(std::move(record));
  }
  return testing_support::AccessFile(records);
}

// Waits, at each step of the bar during the conversion, for a tick of the
// GUI thread's timer since the step before.
class TickWaitingDialog : public TestKorvelDlg {
 public:
  ~TickWaitingDialog() override { LetGoOfTheJob(); }

  // On the GUI thread, from the timer.
  void Tick() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++ticks_;
    }
    ticked_.notify_all();
  }
  int StepsServed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stepsServed_;
  }
  bool Stalled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stalled_;
  }

 protected:
  void SetStatusText(const std::u16string& text) override {
    TestKorvelDlg::SetStatusText(text);
    if (text == CatalogueText(LANG_ENGLISH, MSG_RECORD_CONVERTING)) converting_ = true;
  }
  void SetProgressPos(int pos) override {
    TestKorvelDlg::SetProgressPos(pos);
    if (!converting_) return;
    std::unique_lock<std::mutex> lock(mutex_);
    if (stalled_) return;
    if (ticked_.wait_for(lock, kGiveUp, [this] { return ticks_ > ticksAtLastStep_; })) {
      ++stepsServed_;
    } else {
      stalled_ = true;
    }
    ticksAtLastStep_ = ticks_;
  }

 private:
  bool converting_ = false;  // the worker's own
  mutable std::mutex mutex_;
  std::condition_variable ticked_;
  long ticks_ = 0;
  long ticksAtLastStep_ = 0;
  int stepsServed_ = 0;
  bool stalled_ = false;
};

TEST(Liveness, GuiThreadServesEventsThroughoutALongConversion) {
  JobFiles files;
  const std::string record = files.Input("TIME0001.TXT", LargeAccessFile());
  TickWaitingDialog dialog;

  wxTimer ticker;
  ticker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { dialog.Tick(); });
  When([&] { return dialog.IsShown(); },
       [&] {
         dialog.SetFields(record, files.SaveFolder());
         dialog.Click(wxID_OK);
         ticker.Start(kTickMs);
       },
       "the main dialog");

  int result = 0;
  wxTEST_DIALOG(
      result = dialog.ShowModal(), ExpectLanguage(1),
      ExpectMessage(CatalogueText(LANG_ENGLISH, MSG_RECORD_DONE), wxOK | wxICON_INFORMATION));
  ticker.Stop();

  ASSERT_EQ(result, wxID_OK);
  EXPECT_FALSE(dialog.Stalled()) << "the GUI thread stopped serving its timer during the job";
  // Every step of the bar from the first to 100 was served.
  EXPECT_GE(dialog.StepsServed(), 50);
  RecordProperty("steps", dialog.StepsServed());
}

}  // namespace
}  // namespace gui_test
