; The installer's and uninstaller's own texts, in English and Japanese; the
; pages' standard texts come with the Modern UI's languages.

LangString InstallModeTop ${LANG_ENGLISH} "Install Korvel for everyone who uses this computer, or only for you (no administrator rights needed)."
LangString InstallModeTop ${LANG_JAPANESE} "Korvel をこのコンピューターを使う全員のためにインストールするか、自分だけのためにインストールするか（管理者の権限は不要）を選んでください。"
LangString InstallModeAllUsers ${LANG_ENGLISH} "For everyone (in Program Files)"
LangString InstallModeAllUsers ${LANG_JAPANESE} "全員（Program Files に）"
LangString InstallModeCurrentUser ${LANG_ENGLISH} "For me only"
LangString InstallModeCurrentUser ${LANG_JAPANESE} "自分だけ"
; Component names fit the components list with Windows' own fonts: at most
; 16 characters in Japanese and 28 in English (tests/windows/installer-texts-test).
LangString SectionKorvel ${LANG_ENGLISH} "Korvel"
LangString SectionKorvel ${LANG_JAPANESE} "Korvel 本体"
LangString SectionDesktop ${LANG_ENGLISH} "Desktop shortcut"
LangString SectionDesktop ${LANG_JAPANESE} "デスクトップのアイコン"
LangString SectionPath ${LANG_ENGLISH} "korvel-convert on PATH"
LangString SectionPath ${LANG_JAPANESE} "コマンドを PATH に追加"
; What each component is, shown as the mouse passes over it.
LangString DescKorvel ${LANG_ENGLISH} "The converter, korvel-convert for scripts, a Start menu entry and the uninstaller. Always installed."
LangString DescKorvel ${LANG_JAPANESE} "変換プログラム、スクリプト用の korvel-convert、スタート メニューの項目とアンインストーラー。必ずインストールされます。"
LangString DescDesktop ${LANG_ENGLISH} "A Korvel icon on the desktop."
LangString DescDesktop ${LANG_JAPANESE} "デスクトップに Korvel のアイコンを置きます。"
LangString DescPath ${LANG_ENGLISH} "Adds the installation folder to PATH, so that korvel-convert runs by name in cmd and PowerShell."
LangString DescPath ${LANG_JAPANESE} "インストール先を PATH に追加し、cmd や PowerShell で korvel-convert を名前だけで実行できるようにします。"
LangString UninstallButton ${LANG_ENGLISH} "&Uninstall"
LangString UninstallButton ${LANG_JAPANESE} "アンインストール(&U)"
LangString StartKorvel ${LANG_ENGLISH} "Start Korvel"
LangString StartKorvel ${LANG_JAPANESE} "Korvel を起動する"
LangString KorvelRunning ${LANG_ENGLISH} "Korvel is running. Close Korvel (and any korvel-convert), then choose Retry."
LangString KorvelRunning ${LANG_JAPANESE} "Korvel が実行中です。Korvel（と korvel-convert）を終了してから、[再試行] を選んでください。"
LangString PathTooLong ${LANG_ENGLISH} "PATH is too long to be changed safely; add $INSTDIR to it yourself."
LangString PathTooLong ${LANG_JAPANESE} "PATH が長すぎるため安全に変更できません。$INSTDIR を手動で PATH に追加してください。"
