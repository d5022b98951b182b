; The per-user Windows installer: quelvar.exe, its licence texts and the relink kit into
; %LOCALAPPDATA%\Programs\Quelvar, a Start menu shortcut, the entry in Settings > Apps, and
; "Change Extensions with Quelvar…" on folders in Explorer. Needs no administrator: everything it
; writes belongs to the user who runs it. Installing over an earlier build first runs that
; build's own uninstaller, so files the new build no longer has do not linger.
;
; make-installer.cmake runs it: makensis -INPUTCHARSET UTF8 with
;   VERSION   the program's version (x.y.z)
;   OUTFILE   the installer to write
;   ICON      the program's icon, which the installer and its uninstaller wear too
;   FILES     the generated list of the staged files (QuelvarInstallFiles, QuelvarRemoveFiles)
;   TEXTS     the generated menu captions, one LangString per language
; installer-texts.nsh beside it holds the installer's other words.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define PRODUCT "Quelvar"
!define PUBLISHER "Quelvar developers"
; The entry's name in Settings > Apps is also winget's ProductCode.
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quelvar"
!define FOLDER_MENU_KEY "Software\Classes\Directory\shell\Quelvar"
!define BACKGROUND_MENU_KEY "Software\Classes\Directory\Background\shell\Quelvar"
!define UNINSTALLER "Uninstall.exe"
; SHCNE_ASSOCCHANGED with SHCNF_IDLIST: Explorer reads the folder menu afresh.
!define SHCNE_ASSOCCHANGED 0x08000000

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quelvar"
; A reinstall or an upgrade goes where the user put the program before.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\quelvar.exe"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The window's languages. The installer speaks the user's display language when it is one of
; them (NSIS matches the primary language too: es-MX gets Spanish), else English, the first.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Italian"
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "Dutch"
!insertmacro MUI_LANGUAGE "Polish"
!insertmacro MUI_LANGUAGE "PortugueseBR"
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "SimpChinese"

!include "${TEXTS}"
!include "installer-texts.nsh"
!include "${FILES}"

BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright 2026 the ${PUBLISHER}"

; Waits for the user to close quelvar.exe in the folder $0 while it runs (Windows does not let
; a running program be opened for writing, nor replaced or removed): Retry checks again, Cancel
; (and a silent run) stops before anything is changed. Returns when the program is not running.
!macro CloseProgramFirstFunction UN
  Function ${UN}CloseProgramFirst
    StrCmp $0 "" done
    retry:
      ClearErrors
      IfFileExists "$0\quelvar.exe" 0 done
      FileOpen $1 "$0\quelvar.exe" a
      IfErrors 0 closed
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ProgramStillOpen)" /SD IDCANCEL IDRETRY retry
      Abort
    closed:
      FileClose $1
    done:
  FunctionEnd
!macroend
!insertmacro CloseProgramFirstFunction ""
!insertmacro CloseProgramFirstFunction "un."

; Runs the uninstaller of the build installed before, where it is, and waits for it: it removes
; exactly the files and keys that build made, and this build then writes its own.
Function RemovePreviousBuild
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
    ; _?= keeps the uninstaller in place, so ExecWait waits for the whole of it.
    ExecWait '"$0\${UNINSTALLER}" /S _?=$0'
    ; Run in place, it cannot remove itself.
    Delete "$0\${UNINSTALLER}"
    RMDir "$0"
  ${EndIf}
FunctionEnd

; Writes a folder menu entry under KEY: the caption in the installer's language, the icon, and
; the command, which takes the folder as one argument after "--" so no folder name reads as an
; option.
!macro WriteFolderMenu KEY
  WriteRegStr HKCU "${KEY}" "" "$(FolderMenuCaption)"
  WriteRegStr HKCU "${KEY}" "Icon" "$INSTDIR\quelvar.exe"
  WriteRegStr HKCU "${KEY}\command" "" '"$INSTDIR\quelvar.exe" -- "%V"'
!macroend

; Removes the key under HKEY_CURRENT_USER only when it has neither subkeys nor values.
!macro DeleteEmptyKey KEY
  System::Call 'shlwapi::SHDeleteEmptyKeyW(p 0x80000001, w "${KEY}")'
!macroend

Section "Quelvar"
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  Call CloseProgramFirst
  StrCpy $0 "$INSTDIR"
  Call CloseProgramFirst
  Call RemovePreviousBuild
  !insertmacro QuelvarInstallFiles
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\quelvar.exe" "" "$INSTDIR\quelvar.exe" 0

  !insertmacro WriteFolderMenu "${FOLDER_MENU_KEY}"
  !insertmacro WriteFolderMenu "${BACKGROUND_MENU_KEY}"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quelvar.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0

  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  StrCpy $0 "$INSTDIR"
  Call un.CloseProgramFirst
  ; File by file and folder by folder, never RMDir /r: a file of the user's in the program's
  ; folder stays, and keeps its folder.
  !insertmacro QuelvarRemoveFiles
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  ; The per-user Programs folder goes too when nothing else is in it: the installer made it on
  ; a fresh account.
  RMDir "$LOCALAPPDATA\Programs"

  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKCU "${FOLDER_MENU_KEY}"
  DeleteRegKey HKCU "${BACKGROUND_MENU_KEY}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; The keys above them, when writing the entries made them (a new account has none) and
  ; nothing else uses them now.
  !insertmacro DeleteEmptyKey "Software\Classes\Directory\Background\shell"
  !insertmacro DeleteEmptyKey "Software\Classes\Directory\Background"
  !insertmacro DeleteEmptyKey "Software\Classes\Directory\shell"
  !insertmacro DeleteEmptyKey "Software\Classes\Directory"
  !insertmacro DeleteEmptyKey "Software\Classes"
  !insertmacro DeleteEmptyKey "Software\Microsoft\Windows\CurrentVersion\Uninstall"

  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
SectionEnd
