; The Korvel installer: korvel.exe, korvel-convert.exe, a start-menu entry
; and an uninstaller, for the user alone (under %LOCALAPPDATA%\Programs, no
; administrator rights) or for everyone (Program Files); optionally
; korvel-convert on PATH and a desktop shortcut. Korvel is offered under
; "Open with" for text files and found by name (App Paths). /S installs
; silently, /CurrentUser or /AllUsers choose, /AddToPath adds to PATH.
; Neither runs while Korvel does. Both speak Japanese or English, as the
; Windows display language.
; makensis -DVERSION=x.y.z -DBINDIR=<folder with both programs> -DOUTFILE=<setup.exe>
;   -DINSTANCE_NAME=<the single-instance mutex's name> -DICON=<korvel.ico>
;   -DWIZARD=<wizard picture, packaging/windows/make-wizard-picture.py>
;   [-DSIGN=<scripts/sign-windows>] korvel.nsi
; With SIGN the uninstaller is signed while the installer is built, before it
; is packed, and the installer once it is written; the command reads the
; certificate from the environment (KORVEL_SIGN_*).

!ifndef VERSION
  !error "Define VERSION"
!endif
!ifndef BINDIR
  !error "Define BINDIR"
!endif
!ifndef OUTFILE
  !error "Define OUTFILE"
!endif
!ifndef ICON
  !error "Define ICON"
!endif
!ifndef WIZARD
  !error "Define WIZARD"
!endif

; A 64-bit installer for 64-bit programs.
Target amd64-unicode
Unicode true
SetCompressor /SOLID lzma
; Sharp at 150 % and more, as the programs themselves.
ManifestDPIAware true
; Paths past MAX_PATH where the machine allows them, as the programs.
ManifestLongPathAware true

!ifdef SIGN
  !uninstfinalize '"${SIGN}" "%1"' = 0
  !finalize '"${SIGN}" "%1"' = 0
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvel"
!define APP_KEY "Software\Classes\Applications\korvel.exe"
!define APP_PATHS_KEY "Software\Microsoft\Windows\CurrentVersion\App Paths"
; Where the toolkit keeps korvel.exe's settings for each user.
!define SETTINGS_KEY "Software\Valmora\korvel"

!include "KorvelClosed.nsh"
!insertmacro KORVEL_CLOSED_FUNCTIONS ""
!insertmacro KORVEL_CLOSED_FUNCTIONS "un."

; For everyone where the user may (elevated), else for the user alone; an
; earlier installation's choice is found through its uninstall entry.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Korvel"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODEPAGE_TEXT_TOP "$(InstallModeTop)"
!define MULTIUSER_INSTALLMODEPAGE_TEXT_ALLUSERS "$(InstallModeAllUsers)"
!define MULTIUSER_INSTALLMODEPAGE_TEXT_CURRENTUSER "$(InstallModeCurrentUser)"
!define MULTIUSER_INSTALLMODEPAGE_SHOWUSERNAME
; Each time the mode is chosen: the PATH component follows it.
!define MULTIUSER_INSTALLMODE_FUNCTION PathFollowsInstallMode
!define MULTIUSER_MUI
!include MultiUser.nsh
!include MUI2.nsh
!include Sections.nsh
!include "KorvelPath.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${WIZARD}"
!define MUI_ABORTWARNING
; The components page's description box, filled for every component.
!define MUI_COMPONENTSPAGE_SMALLDESC
; Started through Explorer, so that it runs as the user, not elevated with
; an installation for everyone.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(StartKorvel)"
!define MUI_FINISHPAGE_RUN_FUNCTION StartKorvel

Name "Korvel ${VERSION}"
OutFile "${OUTFILE}"
; Korvel's own name at the foot of every page, not the installer system's.
BrandingText "Korvel ${VERSION}"
ShowInstDetails show
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Korvel"
VIAddVersionKey "CompanyName" "Valmora"
VIAddVersionKey "FileDescription" "Korvel installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (C) Valmora. All rights reserved."

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.WidenUninstallButton
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.WidenUninstallButton
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for a Windows in neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"
!include "KorvelMessages.nsh"
; The uninstaller's button in full-width letters, as Windows' own.
UninstallButtonText "$(UninstallButton)"

