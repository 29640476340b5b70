#!/usr/bin/env bash
# Re-renders the stored pictures of the picture tests (tests/data/pictures/*.png) on this
# machine's offscreen GL driver. Look at what changed (git diff --stat, an image viewer) before
# committing them. Extra arguments go to the test binary, e.g. --gtest_filter='Pictures.LitBox*'
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target dicetower_tests
DICETOWER_REFRESH_PICTURES=1 ./build/tests/dicetower_tests --gtest_filter='*Pictures*' "$@"
echo "Stored pictures refreshed in tests/data/pictures."
