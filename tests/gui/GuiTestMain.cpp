// The GUI tests run inside one toolkit session on a private X server.
// Listing the tests needs neither.
#include <cstdio>
#include <exception>

#include <gtest/gtest.h>

#include "gui/support/GuiSession.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  try {
    gui_test::GuiSession session(argc, argv);
    return RUN_ALL_TESTS();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "GUI tests cannot run: %s\n", error.what());
    return 1;
  }
}