Section "$(SectionKorvel)" SectionKorvel
  SectionIn RO
  Call MakeSureKorvelIsClosed
  SetRegView 64
  SetOutPath "$INSTDIR"
  File "${BINDIR}/korvel.exe"
  File "${BINDIR}/korvel-convert.exe"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\Korvel"
  CreateShortcut "$SMPROGRAMS\Korvel\Korvel.lnk" "$INSTDIR\korvel.exe"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Korvel"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Valmora"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\korvel.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1

  ; Under "Open with" for text files; their default program stays as it is.
  WriteRegStr SHCTX "${APP_KEY}" "FriendlyAppName" "Korvel"
  WriteRegStr SHCTX "${APP_KEY}\DefaultIcon" "" "$INSTDIR\korvel.exe,0"
  WriteRegStr SHCTX "${APP_KEY}\shell\open\command" "" '"$INSTDIR\korvel.exe" "%1"'
  WriteRegStr SHCTX "${APP_KEY}\SupportedTypes" ".txt" ""
  WriteRegStr SHCTX "Software\Classes\.txt\OpenWithList\korvel.exe" "" ""
  ; Run (Win+R) and "start" find both programs by name.
  WriteRegStr SHCTX "${APP_PATHS_KEY}\korvel.exe" "" "$INSTDIR\korvel.exe"
  WriteRegStr SHCTX "${APP_PATHS_KEY}\korvel-convert.exe" "" "$INSTDIR\korvel-convert.exe"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section /o "$(SectionDesktop)" SectionDesktop
  CreateShortcut "$DESKTOP\Korvel.lnk" "$INSTDIR\korvel.exe"
SectionEnd

; Selected for an installation for the user alone (PathFollowsInstallMode).
Section /o "$(SectionPath)" SectionPath
  SetRegView 64
  Call AddToPath
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "OnPath" 1
SectionEnd

; Last, so that the size counts every file; in KB, as Apps shows it.
Section "-EstimatedSize"
  SetRegView 64
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionKorvel} "$(DescKorvel)"
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "$(DescDesktop)"
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionPath} "$(DescPath)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; For the user alone PATH is the user's own and needs no administrator, so
; korvel-convert goes on it unless cleared; for everyone it is the
; machine's, changed only when chosen.
Function PathFollowsInstallMode
  ${If} $MultiUser.InstallMode == "CurrentUser"
    SectionSetFlags ${SectionPath} ${SF_SELECTED}
  ${Else}
    SectionSetFlags ${SectionPath} 0
  ${EndIf}
FunctionEnd

; The uninstaller's pages have no Back: its button takes Back's place as
; well, so that the full-width text fits.
Function un.WidenUninstallButton
  GetDlgItem $0 $HWNDPARENT 3
  GetDlgItem $1 $HWNDPARENT 1
  ShowWindow $0 ${SW_HIDE}
  System::Call '*(i, i, i, i) p .r2'
  System::Call 'user32::GetWindowRect(p r0, p r2)'
  System::Call '*$2(i .r3, i .r4, i, i)'
  System::Call 'user32::GetWindowRect(p r1, p r2)'
  System::Call '*$2(i, i, i .r5, i .r6)'
  System::Call '*$2(i r3, i r4, i r5, i r6)'
  System::Call 'user32::MapWindowPoints(p 0, p $HWNDPARENT, p r2, i 2)'
  System::Call '*$2(i .r3, i .r4, i .r5, i .r6)'
  System::Free $2
  IntOp $5 $5 - $3
  IntOp $6 $6 - $4
  ; SWP_NOZORDER | SWP_NOACTIVATE
  System::Call 'user32::SetWindowPos(p r1, p 0, i r3, i r4, i r5, i r6, i 0x14)'
FunctionEnd

Function StartKorvel
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\korvel.exe"'
FunctionEnd

Function .onInit
  ; The uninstall entry of an earlier installation is in the 64-bit view.
  SetRegView 64
  !insertmacro MULTIUSER_INIT
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/AddToPath" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${SectionPath} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

; Before the first page: nothing is removed while Korvel runs.
Function un.onInit
  SetRegView 64
  ; The uninstaller removes the installation it belongs to, its own folder,
  ; whatever the uninstall entries name; with both kinds installed the
  ; user's entry naming this folder tells which kind it is.
  StrCpy $R0 $INSTDIR
  !insertmacro MULTIUSER_UNINIT
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $R0
    Call un.MultiUser.InstallMode.CurrentUser
  ${EndIf}
  StrCpy $INSTDIR $R0
  Call un.MakeSureKorvelIsClosed
FunctionEnd

Section "Uninstall"
  SetRegView 64
  ; The uninstalling user's settings and data folder, if any.
  SetShellVarContext current
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKCU "Software\Valmora"
  RMDir /r "$APPDATA\korvel"
  ${If} $MultiUser.InstallMode == "AllUsers"
    SetShellVarContext all
  ${EndIf}
  ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "OnPath"
  ${If} $0 == 1
    Call un.RemoveFromPath
  ${EndIf}
  ; Otherwise only what the installer put there; the user's converted files
  ; live elsewhere.
  Delete "$SMPROGRAMS\Korvel\Korvel.lnk"
  RMDir "$SMPROGRAMS\Korvel"
  Delete "$DESKTOP\Korvel.lnk"
  Delete "$INSTDIR\korvel.exe"
  Delete "$INSTDIR\korvel-convert.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  DeleteRegKey SHCTX "${APP_KEY}"
  DeleteRegKey SHCTX "Software\Classes\.txt\OpenWithList\korvel.exe"
  DeleteRegKey SHCTX "${APP_PATHS_KEY}\korvel.exe"
  DeleteRegKey SHCTX "${APP_PATHS_KEY}\korvel-convert.exe"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
