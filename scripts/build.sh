#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configure and build the project into DIR,
# with warnings as errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
cmake -S "$root" -B "$root/$dir" -G Ninja -DTESSEL_WERROR=ON "$@" >/dev/null
cmake --build "$root/$dir" ${TESSEL_JOBS:+-j "$TESSEL_JOBS"}
