// Control and command identifiers of the dialogs. The push buttons OK and
// Cancel use the toolkit's wxID_OK and wxID_CANCEL.
#pragma once

enum ControlId : int {
  IDC_RECORD_FILE = 1000,
  IDC_RECORD_BROWSE = 1001,
  IDC_SAVE_FOLDER = 1002,
  IDC_FOLDER_BROWSE = 1003,
  IDC_RECORD_LABEL = 1004,
  IDC_STATUS = 1005,
  IDC_PROGRESS = 1006,
  IDC_BREAK = 1007,
  IDC_FOLDER_LABEL = 1008,
  IDC_LANG_COMBO = 1009,
  IDC_WRITE_VIEWS = 1010,
};

// The about entry of the main dialog's context menu.
inline constexpr int IDM_ABOUTBOX = 16;
