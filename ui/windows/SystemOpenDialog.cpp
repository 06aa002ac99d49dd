// The common item dialog, left without a title so that Windows gives it its
// own ("Open", in the language of the user's Windows).
#include "ui/SystemOpenDialog.h"

#include <windows.h>

#include <shobjidl.h>

namespace {

// Releases a COM interface at the end of a scope.
template <typename Interface>
class ComRef {
 public:
  ComRef() = default;
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  ~ComRef() {
    if (pointer_ != nullptr) pointer_->Release();
  }
  Interface** Out() { return &pointer_; }
  Interface* operator->() const { return pointer_; }
  Interface& operator*() const { return *pointer_; }

 private:
  Interface* pointer_ = nullptr;
};

std::wstring Wide(const char* ascii) {
  return std::wstring(ascii, ascii + std::char_traits<char>::length(ascii));
}

std::vector<std::u16string> ChosenPaths(IFileOpenDialog& dialog) {
  std::vector<std::u16string> paths;
  ComRef<IShellItemArray> items;
  DWORD count = 0;
  if (FAILED(dialog.GetResults(items.Out())) || FAILED(items->GetCount(&count))) return paths;
  for (DWORD i = 0; i < count; ++i) {
    ComRef<IShellItem> item;
    PWSTR path = nullptr;
    if (FAILED(items->GetItemAt(i, item.Out()))) continue;
    // FOS_FORCEFILESYSTEM keeps out items without a file-system path.
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) continue;
    paths.emplace_back(reinterpret_cast<const char16_t*>(path));
    CoTaskMemFree(path);
  }
  return paths;
}

}  // namespace

std::optional<std::vector<std::u16string>> ShowSystemOpenDialog(
    std::span<const FileFilter> filters) {
  ComRef<IFileOpenDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IFileOpenDialog, reinterpret_cast<void**>(dialog.Out())))) {
    return std::nullopt;
  }
  std::vector<std::wstring> texts;
  texts.reserve(filters.size() * 2);
  std::vector<COMDLG_FILTERSPEC> specs;
  for (const FileFilter& filter : filters) {
    texts.push_back(Wide(filter.label));
    texts.push_back(Wide(filter.pattern));
  }
  for (size_t i = 0; i < filters.size(); ++i)
    specs.push_back({texts[2 * i].c_str(), texts[2 * i + 1].c_str()});
  FILEOPENDIALOGOPTIONS options = 0;
  if (FAILED(dialog->GetOptions(&options)) ||
      FAILED(dialog->SetOptions(options | FOS_ALLOWMULTISELECT | FOS_FORCEFILESYSTEM |
                                FOS_FILEMUSTEXIST | FOS_NOCHANGEDIR)) ||
      FAILED(dialog->SetFileTypes(static_cast<UINT>(specs.size()), specs.data())) ||
      FAILED(dialog->SetFileTypeIndex(1))) {
    return std::nullopt;
  }
  // Owned by the window in front, the main dialog, which it keeps disabled.
  const HRESULT shown = dialog->Show(GetActiveWindow());
  if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return std::vector<std::u16string>{};
  if (FAILED(shown)) return std::nullopt;
  return ChosenPaths(*dialog);
}
