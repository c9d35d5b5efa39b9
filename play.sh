#!/usr/bin/env bash
# Installs what the game needs, builds it, and starts it. Extra arguments go to `horde play`.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/install-deps
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/app/horde play "$@"
