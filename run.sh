#!/usr/bin/env bash
# Build the program, make ./office on first use, and start it there.
# Arguments go to the program: ./run.sh /S starts on the sample office.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
rix_install $RIX_PACKAGES_BUILD
rix_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -- rix rix-setup
# A new build also brings its help text and sample set to the office;
# rix-setup keeps the office's own files as they are.
if [ ! -f office/RIX.CFG ] || [ build/rix-setup -nt office/RIX.BTR ]; then
  ./build/rix-setup office
fi
cd office
exec ../build/rix "$@"
