#!/usr/bin/env bash
# Builds Orvana and runs every test; then builds the same with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/) and runs every test again. Each run ends with
# ctest's summary. ORVANA_TEST_SANITIZERS=0 skips the second build.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
"$top/scripts/deps.sh"
"$top/scripts/build.sh"
cd "$top/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j 2 --timeout 300
[ "${ORVANA_TEST_SANITIZERS:-1}" = 0 ] && exit 0
"$top/scripts/build.sh" asan
cd "$top/build-asan"
# Any finding ends the test with a stack trace. Leaks count too, but for the few that the
# libraries keep until exit (tests/lsan.supp; the full stacks let those entries match).
ASAN_OPTIONS="abort_on_error=1:detect_stack_use_after_return=1:fast_unwind_on_malloc=0:${ASAN_OPTIONS:-}" \
LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:${LSAN_OPTIONS:-}" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}" \
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j 2 --timeout 900
