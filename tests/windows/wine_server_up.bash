#!/usr/bin/env bash
# Brings the prefix's Wine server up for a whole test run, before the first test: programs started
# side by side while a fresh server brings the prefix up now and then hang at their exit. The server
# stays 30 s after its last program, so that it never starts over between tests, and then ends by
# itself. First the prefix (made on first use, by a server of its own) leaves its windows
# unmanaged: the test display has no window manager, and Wine waits 2 s for one to answer each
# time a managed window is hidden.
# Usage: wine_server_up.bash SOURCE_DIR
# The server and the prefix's own programs outlive the script: none of them may hold on to the
# output that ctest waits on.
set -euo pipefail
wine_run="$1/tools/windows/wine-run"
"$wine_run" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p30 </dev/null >/dev/null 2>&1
"$wine_run" cmd /c exit </dev/null >/dev/null 2>&1
