// The GTK stack's libraries are not instrumented, and ThreadSanitizer and
// LeakSanitizer see their inner workings as races and leaks. Their
// suppression lists are named here, where the sanitizers look for defaults
// before reading TSAN_OPTIONS and LSAN_OPTIONS.
extern "C" const char* __tsan_default_options() {
  return "suppressions=" KORVEL_GUI_TSAN_SUPPRESSIONS;
}

extern "C" const char* __lsan_default_options() {
  return "suppressions=" KORVEL_GUI_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
