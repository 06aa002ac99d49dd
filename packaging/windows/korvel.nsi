; The Korvel installer: korvel.exe, korvel-convert.exe, a start-menu entry
; and an uninstaller, for the user alone (under %LOCALAPPDATA%\Programs, no
; administrator rights) or for everyone (Program Files); optionally
; korvel-convert on PATH. /S installs silently, /CurrentUser or /AllUsers
; choose, /AddToPath adds to PATH. Neither runs while Korvel does.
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
!define MULTIUSER_INSTALLMODEPAGE_TEXT_TOP "Install Korvel for everyone who uses this computer, or only for you (no administrator rights needed)."
!define MULTIUSER_INSTALLMODEPAGE_TEXT_ALLUSERS "For everyone (in Program Files)"
!define MULTIUSER_INSTALLMODEPAGE_TEXT_CURRENTUSER "For me only"
!define MULTIUSER_INSTALLMODEPAGE_SHOWUSERNAME
!include MultiUser.nsh
!include Sections.nsh
!include "KorvelPath.nsh"

Name "Korvel ${VERSION}"
OutFile "${OUTFILE}"
ShowInstDetails show
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Korvel"
VIAddVersionKey "CompanyName" "Valmora"
VIAddVersionKey "FileDescription" "Korvel installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (C) Valmora. All rights reserved."

!insertmacro MULTIUSER_PAGE_INSTALLMODE
Page components
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Korvel" SectionKorvel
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
SectionEnd

Section /o "korvel-convert on PATH" SectionPath
  SetRegView 64
  Call AddToPath
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "OnPath" 1
SectionEnd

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
  Delete "$INSTDIR\korvel.exe"
  Delete "$INSTDIR\korvel-convert.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
