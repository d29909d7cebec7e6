#!/usr/bin/env bash
# The Debian package: built from the build tree with CPack, unpacked into a
# scratch root, and its programs run from PATH there: the versions, a new
# office made by rix-setup, rix-office check on it, rix /S on the sample
# office up to its first question; each man page renders.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
build=$(cd "$1" && pwd)
scratch=$(mktemp -d /tmp/rix-package-XXXXXX)
trap 'e2e_end; rm -rf "$scratch"' EXIT

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log"; echo "cpack failed"; exit 1; }
deb=$(ls "$scratch"/out/rix_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "no package built"; exit 1; }
dpkg-deb --field "$deb" Depends | grep -q 'libncursesw6' || { echo "the package does not depend on ncursesw"; exit 1; }
root=$scratch/root
dpkg -x "$deb" "$root" || exit 1
bin=$root/usr/bin
export PATH=$bin:/usr/bin:/bin

for program in rix rix-setup rix-office; do
  [ "$(command -v $program)" = "$bin/$program" ] || { echo "$program is not on PATH from the package"; exit 1; }
  version=$($program --version) || { echo "$program --version failed"; exit 1; }
  [[ $version =~ ^$program\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "$program --version says: $version"; exit 1; }
  $program --help | grep -q "usage: $program" || { echo "$program --help says no usage"; exit 1; }
  page=$root/usr/share/man/man1/$program.1
  text=$(MANWIDTH=80 man -l "$page" 2>"$scratch/man.err") || { echo "man -l $page failed"; exit 1; }
  [ -s "$scratch/man.err" ] && { cat "$scratch/man.err"; echo "man -l $page warns"; exit 1; }
  grep -q "^NAME" <<<"$text" && grep -qE "^ +$program +- " <<<"$text" || { echo "$program.1 has no NAME line"; exit 1; }
done
[ -e "$root/usr/share/rix/office/RIX.HLP" ] && [ -e "$root/usr/share/rix/office/CLIENTS.DBS" ] ||
  { echo "the fresh office folder is not installed"; exit 1; }
[ -e "$root/usr/share/rix/office/OFFICE.ID" ] && { echo "the package ships an office identity"; exit 1; }

office=$scratch/office
rix-setup "$office" || { echo "rix-setup failed"; exit 1; }
out=$(rix-office check "$office") || { echo "rix-office check: $out"; exit 1; }
[ "$out" = "The office's files are sound." ] || { echo "rix-office check says: $out"; exit 1; }

# rix from PATH, started elsewhere, on the office by RIX_OFFICE.
e2e_start "$scratch" || exit 1
e2e_keys "export PATH=$bin:/usr/bin:/bin RIX_OFFICE=$office; rix /S; echo END" Enter
e2e_wait 'Skip for now' || exit 1
echo "e2e package: passed"
