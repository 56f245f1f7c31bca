#!/usr/bin/env bash
# Installs the dependencies, builds, and runs the headless host on the packed
# sample app: the first run unpacks it into the data directory, later runs
# start at once. The sample solves a cube and quits by itself.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build
"$root/build/app/tessel" --content "$root/build/examples/app" --data "$root/build/tessel-data"
