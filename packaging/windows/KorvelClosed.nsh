; Neither installing over Korvel nor removing it may happen while it runs:
; Windows keeps a running program's file, and the uninstaller would report
; success with korvel.exe left behind for good. A running Korvel holds its
; named mutex; a program file that cannot be opened for writing is in use
; (korvel-convert.exe has no mutex). The user is asked to close it and try
; again; a silent run ends at once with exit code 2.
; Needs INSTANCE_NAME, the mutex's name (ui/AppIdentity.h).

!include LogicLib.nsh

!ifndef INSTANCE_NAME
  !error "Define INSTANCE_NAME"
!endif

!macro KORVEL_CLOSED_FUNCTIONS PREFIX
  ; Pushes 1 while Korvel runs or a program file in $INSTDIR is in use, else 0.
  Function ${PREFIX}KorvelInUse
    Push $0
    Push $1
    ; SYNCHRONIZE access is enough to see that the mutex exists.
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${INSTANCE_NAME}") p .r0'
    StrCmp $0 0 files
    System::Call 'kernel32::CloseHandle(p r0)'
    StrCpy $1 1
    Goto done
  files:
    StrCpy $1 0
    !insertmacro KORVEL_FILE_IN_USE "$INSTDIR\korvel.exe"
    !insertmacro KORVEL_FILE_IN_USE "$INSTDIR\korvel-convert.exe"
  done:
    Exch $1
    Exch
    Pop $0
  FunctionEnd

  Function ${PREFIX}MakeSureKorvelIsClosed
    Push $0
  retry:
    Call ${PREFIX}KorvelInUse
    Pop $0
    StrCmp $0 0 closed
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(KorvelRunning)" /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Quit
  closed:
    Pop $0
  FunctionEnd
!macroend

; Sets $1 to 1 when FILE exists and cannot be opened for writing. Opening
; only an existing file: mode "a" would create a missing one.
!macro KORVEL_FILE_IN_USE FILE
  ${If} ${FileExists} "${FILE}"
    ClearErrors
    FileOpen $0 "${FILE}" a
    ${If} ${Errors}
      StrCpy $1 1
    ${Else}
      FileClose $0
    ${EndIf}
  ${EndIf}
!macroend
