/*
 * Keeps one flag in the application's wxConfig store; without a store it reads as off and saving
 * does nothing.
 */
#include "ui/OutputSetting.h"

#include <wx/config.h>

namespace {

constexpr char kWriteViewsKey[] = "/Outputs/SpreadsheetsAndPhotoPages";

}  // namespace

bool LoadWriteViewsSetting() {
  wxConfigBase* config = wxConfigBase::Get();
  return config != nullptr && config->ReadBool(kWriteViewsKey, false);
}

void SaveWriteViewsSetting(bool on) {
  wxConfigBase* config = wxConfigBase::Get();
  if (config == nullptr) return;
  config->Write(kWriteViewsKey, on);
  // Written out now, not left until exit.
  config->Flush();
}
