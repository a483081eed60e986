#!/bin/sh
# Installs what is missing, builds the normal and the sanitizer build (both
# with warnings as errors) and runs every test in both.  The ctest
# summaries are the last lines printed.
set -e
cd "$(dirname "$0")"
./setup.sh
JOBS=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUX_WERROR=ON >/dev/null
cmake --build build -j "$JOBS"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DUX_SANITIZE=ON -DUX_WERROR=ON >/dev/null
cmake --build build-asan -j "$JOBS"
status=0
echo "== sanitizer build =="
(cd build-asan && ctest -j "$JOBS" --output-on-failure --timeout 300) || status=1
echo "== normal build =="
(cd build && ctest -j "$JOBS" --output-on-failure --timeout 300) || status=1
exit $status
