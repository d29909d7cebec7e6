# Shared set-up of run.sh, test.sh and bench.sh: install what is missing
# (as root, from Debian), then configure and build a tree.
# Source it; it defines functions and changes nothing by itself.

RIX_PACKAGES_BUILD="cmake ninja-build g++ pkg-config libncurses-dev libcrypt-dev libical-dev libhpdf-dev fonts-dejavu-core"
RIX_PACKAGES_TEST="libgtest-dev googletest locales clang libclang-rt-14-dev tmux ncurses-term python3-dbfread python3-dbf libdbd-xbase-perl dbview python3-icalendar python3-vobject khal poppler-utils cups printer-driver-cups-pdf dpkg-dev man-db"
RIX_PACKAGES_BENCH="libbenchmark-dev"
# Only with RIX_WITH_OFFICE=1: LibreOffice Calc for the EXPORT.CSV test (about
# 90 MB to fetch, too much for every run).
RIX_PACKAGES_OFFICE="libreoffice-calc-nogui"

rix_install() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages: ${missing[*]} (run as root, or install them)" >&2
    return 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -q "${missing[@]}" >/dev/null 2>&1 || {
    apt-get update -q >/dev/null 2>&1
    apt-get install -y -q "${missing[@]}"
  }
}

rix_jobs() { nproc 2>/dev/null || echo 2; }

# rix_build DIR [cmake options...] [-- targets...]
rix_build() {
  local dir=$1; shift
  local options=() targets=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
  [ "${1:-}" = "--" ] && shift && targets=("$@")
  cmake -S . -B "$dir" -G Ninja "${options[@]}" >/dev/null
  if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$dir" -j "$(rix_jobs)" --target "${targets[@]}"
  else
    cmake --build "$dir" -j "$(rix_jobs)"
  fi
}
