#!/usr/bin/env bash
# An office broken the way offices break it, started with the real binary:
# a client index cut to its header, a copy left by an interrupted re-shape,
# a book cut inside a record and a settings file with CR line ends. The run
# reaches the menu with the index rebuilt, the left-over copy gone and the
# cut book said once; no file is deleted by hand, and the next start goes through too.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
e2e_sample_office "$1" || exit 1
head -c 512 "$office/CLIENTS.NDS" > "$office/CLIENTS.NDX"
cp "$office/CLIENTS.DBF" "$office/CLIENEW.DBF"
size=$(stat -c %s "$office/APPTS.SCH")
truncate -s $((size - 5)) "$office/APPTS.SCH"
sed -i 's/\r$//' "$office/RIX.CFG" && tr '\n' '\r' < "$office/RIX.CFG" > "$office/RIX.CR" && mv "$office/RIX.CR" "$office/RIX.CFG"
clients=$(md5sum < "$office/CLIENTS.DBF")

# The start as far as the menu bar: date, reminder, the cut book's box,
# no update; then Quit / Exit no backup.
run_to_menu_and_quit() {
  e2e_keys "$build/rix; echo END" Enter
  e2e_wait 'Correct\?' || return 1
  e2e_keys Enter
  e2e_wait 'Please enter office information' || return 1
  e2e_keys Enter
  e2e_wait 'APPTS\.SCH ends in a partial record' || return 1
  e2e_keys Enter
  e2e_skip_update || return 1
  e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' 15 || return 1
  e2e_keys q
  e2e_wait 'Exit no backup' || return 1
  e2e_keys e
  e2e_wait "RIX says '" || return 1
  e2e_keys Enter
  e2e_wait '^END' || return 1
}
e2e_start "$office" || exit 1
run_to_menu_and_quit || exit 1

[ "$(stat -c %s "$office/CLIENTS.NDX")" -gt 512 ] || { echo "client index not rebuilt"; exit 1; }
[ "$(md5sum < "$office/CLIENTS.DBF")" = "$clients" ] || { echo "client file changed"; exit 1; }
[ ! -e "$office/CLIENEW.DBF" ] || { echo "the left-over copy of the re-shape stayed"; exit 1; }

# The next start goes through as well; the book is still cut (nothing was
# saved), so the run says so again.
e2e_keys clear Enter
run_to_menu_and_quit || exit 1
echo "e2e recovery: passed"
