; The Windows installer, pelmorix-VERSION-setup.exe, built by windows/CMakeLists.txt with Debian's
; NSIS:
;   makensis -DVERSION=V -DVERSION_QUAD=V.0.0.0 -DFILES=DIR -DOUTFILE=SETUP pelmorix.nsi
; DIR holds what the zip holds. Its 64-bit stub (amd64-unicode) runs on 64-bit Windows and under
; wine64, and sees the system's own folders and registry, not the 32-bit ones.
;
; It installs the show, the recorder, pelmorix.cfg, the readme and the licences in
; Program Files\Pelmorix, and pelmorix.scr in the system folder, where Windows lists
; screensavers; Start menu entries for the show and for the screensaver's settings; its entry
; among the installed apps (the Uninstall key). It offers to make Pelmorix the current
; screensaver. /S installs without a question and leaves the current screensaver as it is.
;
; The uninstaller removes every file, entry and key that it made and, when Pelmorix is the current
; screensaver, leaves none chosen. The user's own settings (%APPDATA%\Pelmorix) stay unless the
; user chooses to remove them too; /S keeps them.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
ManifestSupportedOS Win10
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "Sections.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelmorix"
!define DESKTOP_KEY "Control Panel\Desktop"
!define START "$SMPROGRAMS\Pelmorix"
!define SETTINGS_LINK "Pelmorix Screensaver Settings.lnk"
; SystemParametersInfo's SPI_SETSCREENSAVEACTIVE, told to every program (SPIF_UPDATEINIFILE and
; SPIF_SENDCHANGE).
!define SPI_SETSCREENSAVEACTIVE 17
!define SPIF_TELL 3

Name "Pelmorix"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Pelmorix"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Pelmorix ${VERSION}"

VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey "ProductName" "Pelmorix"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Pelmorix fireworks setup"
VIAddVersionKey "CompanyName" "The Pelmorix developers"
VIAddVersionKey "LegalCopyright" "MIT licence"

!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_LICENSE "${FILES}\LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "Pelmorix" SectionProgram
  SectionIn RO
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${FILES}\pelmorix.exe"
  File "${FILES}\pelmorix-record.exe"
  File "${FILES}\README.txt"
  File "${FILES}\LICENSE.txt"
  File "${FILES}\THIRD-PARTY-NOTICES.txt"
  ; The settings that every user's show reads: an edit of them outlives a reinstall.
  SetOverwrite off
  File "${FILES}\pelmorix.cfg"
  SetOverwrite on
  ; The screensaver finds this pelmorix.cfg by the Uninstall key's InstallLocation.
  SetOutPath "$SYSDIR"
  File "${FILES}\pelmorix.scr"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "${START}"
  CreateShortcut "${START}\Pelmorix.lnk" "$INSTDIR\pelmorix.exe" "" "$INSTDIR\pelmorix.exe" 0
  CreateShortcut "${START}\${SETTINGS_LINK}" "$SYSDIR\pelmorix.scr" "/c" "$SYSDIR\pelmorix.scr" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Pelmorix"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Pelmorix developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pelmorix.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KB: the folder and the screensaver.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  ${GetSize} "$SYSDIR" "/M=pelmorix.scr /S=0K /G=0" $3 $1 $2
  IntOp $0 $0 + $3
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Make Pelmorix the current screensaver" SectionCurrent
  WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$SYSDIR\pelmorix.scr"
  System::Call "user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i 1, p 0, i ${SPIF_TELL})"
SectionEnd

Function .onInit
  ; Unattended, the user's choice of screensaver stays theirs.
  ${If} ${Silent}
    !insertmacro UnselectSection ${SectionCurrent}
  ${EndIf}
FunctionEnd

Section "un.Pelmorix" SectionUninstall
  SectionIn RO
  SetShellVarContext all
  ; When Pelmorix is the current screensaver, none is chosen any more (the comparison ignores case).
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${If} $0 == "$SYSDIR\pelmorix.scr"
    DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
    System::Call "user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i 0, p 0, i ${SPIF_TELL})"
  ${EndIf}
  Delete /REBOOTOK "$SYSDIR\pelmorix.scr"
  Delete "$INSTDIR\pelmorix.exe"
  Delete "$INSTDIR\pelmorix-record.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
  Delete "$INSTDIR\pelmorix.cfg"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: whatever else was put there stays.
  RMDir "$INSTDIR"
  Delete "${START}\Pelmorix.lnk"
  Delete "${START}\${SETTINGS_LINK}"
  RMDir "${START}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.Your own screensaver settings" SectionUserSettings
  SetShellVarContext current
  Delete "$APPDATA\Pelmorix\pelmorix.cfg"
  RMDir "$APPDATA\Pelmorix"
SectionEnd
