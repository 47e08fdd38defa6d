; The Windows installer: a per-user setup that needs no administrator, with its uninstaller.
; cmake/windows/make-installer.cmake runs makensis on it with VERSION, VERSION4 (x.y.0.0), MAKER, COPYRIGHT, ICON,
; OUTPUT, SIZE_KB, and FILES and REMOVE: the lines that put and remove each file of the game.
; The game is a 64-bit program, and so is its setup: Windows on x64 runs both, Wine without its 32-bit part only this.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Swishbox"

Name "Swishbox"
OutFile "${OUTPUT}"
; A new version goes where the last one went.
InstallDir "$LOCALAPPDATA\Programs\Swishbox"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" InstallLocation
BrandingText "${MAKER}"

VIProductVersion "${VERSION4}"
VIAddVersionKey ProductName "Swishbox"
VIAddVersionKey CompanyName "${MAKER}"
VIAddVersionKey LegalCopyright "${COPYRIGHT}"
VIAddVersionKey FileDescription "Swishbox Setup"
VIAddVersionKey FileVersion "${VERSION}"
VIAddVersionKey ProductVersion "${VERSION}"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\swishbox.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; A running game holds its program open, so that it could be neither replaced nor removed.
!macro refuseWhileTheGameRuns
  FindWindow $0 "Swishbox" "Swishbox"
  StrCmp $0 0 +3
    MessageBox MB_OK|MB_ICONEXCLAMATION "Swishbox is running. Quit it with Escape, then try again." /SD IDOK
    Abort
!macroend

Function .onInit
  !insertmacro refuseWhileTheGameRuns
FunctionEnd

Function un.onInit
  !insertmacro refuseWhileTheGameRuns
FunctionEnd

Section
  SetShellVarContext current
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The shortcut starts the game in its folder.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\Swishbox.lnk" "$INSTDIR\swishbox.exe" "" "$INSTDIR\swishbox.exe" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayName "Swishbox"
  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\swishbox.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" Publisher "${MAKER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKCU "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" EstimatedSize ${SIZE_KB}
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoRepair 1
SectionEnd

; Only what the installer put goes: the high scores and options in %APPDATA%\Swishbox stay, and so does the folder
; when the player keeps files of his own in it.
Section Uninstall
  SetShellVarContext current
  Delete "$SMPROGRAMS\Swishbox.lnk"
  !include "${REMOVE}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
