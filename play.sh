#!/usr/bin/env bash
# Installs what the game needs, builds it, and starts it. Extra arguments go to `horde play`;
# without a display the bot plays a three-level demo headless.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/install-deps
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/app/horde play "$@"
