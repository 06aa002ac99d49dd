// Files and folders dropped on the main dialog, handed to its drop targets
// as the toolkit hands over a drop: the first file goes into the record
// field, the first folder into the save folder field, wherever they land.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dnd.h>

#include "gui/support/Expectations.h"
#include "gui/support/JobFiles.h"
#include "gui/support/JobSteps.h"
#include "gui/support/TestKorvelDlg.h"

namespace gui_test {
namespace {

wxFileDropTarget* DropTargetOf(wxWindow* window) {
  return dynamic_cast<wxFileDropTarget*>(window->GetDropTarget());
}

bool Drop(wxWindow* window, const std::vector<std::string>& paths) {
  wxArrayString names;
  for (const std::string& path : paths) names.Add(wxString::FromUTF8(path));
  return DropTargetOf(window)->OnDropFiles(10, 10, names);
}

TEST(DropOnDialog, FileGoesToTheRecordFieldFolderToTheSaveField) {
  JobFiles files;
  const std::string access = files.Input("TIME0001.TXT", JobFiles::AccessFile());
  const std::string user = files.Input("USER0001.TXT", JobFiles::UserFile());
  const std::string save = files.SaveFolder();
  struct Case {
    const char* name;
    std::vector<std::string> dropped;
    std::string record;  // the fields afterwards; both start empty
    std::string folder;
    bool taken;
  };
  const Case cases[] = {
      {"a file", {access}, access, "", true},
      {"a folder", {save}, "", save, true},
      // Several files make one job: all of them go into the field.
      {"a folder among files",
       {user, save, access},
       "\"" + user + "\" \"" + access + "\"",
       save,
       true},
      {"two folders", {files.InputFolder(), save}, "", files.InputFolder(), true},
      {"nothing that exists", {files.InputFolder() + "/TIME0002.TXT"}, "", "", false},
  };
  TestKorvelDlg dialog;
  When([&] { return dialog.IsShown(); },
       [&] {
         for (wxWindow* where :
              {static_cast<wxWindow*>(&dialog), static_cast<wxWindow*>(dialog.RecordField()),
               static_cast<wxWindow*>(dialog.FolderField())}) {
           ASSERT_NE(DropTargetOf(where), nullptr) << where->GetId();
           for (const Case& c : cases) {
             SCOPED_TRACE(c.name);
             dialog.SetFields("", "");
             EXPECT_EQ(Drop(where, c.dropped), c.taken);
             EXPECT_EQ(Utf8(dialog.RecordField()->GetValue()), c.record);
             EXPECT_EQ(Utf8(dialog.FolderField()->GetValue()), c.folder);
           }
         }
         // A file dropped later replaces the field's text; the other field stays.
         dialog.SetFields("typed", "typed too");
         EXPECT_TRUE(Drop(&dialog, {user}));
         EXPECT_EQ(Utf8(dialog.RecordField()->GetValue()), user);
         EXPECT_EQ(Utf8(dialog.FolderField()->GetValue()), "typed too");
         EXPECT_EQ(DropTargetOf(&dialog)->OnDragOver(10, 10, wxDragCopy), wxDragCopy);
         dialog.Click(wxID_CANCEL);
       },
       "the main dialog");
  wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(1));
}

// The fields are disabled during a job, and so is dropping into them.
TEST(DropOnDialog, IgnoredWhileAJobRuns) {
  JobFiles files;
  const std::string access = files.Input("TIME0001.TXT", JobFiles::AccessFile());
  const std::string user = files.Input("USER0001.TXT", JobFiles::UserFile());
  TestKorvelDlg dialog;
  int looks = 0;
  dialog.onStatus = [&](const std::u16string&) {
    ++looks;
    for (wxWindow* where :
         {static_cast<wxWindow*>(&dialog), static_cast<wxWindow*>(dialog.RecordField()),
          static_cast<wxWindow*>(dialog.FolderField())}) {
      EXPECT_FALSE(Drop(where, {user, files.InputFolder()}));
      EXPECT_EQ(DropTargetOf(where)->OnDragOver(10, 10, wxDragCopy), wxDragNone);
    }
    EXPECT_EQ(Utf8(dialog.RecordField()->GetValue()), access);
    EXPECT_EQ(Utf8(dialog.FolderField()->GetValue()), files.SaveFolder());
  };
  StartWhenShown(dialog, access, files.SaveFolder());
  wxTEST_DIALOG(dialog.ShowModal(), ExpectLanguage(1),
                ExpectMessage(CatalogueText(LANG_ENGLISH, MSG_RECORD_DONE), kInformationBox));
  EXPECT_EQ(dialog.Results(), std::vector<JobResult>{JobResult::Completed});
  EXPECT_GE(looks, 1);
}

}  // namespace
}  // namespace gui_test
