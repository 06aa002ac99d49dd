// GTK is loaded with the toolkit; its calls are looked up at run time, as
// the screenshots do, rather than requiring its headers.
#include "gui/support/GtkButtons.h"

#include <dlfcn.h>

#include <stdexcept>

namespace gui_test {
namespace {

// GLib's list node, as GTK hands out its windows.
struct ListNode {
  // The fields must keep GLib's order of data, next, prev, because nodes that GTK allocates are
  // read straight through this struct.
  void* data;
  ListNode* next;
  ListNode* prev;
};

using TypeGetter = unsigned long (*)();

// Searches the libraries already loaded into the process. A missing symbol throws with its name,
// so callers can cast and call the result without a null check.
void* Call(const char* name) {
  void* function = dlsym(RTLD_DEFAULT, name);
  if (function == nullptr) throw std::runtime_error(std::string(name) + " is missing");
  return function;
}

// Subclasses match too: a toggle button counts as "gtk_button_get_type". Calling the getter also
// registers the type if it was not yet in use.
bool IsA(void* widget, const char* typeGetter) {
  using Check = int (*)(void*, unsigned long);
  const unsigned long type = reinterpret_cast<TypeGetter>(Call(typeGetter))();
  return reinterpret_cast<Check>(Call("g_type_check_instance_is_a"))(widget, type) != 0;
}

using ForEach = void (*)(void* widget, void* data);

// forall, unlike gtk_container_foreach, also reaches a container's internal children, where a
// dialog may keep its buttons.
void ForAllChildren(void* container, ForEach each, void* data) {
  using ForAll = void (*)(void*, ForEach, void*);
  reinterpret_cast<ForAll>(Call("gtk_container_forall"))(container, each, data);
}

struct Search {
  std::vector<std::string>* labels;
  bool insideButton;
};

// Walks the widget tree depth first. Labels outside a button, such as the message text, are passed
// over.
void Visit(void* widget, void* data) {
  auto& search = *static_cast<Search*>(data);
  if (search.insideButton && IsA(widget, "gtk_label_get_type")) {
    using Text = const char* (*)(void*);
    search.labels->emplace_back(reinterpret_cast<Text>(Call("gtk_label_get_label"))(widget));
    return;
  }
  if (!IsA(widget, "gtk_container_get_type")) return;
  // Each level gets its own flag, so leaving a button does not mark its siblings, while the label
  // list stays shared.
  Search inner{search.labels, search.insideButton || IsA(widget, "gtk_button_get_type")};
  ForAllChildren(widget, Visit, &inner);
}

// The visible GtkMessageDialog among the toplevel windows, or null.
void* ShownMessageBox() {
  using List = ListNode* (*)();
  using Visible = int (*)(void*);
  ListNode* windows = reinterpret_cast<List>(Call("gtk_window_list_toplevels"))();
  void* found = nullptr;
  for (ListNode* node = windows; node != nullptr; node = node->next) {
    if (IsA(node->data, "gtk_message_dialog_get_type") &&
        reinterpret_cast<Visible>(Call("gtk_widget_get_visible"))(node->data) != 0) {
      // With several visible boxes, the last one listed wins.
      found = node->data;
    }
  }
  // The caller owns the list's nodes but not the windows in them, so found stays usable.
  reinterpret_cast<void (*)(ListNode*)>(Call("g_list_free"))(windows);
  return found;
}

}  // namespace

std::vector<std::string> ShownMessageBoxButtons() {
  std::vector<std::string> labels;
  if (void* box = ShownMessageBox()) {
    Search search{&labels, false};
    ForAllChildren(box, Visit, &search);
  }
  return labels;
}

bool AnswerShownMessageBox(int gtkResponse) {
  void* box = ShownMessageBox();
  if (box == nullptr) return false;
  using Respond = void (*)(void*, int);
  reinterpret_cast<Respond>(Call("gtk_dialog_response"))(box, gtkResponse);
  return true;
}

}  // namespace gui_test
