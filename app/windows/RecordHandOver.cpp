// A message-only window of the running copy, found by its class and the
// lock's name, takes each start's paths as WM_COPYDATA: UTF-16, each ended
// by a NUL. Its result answers: TRUE taken, kRefusedDuringJob plus the
// running job's language refused. Such windows are reached only from the
// same desktop, and a program of lower integrity cannot send the message.
#include "app/RecordHandOver.h"

#include <chrono>
#include <string>
#include <thread>

#include <windows.h>

#include "ui/AppIdentity.h"

namespace {

constexpr wchar_t kWindowClass[] = L"KorvelRecordHandOver";
// Marks the message as a hand-over of record files.
constexpr ULONG_PTR kHandOverTag = 0x4B52564C;
constexpr DWORD kMostBytes = 1 << 20;
constexpr LRESULT kRefusedDuringJob = 0x100;
// The languages' codes (LANG_*, whose names <windows.h> takes) are 0 and 1.
constexpr int kLanguageCodes = 2;
constexpr UINT kSendTimeoutMs = 5000;
constexpr auto kFindPatience = std::chrono::seconds(3);
constexpr auto kFindRetry = std::chrono::milliseconds(100);

std::wstring WindowName() {
  const std::string name = kInstanceName;
  return std::wstring(name.begin(), name.end());
}

std::vector<wxString> PathsOf(const COPYDATASTRUCT& data) {
  std::vector<wxString> paths;
  const auto* text = static_cast<const wchar_t*>(data.lpData);
  const size_t length = data.cbData / sizeof(wchar_t);
  size_t start = 0;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] != L'\0') continue;
    if (i > start) paths.emplace_back(text + start, i - start);
    start = i + 1;
  }
  return paths;
}

LRESULT CALLBACK HandOverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COPYDATA) return DefWindowProcW(window, message, wParam, lParam);
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  const auto* receive =
      reinterpret_cast<const RecordFilesReceiver*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (data == nullptr || receive == nullptr || data->dwData != kHandOverTag ||
      data->cbData > kMostBytes || data->cbData % sizeof(wchar_t) != 0 ||
      (data->cbData != 0 && data->lpData == nullptr)) {
    return FALSE;
  }
  const HandOverAnswer answer = (*receive)(PathsOf(*data));
  if (answer.outcome != HandOverAnswer::Outcome::RefusedDuringJob) return TRUE;
  return kRefusedDuringJob + answer.language;
}

HandOverAnswer AnswerOf(DWORD_PTR result) {
  using Outcome = HandOverAnswer::Outcome;
  if (result == TRUE) return {Outcome::Taken};
  const auto language = static_cast<LRESULT>(result) - kRefusedDuringJob;
  if (language < 0 || language >= kLanguageCodes) return {};
  return {Outcome::RefusedDuringJob, static_cast<int>(language)};
}

}  // namespace

struct CRecordHandOverListener::Channel {
  RecordFilesReceiver receive;
  HWND window = nullptr;
};

CRecordHandOverListener::CRecordHandOverListener(RecordFilesReceiver receive)
    : m_pChannel(std::make_unique<Channel>()) {
  m_pChannel->receive = std::move(receive);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = HandOverWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kWindowClass;
  RegisterClassW(&windowClass);
  m_pChannel->window = CreateWindowExW(0, kWindowClass, WindowName().c_str(), 0, 0, 0, 0, 0,
                                       HWND_MESSAGE, nullptr, instance, nullptr);
  if (m_pChannel->window != nullptr) {
    SetWindowLongPtrW(m_pChannel->window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(&m_pChannel->receive));
  }
}

CRecordHandOverListener::~CRecordHandOverListener() {
  if (m_pChannel->window != nullptr) DestroyWindow(m_pChannel->window);
}

HandOverAnswer HandOverRecordFiles(const std::vector<wxString>& paths) {
  std::wstring text;
  for (const wxString& path : paths) {
    text += path.ToStdWstring();
    text += L'\0';
  }
  if (text.size() * sizeof(wchar_t) > kMostBytes) return {};
  // The running copy may still be starting: Explorer starts one copy per
  // file at once.
  const auto giveUp = std::chrono::steady_clock::now() + kFindPatience;
  HWND window = nullptr;
  while ((window = FindWindowExW(HWND_MESSAGE, nullptr, kWindowClass, WindowName().c_str())) ==
         nullptr) {
    if (std::chrono::steady_clock::now() >= giveUp) return {};
    std::this_thread::sleep_for(kFindRetry);
  }
  // Lets the running copy come to the front, which Windows allows only to
  // the program the user started last.
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  AllowSetForegroundWindow(process);
  COPYDATASTRUCT data{};
  data.dwData = kHandOverTag;
  data.cbData = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  data.lpData = text.data();
  DWORD_PTR answer = FALSE;
  if (SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                          SMTO_ABORTIFHUNG | SMTO_BLOCK, kSendTimeoutMs, &answer) == 0) {
    return {};
  }
  return AnswerOf(answer);
}
