#!/usr/bin/env bash
# Builds the benchmark, makes the day-1 and day-365 data directories once (in $ORVANA_BENCH_DATA,
# default /tmp/orvana-bench) and runs the operations on each, automatic encoding off and on.
#   bench/run-all.sh [RUNS]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/deps.sh"
"$top/scripts/build.sh" >/dev/null
data="${ORVANA_BENCH_DATA:-/tmp/orvana-bench}"
runs="${1:-40}"
mkdir -p "$data"
for day in 1 365; do
    [ -d "$data/day$day" ] || "$top/build/bin/orvana-make-dataset" "$data/day$day" "$day"
done
for day in 1 365; do
    for form in plain encoded; do
        "$top/build/bin/orvana-bench-operations" "$data/day$day" "$form" "$runs"
        echo
    done
done
