#!/usr/bin/env bash
# Installs what playing needs (scripts/packages/play.txt), builds the game, and starts it. Extra
# arguments go to `horde play`; without a display the bot plays a three-level demo headless.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/install-deps play
# The suites and benchmarks are configured in only where their packages are (./test.sh installs
# them): a player's build neither needs them nor builds them.
tests=OFF
scripts/install-deps --check test >/dev/null && tests=ON
cmake --preset release -DHORDE_BUILD_TESTS=$tests -DHORDE_BUILD_BENCH=$tests >/dev/null
scripts/build release "the game" horde
exec build/release/app/horde play "$@"
