#!/usr/bin/env bash
# Installs what is missing, builds, and opens the game. Arguments go to zelvi.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec "${ZELVI_BUILD_DIR:-build}/zelvi" "$@"
