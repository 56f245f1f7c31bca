#!/usr/bin/env bash
# fuzz.sh [SECONDS [TARGET...]]: builds the libFuzzer targets of fuzz/ with
# clang under AddressSanitizer and UndefinedBehaviorSanitizer (in
# build-fuzz/), makes their seed corpora, and runs every target (or the ones
# named) for SECONDS (default 30), up to TESSEL_JOBS at a time. Each
# target's last status line (executions per second, coverage) is printed; a
# target that finds a fault leaves its reproducer in
# build-fuzz/findings/<target>/ and the script fails.
# A longer run: scripts/fuzz.sh 600
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
shift $(($# > 0 ? 1 : 0))
jobs=${TESSEL_JOBS:-$(nproc)}
dir="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSEL_FUZZ=ON -DTESSEL_SANITIZE=ON -DTESSEL_BENCHMARKS=OFF >/dev/null
cmake --build "$dir" -j "$jobs" --target fuzz_targets tessel-pack
"$root/fuzz/make_seeds.sh" "$dir/seeds" "$dir/tools/tessel-pack"

targets=${*:-$(cd "$dir/fuzz" && ls fuzz-* | grep -v -e '^fuzz-replay-' -e '^fuzz-make-' | sed 's/^fuzz-//')}
mkdir -p "$dir/corpus" "$dir/findings" "$dir/logs"
run() {
  local target=$1
  rm -rf "$dir/findings/$target"
  mkdir -p "$dir/corpus/$target" "$dir/findings/$target"
  # New inputs go to the first folder, the kept corpus; seeds and
  # regression inputs are read only.
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
    "$dir/fuzz/fuzz-$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$dir/findings/$target/" \
    "$dir/corpus/$target" "$dir/seeds/$target" "$root/fuzz/regressions/$target" \
    >"$dir/logs/$target.log" 2>&1
}
export -f run
export dir seconds root
status=0
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run {}' || status=1
for target in $targets; do
  line=$(grep -E '^#[0-9]+' "$dir/logs/$target.log" | tail -1 || true)
  printf '%-16s %s\n' "$target" "$line"
  if ls "$dir/findings/$target"/* >/dev/null 2>&1; then
    echo "  fault found: $(ls "$dir/findings/$target")"
    status=1
  fi
done
exit $status
