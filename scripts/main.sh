#!/usr/bin/env bash
# Installs the dependencies, builds, and runs the headless host.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build
# The packed sample app (build/examples/app) is both the content and the data directory.
"$root/build/app/tessel" --content "$root/build/examples/app" --data "$root/build/examples/app" --frames 90
