#!/usr/bin/env bash
# Builds Orvana and starts it in a ready data directory.
#   ./run.sh [DATA_DIR]      (default: $HOME/Orvana)
# On first use DATA_DIR is made from the shipped data set with the demo bar in it.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
"$top/scripts/deps.sh"
"$top/scripts/build.sh"
data="${1:-$HOME/Orvana}"
"$top/scripts/make-datadir.sh" "$data"
cd "$data"
exec "$top/build/bin/orvana"
