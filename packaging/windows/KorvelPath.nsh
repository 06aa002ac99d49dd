; korvel-convert on PATH: $INSTDIR added to the user's PATH (for me only)
; or the machine's (for everyone), and taken out again by the uninstaller.
; NSIS strings hold NSIS_MAX_STRLEN characters: a PATH too long for them is
; left as it is, with a note, rather than written back cut short.

!include LogicLib.nsh
!include StrFunc.nsh
!include WinMessages.nsh
${Using:StrFunc} StrRep
${Using:StrFunc} UnStrRep

!define MACHINE_ENVIRONMENT "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"

!macro KORVEL_PATH_FUNCTIONS PREFIX
  ; Pushes PATH's characters (0 when there is none), or -1 when it cannot
  ; be read. The registry call tells the length however long it is.
  Function ${PREFIX}PathLength
    Push $0
    Push $1
    Push $2
    ; HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER, sign-extended as Windows has them.
    ${If} $MultiUser.InstallMode == "AllUsers"
      StrCpy $0 -2147483646
      StrCpy $1 "${MACHINE_ENVIRONMENT}"
    ${Else}
      StrCpy $0 -2147483647
      StrCpy $1 "Environment"
    ${EndIf}
    ; RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND
    System::Call 'advapi32::RegGetValueW(p r0, w r1, w "Path", i 0x10000006, p 0, p 0, *i 0 r2) i .r0'
    ${If} $0 = 2
      StrCpy $2 0
    ${ElseIf} $0 <> 0
      StrCpy $2 -1
    ${Else}
      IntOp $2 $2 / 2
    ${EndIf}
    Exch $2
    Exch 2
    Pop $0
    Pop $1
  FunctionEnd

  ; Reads PATH into $0; sets the error flag instead when it, with $INSTDIR
  ; and separators added, would not fit a string.
  Function ${PREFIX}ReadPath
    Push $1
    Call ${PREFIX}PathLength
    Pop $0
    StrLen $1 $INSTDIR
    IntOp $1 $1 + $0
    IntOp $1 $1 + 3
    ${If} $0 < 0
    ${OrIf} $1 >= ${NSIS_MAX_STRLEN}
      Pop $1
      SetErrors
      Return
    ${EndIf}
    Pop $1
    ClearErrors
    ${If} $MultiUser.InstallMode == "AllUsers"
      ReadRegStr $0 HKLM "${MACHINE_ENVIRONMENT}" "Path"
    ${Else}
      ReadRegStr $0 HKCU "Environment" "Path"
    ${EndIf}
    ClearErrors
  FunctionEnd

  Function ${PREFIX}WritePath
    ${If} $MultiUser.InstallMode == "AllUsers"
      WriteRegExpandStr HKLM "${MACHINE_ENVIRONMENT}" "Path" $0
    ${ElseIf} $0 == ""
      DeleteRegValue HKCU "Environment" "Path"
    ${Else}
      WriteRegExpandStr HKCU "Environment" "Path" $0
    ${EndIf}
    ; Programs started from now on see it.
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
  FunctionEnd
!macroend
!insertmacro KORVEL_PATH_FUNCTIONS ""
!insertmacro KORVEL_PATH_FUNCTIONS "un."

Function AddToPath
  Push $0
  Push $1
  Call ReadPath
  ${If} ${Errors}
    DetailPrint "$(PathTooLong)"
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(PathTooLong)" /SD IDOK
  ${Else}
    ${StrRep} $1 ";$0;" ";$INSTDIR;" ""
    ${If} $1 == ";$0;"
      ${If} $0 == ""
        StrCpy $0 "$INSTDIR"
      ${Else}
        StrCpy $0 "$0;$INSTDIR"
      ${EndIf}
      Call WritePath
    ${EndIf}
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

Function un.RemoveFromPath
  Push $0
  Call un.ReadPath
  ${IfNot} ${Errors}
    ${UnStrRep} $0 ";$0;" ";$INSTDIR;" ";"
    ; The separators added for the search go again.
    StrCpy $0 $0 "" 1
    StrCpy $0 $0 -1
    Call un.WritePath
  ${EndIf}
  Pop $0
FunctionEnd
