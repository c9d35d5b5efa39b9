#!/usr/bin/env bash
# Installs what the build needs, builds, and runs every test suite. Exits with the tests' status.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/install-deps
cmake --preset release >/dev/null
# A job per core, not ninja's default of one or two more: a unity file of the suites takes up to 1.2 GB
# to compile (1.6 GB under the sanitizers), and a small machine has little memory to spare.
cmake --build --preset release -j "$(nproc)"
ctest --preset release -j "$(nproc)"
