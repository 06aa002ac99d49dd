#include "gui/support/Scheduler.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <wx/app.h>
#include <wx/timer.h>

namespace gui_test {

namespace {

// A task that waits this long means the test hangs: say on what, and end.
constexpr auto kHangLimit = std::chrono::minutes(3);
constexpr int kTickMs = 5;

struct Task {
  std::function<bool()> ready;
  std::function<void()> action;
  std::string what;
  std::chrono::steady_clock::time_point since;
};

class TaskTimer : public wxTimer {
 public:
  void Notify() override {
    // Actions run from the event queue, not from inside this timer: an
    // action may open a modal dialog, and the timer does not fire again
    // inside its own callback.
    for (size_t i = 0; i < tasks.size();) {
      if (!tasks[i].ready()) {
        if (std::chrono::steady_clock::now() - tasks[i].since > kHangLimit) {
          std::fprintf(stderr, "GUI test hangs waiting for: %s\n", tasks[i].what.c_str());
          std::abort();
        }
        ++i;
        continue;
      }
      wxTheApp->CallAfter(tasks[i].action);
      tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (tasks.empty()) Stop();
  }

  std::vector<Task> tasks;
};

TaskTimer* g_timer = nullptr;

}  // namespace

void When(std::function<bool()> ready, std::function<void()> action, std::string what) {
  g_timer->tasks.push_back(
      {std::move(ready), std::move(action), std::move(what), std::chrono::steady_clock::now()});
  if (!g_timer->IsRunning()) g_timer->Start(kTickMs);
}

void ClearTasks() {
  g_timer->tasks.clear();
  g_timer->Stop();
}

void StartScheduler() { g_timer = new TaskTimer; }

void StopScheduler() {
  delete g_timer;
  g_timer = nullptr;
}

}  // namespace gui_test
