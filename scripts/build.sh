#!/usr/bin/env bash
# Configures and builds Orvana into build/ (warnings are errors).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANA_WERROR=ON >/dev/null
cmake --build "$top/build" -j "$(nproc)"
