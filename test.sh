#!/usr/bin/env bash
# Installs what the tests need (scripts/packages/play.txt and test.txt), builds the game with its
# suites and benchmarks, and runs every suite. Exits with the tests' status.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/install-deps play test
cmake --preset release -DHORDE_BUILD_TESTS=ON -DHORDE_BUILD_BENCH=ON >/dev/null
scripts/build release "the game, its test suites and benchmarks"
ctest --preset release -j "$(nproc)"
