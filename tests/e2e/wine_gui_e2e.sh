#!/usr/bin/env bash
# gui_e2e.sh on the Windows build under Wine: the portable folder as the
# build installs it, with the simulator's stand-in FTD2XX.DLL beside
# quarnsoft.exe, run with --driver d2xx (the vendor-library path); the
# parameter files, the CSV and the report go to a folder with a non-ASCII name.
#
# Usage: wine_gui_e2e.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
work=$(cd "$2" && pwd)
command -v wine >/dev/null || { echo "wine_gui_e2e: wine is missing"; exit 77; }

app=$work/app
rm -rf "$app"
cmake --install "$build" --prefix "$app" >/dev/null
cp "$build"/dropin/FTD2XX.dll "$app/"

export WINEPREFIX=$work/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export QUARN_E2E_APP_DIR=$app QUARN_E2E_RUN=wine QUARN_E2E_DRIVER="--driver d2xx"
export QUARN_E2E_FILES_DIR="$work/Sensori Zoë Ünal"
exec bash "$(dirname "$0")/gui_e2e.sh" "$app/quarnsoft.exe" "" "$work"
