; The Korvel installer: korvel.exe, korvel-convert.exe, a start-menu entry
; and an uninstaller. /S installs silently. Neither runs while Korvel does.
; makensis -DVERSION=x.y.z -DBINDIR=<folder with both programs> -DOUTFILE=<setup.exe>
;   -DINSTANCE_NAME=<the single-instance mutex's name> korvel.nsi

!ifndef VERSION
  !error "Define VERSION"
!endif
!ifndef BINDIR
  !error "Define BINDIR"
!endif
!ifndef OUTFILE
  !error "Define OUTFILE"
!endif

; A 64-bit installer for 64-bit programs.
Target amd64-unicode
Unicode true
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvel"
; Where the toolkit keeps korvel.exe's settings for each user.
!define SETTINGS_KEY "Software\Valmora\korvel"

!include "KorvelClosed.nsh"
!insertmacro KORVEL_CLOSED_FUNCTIONS ""
!insertmacro KORVEL_CLOSED_FUNCTIONS "un."

Name "Korvel ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Korvel"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ShowInstDetails show
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Korvel"
VIAddVersionKey "CompanyName" "Valmora"
VIAddVersionKey "FileDescription" "Korvel installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (C) Valmora. All rights reserved."

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Korvel"
  Call MakeSureKorvelIsClosed
  SetRegView 64
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${BINDIR}/korvel.exe"
  File "${BINDIR}/korvel-convert.exe"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\Korvel"
  CreateShortcut "$SMPROGRAMS\Korvel\Korvel.lnk" "$INSTDIR\korvel.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Korvel"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Valmora"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\korvel.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Before the first page: nothing is removed while Korvel runs.
Function un.onInit
  Call un.MakeSureKorvelIsClosed
FunctionEnd

Section "Uninstall"
  SetRegView 64
  ; The uninstalling user's settings and data folder, if any.
  SetShellVarContext current
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKCU "Software\Valmora"
  RMDir /r "$APPDATA\korvel"
  SetShellVarContext all
  ; Otherwise only what the installer put there; the user's converted files
  ; live elsewhere.
  Delete "$SMPROGRAMS\Korvel\Korvel.lnk"
  RMDir "$SMPROGRAMS\Korvel"
  Delete "$INSTDIR\korvel.exe"
  Delete "$INSTDIR\korvel-convert.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
