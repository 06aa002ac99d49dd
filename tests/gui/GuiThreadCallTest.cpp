// The worker's calls onto the GUI thread: answered while the GUI thread
// serves them, and let go with their fallback, never left waiting, when the
// window that serves them goes away before or while it serves them.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <wx/app.h>

#include "engine/JobTypes.h"
#include "gui/support/Marker.h"
#include "ui/GuiThreadCall.h"

namespace gui_test {
namespace {

// A field read and the count question, as the dialog makes them.
struct CallKind {
  const char* name;
  int answer;    // what the GUI thread's work gives
  int fallback;  // what an abandoned call gives
};

const CallKind kCallKinds[] = {
    {"FieldRead", 1, 0},
    {"YesNoBox", static_cast<int>(MessageAnswer::Yes), static_cast<int>(MessageAnswer::No)},
};

class GuiThreadCall : public testing::TestWithParam<CallKind> {
 protected:
  // Starts a worker that makes one call whose work runs whileServed first.
  void StartWorker(const std::function<void()>& whileServed = {}) {
    gate_->onWaiting = [this] { waiting_.Set(); };
    worker_ = std::thread([this, whileServed] {
      result_ = CallOnGuiThread(
          *handler_, gate_,
          [this, whileServed] {
            ran_ = true;
            if (whileServed) whileServed();
            return GetParam().answer;
          },
          GetParam().fallback);
      returned_.Set();
    });
  }

  std::shared_ptr<GuiCallGate> gate_ = std::make_shared<GuiCallGate>();
  std::unique_ptr<wxEvtHandler> handler_ = std::make_unique<wxEvtHandler>();
  std::thread worker_;
  Marker waiting_;
  Marker returned_;
  std::atomic<bool> ran_{false};
  int result_ = -1;
};

TEST_P(GuiThreadCall, ServedCallGivesTheAnswer) {
  StartWorker();
  ASSERT_TRUE(waiting_.Wait());
  while (!ran_) wxTheApp->ProcessPendingEvents();
  worker_.join();
  EXPECT_EQ(result_, GetParam().answer);
}

TEST_P(GuiThreadCall, WindowGoingBeforeTheCallIsServedLetsTheWorkerGo) {
  StartWorker();
  ASSERT_TRUE(waiting_.Wait());
  // What the dialog does as it goes: close the gate, then the window.
  gate_->Close();
  worker_.join();
  handler_.reset();
  wxTheApp->ProcessPendingEvents();
  EXPECT_FALSE(ran_) << "queued work runs after its window has gone";
  EXPECT_EQ(result_, GetParam().fallback);
}

TEST_P(GuiThreadCall, LoopEndingWhileTheCallIsServedLetsTheWorkerGoAtOnce) {
  // The work stands for a box still on screen when the dialog's loop is
  // ended: the worker must not wait for the box to be closed.
  bool workerReturnedFirst = false;
  StartWorker([&] {
    gate_->Close();
    workerReturnedFirst = returned_.Wait();
  });
  ASSERT_TRUE(waiting_.Wait());
  while (!ran_) wxTheApp->ProcessPendingEvents();
  worker_.join();
  EXPECT_TRUE(workerReturnedFirst);
  EXPECT_EQ(result_, GetParam().fallback) << "a late answer is thrown away";
}

TEST_P(GuiThreadCall, ClosedGateTurnsCallsAwayWithoutQueueingThem) {
  gate_->Close();
  bool posted = false;
  std::thread worker([&] {
    result_ = CallOnGuiThread(
        *handler_, gate_,
        [&] {
          ran_ = true;
          return GetParam().answer;
        },
        GetParam().fallback);
    PostToGuiThread(*handler_, gate_, [&] { posted = true; });
  });
  worker.join();
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(result_, GetParam().fallback);
  EXPECT_FALSE(ran_);
  EXPECT_FALSE(posted);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GuiThreadCall, testing::ValuesIn(kCallKinds),
                         [](const testing::TestParamInfo<CallKind>& info) {
                           return std::string(info.param.name);
                         });

TEST(PostToGuiThread, RunsInTheOrderGivenWithoutWaiting) {
  auto gate = std::make_shared<GuiCallGate>();
  wxEvtHandler handler;
  std::string order;
  std::thread worker([&] {
    for (char c : std::string("abc")) PostToGuiThread(handler, gate, [&order, c] { order += c; });
  });
  worker.join();  // returns although nothing has run yet
  EXPECT_EQ(order, "");
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(order, "abc");
}

}  // namespace
}  // namespace gui_test
