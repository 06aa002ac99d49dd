// Names and fixed texts that identify the program.
#pragma once

// The executable's name: the application name and every message box caption.
inline constexpr const char* kAppName = "korvel";
inline constexpr const char* kVendorName = "Valmora";
// Names both the single-instance lock and the main window's mark.
inline constexpr const char* kInstanceName = "C7447D01-06BD-452C-9EC4-2490394B7EFB";
// Caption of the main dialog and of the language dialog, in every language.
inline constexpr const char* kDialogCaption = "Korvel";
inline constexpr const char* kAboutVersion = "Korvel, Version 2.0";
inline constexpr const char* kMakerNotice = "Copyright (C) Valmora. All rights reserved.";
