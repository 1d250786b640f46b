; The Windows installer, tallyhue-setup.exe, made by packaging/windows/CMakeLists.txt with
;   makensis -DVERSION=1.2.3 -DPROGRAM=tallyhue.exe -DBOOK=book -DICON=tallyhue.ico
;            -DWELCOME=welcome.bmp -DLICENSE=LICENSE -DOUTFILE=tallyhue-setup.exe tallyhue.nsi
; It installs for the user alone, without administrator rights: the program in the user's own
; programs folder, the book in the user's own data folder, where the program works and keeps the
; child's colored pages. Those pages are never replaced by a later install, and an uninstall keeps
; them unless the parent asks otherwise.
; 64-bit, as the program is (and as Wine runs it without its 32-bit half).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include MUI2.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallyhue"
!define BOOK_FOLDER "$APPDATA\Tallyhue"
; The name of the mutex a running tallyhue.exe holds (src/app/StartUp.cpp).
!define RUNNING_MUTEX "TALLYHUE01S-5f3c2a9e-7b41-4d8e-9c2a-1e6f0b7d3a58"

Name "Tallyhue"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tallyhue"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Tallyhue ${VERSION}"
SpaceTexts none

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Tallyhue"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Tallyhue Setup"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 The Tallyhue authors"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WELCOME}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Tallyhue is a coloring book for children: pick a color, click a picture and watch it fill.$\r$\n$\r$\nIt is installed for you alone; no administrator is needed. Your child's colored pages are kept in your own folder and stay there through later installs.$\r$\n$\r$\n$_CLICK"
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Open the coloring book now"
!define MUI_FINISHPAGE_RUN_FUNCTION OpenBook

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
; Whether the book goes too is asked on the uninstaller's page of components, where keeping it
; is the default; a silent uninstall shows no page and keeps it.
!define MUI_COMPONENTSPAGE_TEXT_TOP "Tallyhue will be removed from this computer. Your child's colored pages stay in $APPDATA\Tallyhue, where a later install finds them again, unless you tick them below."
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Files in use cannot be replaced or removed: the program must be closed first. Silently, the
; installer gives up with exit code 2.
!macro WAIT_UNTIL_CLOSED
  retry:
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .r0'
    StrCmp $0 0 closed
    System::Call 'kernel32::CloseHandle(p r0)'
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Tallyhue is open. Please close it, then choose Retry." \
      /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Quit
  closed:
!macroend

Function .onInit
  !insertmacro WAIT_UNTIL_CLOSED
FunctionEnd

Function un.onInit
  !insertmacro WAIT_UNTIL_CLOSED
FunctionEnd

; The program's paths are relative to its working folder: every start is made from the book.
!macro SHORTCUT LINK
  SetOutPath "${BOOK_FOLDER}"
  CreateShortcut "${LINK}" "$INSTDIR\tallyhue.exe" "" "$INSTDIR\tallyhue.ico" 0 SW_SHOWNORMAL "" \
    "A coloring book for children"
!macroend

Function OpenBook
  SetOutPath "${BOOK_FOLDER}"
  Exec '"$INSTDIR\tallyhue.exe"'
FunctionEnd

Section "Tallyhue" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "/oname=tallyhue.exe" "${PROGRAM}"
  File "/oname=tallyhue.ico" "${ICON}"
  File "/oname=LICENSE.txt" "${LICENSE}"

  ; The book: what the user's folder already holds stays as it is, colored pages included; pages
  ; a newer book brings are added.
  SetOutPath "${BOOK_FOLDER}"
  SetOverwrite off
  File /r "${BOOK}/*"
  SetOverwrite on

  !insertmacro SHORTCUT "$SMPROGRAMS\Tallyhue.lnk"

  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tallyhue"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tallyhue.ico"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Tallyhue authors"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Shortcut on the desktop" SecDesktop
  !insertmacro SHORTCUT "$DESKTOP\Tallyhue.lnk"
SectionEnd

Section "un.Tallyhue" SecUninstallProgram
  SectionIn RO
  Delete "$SMPROGRAMS\Tallyhue.lnk"
  Delete "$DESKTOP\Tallyhue.lnk"
  Delete "$INSTDIR\tallyhue.exe"
  Delete "$INSTDIR\tallyhue.ico"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

; The book folder is the program's working folder: everything in it is the book's (the pages, the
; music, the printer setting, the log).
Section /o "un.Your child's colored pages" SecUninstallBook
  RMDir /r "${BOOK_FOLDER}"
SectionEnd
