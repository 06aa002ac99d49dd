// Lets the worker thread run a piece of work on the GUI thread, so that only
// the GUI thread ever touches the toolkit. A call either waits for its
// result, with the same synchronous effect a window message had, or is
// posted without waiting.
//
// Every call goes through a GuiCallGate. Once the gate is closed (the window
// that serves the calls is going away, or its event loop has ended), a
// waiting call returns its fallback at once instead of waiting for an answer
// that would never come, new calls return their fallback without being
// queued, and work still queued is dropped unrun. Work that is running when
// the gate closes finishes on the GUI thread; its result is thrown away.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

#include <wx/event.h>
#include <wx/thread.h>

class GuiCallGate {
 public:
  // Lets every waiting call go with its fallback and turns later calls away.
  void Close() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_bClosed = true;
    }
    m_changed.notify_all();
  }
  bool IsOpen() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_bClosed;
  }

  // Runs give under the gate's lock and wakes the waiters.
  template <typename Give>
  void Answer(Give give) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      give();
    }
    m_changed.notify_all();
  }
  // Waits until given() holds, under the gate's lock, or the gate closes.
  // A closed gate wins over an answer given in the same moment, so that a
  // call abandoned once stays abandoned however the threads were scheduled:
  // returns false then.
  template <typename Given>
  bool WaitForAnswer(Given given) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return m_bClosed || given(); });
    return !m_bClosed;
  }

  // For tests: runs on the worker once its call is queued, just before it
  // starts to wait, so a test can act while the worker is known to wait.
  std::function<void()> onWaiting;

 private:
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_bClosed = false;
};

// Runs work on the GUI thread and returns its result, or fallback when the
// gate is or becomes closed before the result is there. On the GUI thread
// itself the work simply runs.
template <typename Work, typename Result = std::invoke_result_t<Work&>>
Result CallOnGuiThread(wxEvtHandler& handler, const std::shared_ptr<GuiCallGate>& gate, Work work,
                       Result fallback) {
  if (wxThread::IsMain()) return work();
  if (!gate->IsOpen()) return fallback;

  // Shared with the queued work, which may outlive this wait.
  struct Reply {
    std::optional<Result> value;
    std::exception_ptr error;
    bool given = false;
  };
  auto answer = std::make_shared<Reply>();
  handler.CallAfter([gate, answer, work = std::move(work)]() mutable {
    if (!gate->IsOpen()) return;
    std::optional<Result> value;
    std::exception_ptr error;
    try {
      value.emplace(work());
    } catch (...) {
      error = std::current_exception();
    }
    gate->Answer([&] {
      answer->value = std::move(value);
      answer->error = error;
      answer->given = true;
    });
  });
  if (gate->onWaiting) gate->onWaiting();

  if (!gate->WaitForAnswer([&] { return answer->given; })) return fallback;
  if (answer->error) std::rethrow_exception(answer->error);
  return std::move(*answer->value);
}

// Queues work for the GUI thread and returns at once; work still queued when
// the gate closes is dropped. Calls from one thread run in the order given.
template <typename Work>
void PostToGuiThread(wxEvtHandler& handler, const std::shared_ptr<GuiCallGate>& gate, Work work) {
  if (!gate->IsOpen()) return;
  handler.CallAfter([gate, work = std::move(work)]() mutable {
    if (gate->IsOpen()) work();
  });
}
