#!/usr/bin/env bash
# Installs the dependencies, builds, and runs the headless host.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build
"$root/build/app/tessel" --frames 90
