// The toolkit's own buttons follow the desktop's locale: the count question
// shown for real, its GtkButtons read as GTK draws them. The Japanese locale
// is compiled by the test into a folder of its own.
#include <clocale>
#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gui/support/Expectations.h"
#include "gui/support/GtkButtons.h"
#include "gui/support/JobFiles.h"
#include "gui/support/JobSteps.h"
#include "gui/support/TestKorvelDlg.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "ui/ToolkitLanguage.h"

namespace gui_test {
namespace {

// Lets the count question run for real; once GTK shows it, reads its
// buttons' labels into labels and answers Yes.
class ReadButtonsThenYes : public wxExpectModalBase<wxMessageDialog, ReadButtonsThenYes> {
 public:
  explicit ReadButtonsThenYes(std::vector<std::string>* labels) : labels_(labels) {}

 protected:
  int OnInvoked(wxMessageDialog* /*box*/) const override {
    When([] { return !ShownMessageBoxButtons().empty(); },
         [labels = labels_] {
           *labels = ShownMessageBoxButtons();
           EXPECT_TRUE(AnswerShownMessageBox(kGtkResponseYes));
         },
         "the count question on screen");
    return kShowForReal;
  }

 private:
  std::vector<std::string>* labels_;
};

// The process's locale settings for one test, given back after it.
class ScopedLocale {
 public:
  ScopedLocale(const std::string& locale, const std::string& folder) {
    if (!folder.empty()) setenv("LOCPATH", folder.c_str(), 1);
    setenv("LC_ALL", locale.c_str(), 1);
    setenv("LANGUAGE", "", 1);
  }
  ~ScopedLocale() {
    std::setlocale(LC_MESSAGES, "C");
    unsetenv("LOCPATH");
    unsetenv("LC_ALL");
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;
};

struct DesktopLocale {
  const char* name;
  const char* locale;
  bool compiled;  // by localedef here; C.UTF-8 comes with the C library
  int language;
  std::vector<std::string> buttons;
};

class ToolkitLanguage : public testing::TestWithParam<DesktopLocale> {};

TEST_P(ToolkitLanguage, CountQuestionButtonsFollowTheLocale) {
  const DesktopLocale& c = GetParam();
  testing_support::TempDir locales;
  if (c.compiled) {
    const testing_support::ProcessResult made = testing_support::RunProcess(
        {"localedef", "-i", "ja_JP", "-f", "UTF-8", (locales / c.locale).string()});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  ScopedLocale scoped(c.locale, c.compiled ? locales.str() : "");
  FollowDesktopLanguage();
  EXPECT_STREQ(std::setlocale(LC_MESSAGES, nullptr), c.locale);
  // What the conversion depends on stays as it was.
  for (const int category : {LC_CTYPE, LC_NUMERIC, LC_COLLATE, LC_TIME}) {
    EXPECT_STREQ(std::setlocale(category, nullptr), "C") << category;
  }

  JobFiles files;
  const std::string record = files.Input("TIME0001.TXT", JobFiles::AccessFileWithCount(5, 3));
  TestKorvelDlg dialog;
  StartWhenShown(dialog, record, files.SaveFolder());
  std::vector<std::string> labels;
  int result = 0;
  wxTEST_DIALOG(result = dialog.ShowModal(), ExpectLanguage(c.language == LANG_JAPANESE ? 0 : 1),
                ReadButtonsThenYes(&labels),
                ExpectMessage(CatalogueText(c.language, MSG_RECORD_DONE), kInformationBox));
  EXPECT_EQ(result, wxID_OK);
  EXPECT_THAT(labels, testing::UnorderedElementsAreArray(c.buttons));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, ToolkitLanguage,
    testing::Values(
        DesktopLocale{"Japanese", "ja_JP.UTF-8", true, LANG_JAPANESE, {"はい(_Y)", "いいえ(_N)"}},
        DesktopLocale{"English", "C.UTF-8", false, LANG_ENGLISH, {"_Yes", "_No"}}),
    [](const testing::TestParamInfo<DesktopLocale>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gui_test
