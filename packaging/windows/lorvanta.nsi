; The Windows installer: per user, without administrator rights.
; makensis -DVERSION=<version> -DSTAGE=<program folder> -DICON=<icon file> -DBITMAP=<164 x 314 BMP>
;          -DLICENSE=<licence text> -DOUTFILE=<setup.exe> lorvanta.nsi
Unicode true
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define PRODUCT "Lorvanta"
!define PUBLISHER "Vru-Software"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; The class of every window of the running game (the splash, the table, the dialogs).
!define GAME_WINDOW_CLASS "LorvantaWindow"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION} - ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${BITMAP}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${BITMAP}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\lorvanta.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "English"

LangString GameRunning ${LANG_GERMAN} "${PRODUCT} läuft noch. Bitte beenden Sie das Spiel und wählen Sie dann $\"Wiederholen$\"."
LangString GameRunning ${LANG_ENGLISH} "${PRODUCT} is still running. Please end the game, then choose $\"Retry$\"."

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "${PUBLISHER}"

; What the installer puts in the program folder, and so what the uninstaller removes.
!macro ProgramFiles DO
    !insertmacro ${DO} "lorvanta.exe"
    !insertmacro ${DO} "Vort1.dll"
    !insertmacro ${DO} "Vort2.dll"
    !insertmacro ${DO} "Vort3.dll"
    !insertmacro ${DO} "LIESMICH.txt"
    !insertmacro ${DO} "README.txt"
    !insertmacro ${DO} "LICENSE.txt"
!macroend
!macro InstallOne NAME
    File "${STAGE}\${NAME}"
!macroend
!macro RemoveOne NAME
    Delete "$INSTDIR\${NAME}"
!macroend

; A running game holds its files: the player ends it first, or gives up. Silently, the
; answer is to give up.
!macro WaitForTheGame
    again:
        FindWindow $0 "${GAME_WINDOW_CLASS}"
        StrCmp $0 0 done
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(GameRunning)" /SD IDCANCEL IDRETRY again
        Abort
    done:
!macroend

Function .onInit
    !insertmacro WaitForTheGame
FunctionEnd

Function un.onInit
    !insertmacro WaitForTheGame
FunctionEnd

Section "Lorvanta"
    SetOutPath "$INSTDIR"
    !insertmacro ProgramFiles InstallOne
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\lorvanta.exe" "" "$INSTDIR\lorvanta.exe" 0
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\lorvanta.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ; In KB, as the list of programs shows it.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Only what the installer put there goes: the settings file in the documents folder stays,
; and so does anything the player added to the program folder.
Section "Uninstall"
    !insertmacro ProgramFiles RemoveOne
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
