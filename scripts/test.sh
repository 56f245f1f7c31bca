#!/usr/bin/env bash
# Installs the dependencies, builds, and runs every test: first in the normal
# build, then in a Release build (-O3, what a user builds; benchmarks left
# out), then the threaded parts' tests under ThreadSanitizer, then every test
# built with AddressSanitizer and UndefinedBehaviorSanitizer, then every fuzz
# target briefly (clang). Every build treats warnings as errors. The format
# check runs first: it is the cheapest to fail.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${TESSEL_JOBS:-$(nproc)}
"$root/scripts/install-deps.sh"
"$root/scripts/format-check.sh"
"$root/scripts/build.sh" build
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
"$root/scripts/build.sh" build-release -DCMAKE_BUILD_TYPE=Release -DTESSEL_BENCHMARKS=OFF
ctest --test-dir "$root/build-release" --output-on-failure -j "$jobs"
"$root/scripts/tsan.sh"
"$root/scripts/build.sh" build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_SANITIZE=ON -DTESSEL_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"
# Every fuzz target for 30 s under AddressSanitizer and UndefinedBehaviorSanitizer.
TESSEL_JOBS=$jobs "$root/scripts/fuzz.sh" 30
