// Takes the pictures of the dialogs for the documentation from the real
// program's dialogs, under a private X server:
//   korvel-screenshots OUTPUT_FOLDER
// writes language.png, main-en.png, main-ja.png and about.png.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include <dlfcn.h>

#include <wx/choice.h>
#include <wx/image.h>

#include "gui/support/Expectations.h"
#include "gui/support/GuiSession.h"
#include "gui/support/TestKorvelDlg.h"

namespace gui_test {
namespace {

using Clock = std::chrono::steady_clock;
// Time for a freshly shown window to be drawn completely.
constexpr auto kSettle = std::chrono::milliseconds(700);

std::string g_folder;

// The window's own pixels, read from its native window through GDK. The
// screen as a whole cannot be read: windows of another depth than the root
// window come back undefined. GDK is loaded with the toolkit, so its calls
// are looked up at run time rather than requiring its headers.
wxImage WindowPixels(wxWindow* window) {
  const auto call = [](const char* name) {
    void* function = dlsym(RTLD_DEFAULT, name);
    if (function == nullptr) {
      std::fprintf(stderr, "%s is missing\n", name);
      std::exit(1);
    }
    return function;
  };
  using Pointer = void* (*)(void*);
  using Grab = void* (*)(void*, int, int, int, int);
  using Number = int (*)(void*);
  using Pixels = unsigned char* (*)(void*);
  void* native = reinterpret_cast<Pointer>(call("gtk_widget_get_window"))(window->GetHandle());
  const wxSize size = window->GetSize();
  void* shot =
      reinterpret_cast<Grab>(call("gdk_pixbuf_get_from_window"))(native, 0, 0, size.x, size.y);
  if (shot == nullptr) {
    std::fprintf(stderr, "the window could not be read\n");
    std::exit(1);
  }
  const int width = reinterpret_cast<Number>(call("gdk_pixbuf_get_width"))(shot);
  const int height = reinterpret_cast<Number>(call("gdk_pixbuf_get_height"))(shot);
  const int stride = reinterpret_cast<Number>(call("gdk_pixbuf_get_rowstride"))(shot);
  const int channels = reinterpret_cast<Number>(call("gdk_pixbuf_get_n_channels"))(shot);
  const unsigned char* pixels = reinterpret_cast<Pixels>(call("gdk_pixbuf_get_pixels"))(shot);
  wxImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned char* pixel = pixels + static_cast<std::ptrdiff_t>(y) * stride +
                                   static_cast<std::ptrdiff_t>(x) * channels;
      image.SetRGB(x, y, pixel[0], pixel[1], pixel[2]);
    }
  }
  reinterpret_cast<void (*)(void*)>(call("g_object_unref"))(shot);
  return image;
}

// Writes the window as it is drawn to OUTPUT_FOLDER/name.
void Capture(wxWindow* window, const std::string& name) {
  const std::string path = g_folder + "/" + name;
  if (!WindowPixels(window).SaveFile(path, wxBITMAP_TYPE_PNG)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
  std::printf("%s\n", path.c_str());
}

// Runs action once window has been on screen long enough to be drawn.
void WhenDrawn(wxWindow* window, std::function<void()> action) {
  auto since = std::make_shared<Clock::time_point>();
  When(
      [window, since] {
        if (!window->IsShown()) return false;
        if (*since == Clock::time_point()) *since = Clock::now();
        return Clock::now() - *since > kSettle;
      },
      std::move(action), "a dialog to be drawn");
}

void ChooseLanguage(CLangSelDlg* dialog, int index, bool capture) {
  WhenDrawn(dialog, [dialog, index, capture] {
    if (capture) Capture(dialog, "language.png");
    dynamic_cast<wxChoice*>(dialog->FindWindow(IDC_LANG_COMBO))->SetSelection(index);
    dialog->EndModal(wxID_OK);
  });
}

void TakeMainDialog(int languageIndex, const char* picture, bool withAbout) {
  TestKorvelDlg dialog;
  WhenDrawn(&dialog, [&] {
    dialog.SetFields("/home/operator/records/TIME0001.TXT", "/home/operator/reports");
    WhenDrawn(&dialog, [&] {
      Capture(&dialog, picture);
      if (withAbout) dialog.OnSysCommand(IDM_ABOUTBOX);
      dialog.Click(wxID_CANCEL);
    });
  });
  auto about = [](CAboutDlg* box) {
    WhenDrawn(box, [box] {
      Capture(box, "about.png");
      box->EndModal(wxID_OK);
    });
  };
  if (withAbout) {
    wxTEST_DIALOG(dialog.ShowModal(), ShowForReal<CLangSelDlg>([=](CLangSelDlg* d) {
                    ChooseLanguage(d, languageIndex, true);
                  }),
                  ShowForReal<CAboutDlg>(about));
  } else {
    wxTEST_DIALOG(dialog.ShowModal(), ShowForReal<CLangSelDlg>([=](CLangSelDlg* d) {
                    ChooseLanguage(d, languageIndex, false);
                  }));
  }
}

}  // namespace
}  // namespace gui_test

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  gui_test::g_folder = argv[1];
  std::filesystem::create_directories(gui_test::g_folder);
  try {
    gui_test::GuiSession session(argc, argv);
    wxInitAllImageHandlers();
    gui_test::TakeMainDialog(1, "main-en.png", true);
    gui_test::TakeMainDialog(0, "main-ja.png", false);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
