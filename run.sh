#!/usr/bin/env bash
# Build the program, make ./office on first use, and start it there.
# Arguments go to the program: ./run.sh /S starts on the sample office.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
rix_install $RIX_PACKAGES_BUILD
rix_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -- rix rix-setup
if [ ! -f office/RIX.CFG ]; then
  ./build/rix-setup office
fi
cd office
exec ../build/rix "$@"
