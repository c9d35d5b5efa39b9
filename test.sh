#!/usr/bin/env bash
# Installs what the build needs, builds, and runs every test suite. Exits with the tests' status.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/install-deps
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release -j "$(nproc)"
