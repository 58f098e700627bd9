#!/usr/bin/env bash
# Builds Orvana and runs every test; ends with ctest's summary.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
"$top/scripts/deps.sh"
"$top/scripts/build.sh"
cd "$top/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j 2 --timeout 300
