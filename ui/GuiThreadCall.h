// Lets the worker thread run a piece of work on the GUI thread and wait for
// it, so that a control read or written from the worker has the same
// synchronous effect a window message had, and only the GUI thread ever
// touches the toolkit.
#pragma once

#include <exception>
#include <future>
#include <type_traits>

#include <wx/event.h>
#include <wx/thread.h>

template <typename Work>
auto CallOnGuiThread(wxEvtHandler& handler, Work work) -> std::invoke_result_t<Work&> {
  using Result = std::invoke_result_t<Work&>;
  if (wxThread::IsMain()) return work();

  std::promise<Result> done;
  std::future<Result> result = done.get_future();
  handler.CallAfter([&work, &done] {
    try {
      if constexpr (std::is_void_v<Result>) {
        work();
        done.set_value();
      } else {
        done.set_value(work());
      }
    } catch (...) {
      done.set_exception(std::current_exception());
    }
  });
  return result.get();
}
