#!/usr/bin/env bash
# Builds the test programs labelled "threaded" (the TCP channel, the network
# manager, the worker thread and its jobs, background package loads, the
# app's solver set-up) with ThreadSanitizer in build-tsan and runs them. The
# label sits on each program in its folder's CMakeLists.txt, so a renamed
# test keeps its place here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build-tsan"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSEL_WERROR=ON -DTESSEL_THREAD_SANITIZE=ON -DTESSEL_BENCHMARKS=OFF >/dev/null
# Test and target names are the same for every GoogleTest program.
mapfile -t targets < <(ctest --test-dir "$dir" -N -L threaded | sed -n 's/^ *Test *#[0-9]*: //p')
if [ ${#targets[@]} -eq 0 ]; then
  echo "tsan.sh: no test carries the label \"threaded\"" >&2
  exit 1
fi
cmake --build "$dir" ${TESSEL_JOBS:+-j "$TESSEL_JOBS"} --target "${targets[@]}"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan.supp"
ctest --test-dir "$dir" -L threaded --output-on-failure ${TESSEL_JOBS:+-j "$TESSEL_JOBS"}
