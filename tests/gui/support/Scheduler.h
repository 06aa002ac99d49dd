// Runs a test's actions from inside the dialogs' own event loops, each once
// its moment has come: a modal dialog only returns when something inside
// its loop ends it.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace gui_test {

// Runs action on the GUI thread as soon as ready() is true; tasks are
// looked at in the order they were given. what names the task if it is
// still waiting when the test hangs.
void When(std::function<bool()> ready, std::function<void()> action, std::string what);
// Drops every task not yet run.
void ClearTasks();

// Made and ended with the GUI session.
void StartScheduler();
void StopScheduler();

}  // namespace gui_test
