#!/usr/bin/env bash
# Builds the tests of the threaded parts (the TCP channel, the network
# manager, the worker thread and its jobs, background package loads, the
# lazy singleton's first use) with ThreadSanitizer in build-tsan and runs
# them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
targets=(channel_tests network_tests host_tests app_tests base_tests)
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSEL_THREAD_SANITIZE=ON -DTESSEL_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-tsan" ${TESSEL_JOBS:+-j "$TESSEL_JOBS"} --target "${targets[@]}"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan.supp"
for target in channel_tests network_tests; do
  "$root/build-tsan/host/$target" --gtest_brief=1
done
"$root/build-tsan/host/host_tests" --gtest_brief=1 --gtest_filter='Worker*:Download*:Resources*:SpeedText*'
"$root/build-tsan/app/app_tests" --gtest_brief=1 --gtest_filter='Solving*'
"$root/build-tsan/base/base_tests" --gtest_brief=1 --gtest_filter='LazySingleton.*'
