#!/usr/bin/env bash
# Configures and builds Orvana.
#   scripts/build.sh        into build/ (warnings are errors)
#   scripts/build.sh asan   into build-asan/, every library, program and test built with
#                           AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
case "${1:-}" in
"")
    cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANA_WERROR=ON >/dev/null
    cmake --build "$top/build" -j "$(nproc)"
    ;;
asan)
    # Light optimisation keeps the instrumented tests quick; line tables name the source line
    # of a finding. Warnings are the normal build's business (the sanitizers add false ones).
    cmake -S "$top" -B "$top/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DORVANA_SANITIZE=ON -DORVANA_WERROR=OFF >/dev/null
    cmake --build "$top/build-asan" -j "$(nproc)"
    ;;
*)
    echo "usage: $0 [asan]" >&2
    exit 2
    ;;
esac
