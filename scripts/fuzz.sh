#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer into build-fuzz/ and runs one of them.
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
# TARGET: inifile, linelist, cp1250, encodedform, receipt or diaryalarms. The run starts from the seed
# corpus tests/fuzz/corpus/TARGET/ and keeps what it finds new in build-fuzz/corpus/TARGET/
# (the repository's corpus stays small: add a file there by hand when it shows something).
# A crash, a hang (over 10 s for one input) or a broken property stops the run and leaves the
# input as build-fuzz/crash-* (or timeout-*); replay it with build-fuzz/bin/fuzz_TARGET FILE.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -lt 2 ]; then
    sed -n '2,8p' "$0" >&2
    exit 2
fi
target="$1"
seconds="$2"
shift 2
build="$top/build-fuzz"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DORVANA_FUZZ=ON -DORVANA_WERROR=ON >/dev/null
cmake --build "$build" --target "fuzz_$target"
seed="$top/tests/fuzz/corpus/$target"
found="$build/corpus/$target"
mkdir -p "$seed" "$found"
cd "$build"
"$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$@" "$found" "$seed"
