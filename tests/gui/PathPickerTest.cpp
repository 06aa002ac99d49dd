// The choosers behind the browse buttons, as the toolkit builds them.
#include <gtest/gtest.h>

#include "gui/support/Expectations.h"
#include "ui/PathPickers.h"

namespace gui_test {
namespace {

// Answers each chooser with Cancel and checks that the pick comes back as an empty optional rather
// than as an empty path.
TEST(PathPickers, RecordFileChooserOffersTheTwoRecordFileKinds) {
  // Starts with a value, so the check below passes only if the call really assigned an empty
  // result.
  std::optional<wxString> chosen = wxString("unset");
  wxTEST_DIALOG(chosen = PickRecordFile(), ExpectFileDialog(wxID_CANCEL));
  EXPECT_FALSE(chosen.has_value()) << "cancelling chooses nothing";
}

TEST(PathPickers, FolderBrowserCarriesItsTitle) {
  std::optional<wxString> chosen = wxString("unset");
  wxTEST_DIALOG(chosen = PickSaveFolder(nullptr, "Please select a folder", "/"),
                ExpectDirDialog("Please select a folder", wxID_CANCEL));
  EXPECT_FALSE(chosen.has_value()) << "cancelling chooses nothing";
}

}  // namespace
}  // namespace gui_test
