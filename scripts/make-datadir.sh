#!/usr/bin/env bash
# Creates a data directory from the shipped data set plus the demo bar, unless it exists.
#   scripts/make-datadir.sh DIR [--empty]
# --empty leaves out the demo and takes the empty data set instead.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"
[ -e "$dir/orvclients.dat" ] && exit 0
mkdir -p "$dir"
cp -r "$top/data/Templates" "$top/data/Help" "$dir/"
mkdir -p "$dir/Mirrors/Accounts" "$dir/BackUps"
if [ "${2:-}" = "--empty" ]; then
    cp "$top/data/Help/NoData/"* "$dir/"
else
    cp "$top/data/demo/"* "$dir/"
fi
echo "Data directory created: $dir"
