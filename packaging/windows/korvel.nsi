; The Korvel installer: korvel.exe, korvel-convert.exe, a start-menu entry
; and an uninstaller. /S installs silently.
; makensis -DVERSION=x.y.z -DBINDIR=<folder with both programs> -DOUTFILE=<setup.exe> korvel.nsi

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

Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  ; Only what the installer put there; the user's converted files live elsewhere.
  Delete "$SMPROGRAMS\Korvel\Korvel.lnk"
  RMDir "$SMPROGRAMS\Korvel"
  Delete "$INSTDIR\korvel.exe"
  Delete "$INSTDIR\korvel-convert.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
