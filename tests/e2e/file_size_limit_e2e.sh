#!/usr/bin/env bash
# The real program under a file-size limit (ulimit -f) smaller than the
# book: the save fails with the full disk's message instead of ending the
# run; so do Delete old's archive and the folders' re-index, which change
# no file and leave the folders open; Quit says the book is not saved and
# asks, and the run ends with exit code 0; the next start, without the
# limit, has the booking from the journal.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
e2e_sample_office "$1" "Size Limit Office" || exit 1
menu='Folder.+Appts.+Print.+Special.+Quit'
size() { stat -c %s "$office/APPTS.SCH"; }

# LIMIT: ulimit -f blocks of 512 bytes; the exit code lands in rc.
start_rix() {
  E2E_SOCKET=$(mktemp -u /tmp/rix-e2e-XXXXXX.sock)
  rm -f "$office/rc"
  tmux -f /dev/null -S "$E2E_SOCKET" new-session -d -x 80 -y 25 -c "$office" \
    "env -i PATH=/usr/bin:/bin HOME=$office TERM=tmux-256color LANG=C.UTF-8 sh -c 'ulimit -f $1; $build/rix /F; echo \$? > rc'"
  e2e_wait "$menu"
}

before=$(size)
[ "$before" -gt 512 ] || { echo "the sample book is too small for the limit"; exit 1; }
start_rix 1 || { echo "the program did not reach the menu"; exit 1; }
e2e_keys a Enter
e2e_wait 'RIX / APPOINTMENTS' || exit 1
e2e_keys F6 1 5 Enter
e2e_wait 'NOT AVAILABLE' || { echo "no block"; exit 1; }
e2e_esc
e2e_wait 'Appt file write error# +61 \. Press a key' || { echo "no save message"; exit 1; }
e2e_keys Enter
e2e_wait "$menu" || { echo "the run did not go on"; exit 1; }

# Delete old: its archive passes the limit, so nothing is deleted.
files_before=$(cd "$office" && md5sum *.DBF *.NDX APPTS.SCH)
e2e_keys a d
e2e_wait 'ENTER DATE TO DELETE THRU' || exit 1
e2e_keys 123188 Enter
e2e_wait 'Delete\?' || exit 1
e2e_keys y
e2e_wait 'ERROR 61 has occurred' || { echo "Delete old: no message"; exit 1; }
e2e_shows 'FILE: AD123188.DBF' || { echo "Delete old: the archive is not named"; exit 1; }
e2e_keys Enter
e2e_wait "$menu" || { echo "the run did not go on after Delete old"; exit 1; }
# The folders' re-index: the new index passes the limit; the old one stays
# and the folders open on it.
e2e_keys f r
e2e_wait 'FILE: CLIENTS.NDX' || { echo "Re-index: no message"; exit 1; }
e2e_keys Enter
e2e_wait "$menu" || exit 1
e2e_keys f v
e2e_wait ' Client Name ' || { echo "the folders are closed after the re-index"; exit 1; }
e2e_esc
e2e_wait "$menu" || exit 1
[ "$(cd "$office" && md5sum *.DBF *.NDX APPTS.SCH)" = "$files_before" ] || { echo "a record file or the book changed"; exit 1; }
ls "$office" | grep -qE '^AD|\.TMP$|\$$' && { echo "a side file or an archive stayed"; exit 1; }

e2e_keys q e
e2e_wait 'Appt file write error# +61' || exit 1
e2e_keys Enter
e2e_wait 'Book not saved - exit anyway\?' || { echo "Quit did not ask"; exit 1; }
e2e_keys y
e2e_poll 10 test -s "$office/rc" || { echo "no exit code"; exit 1; }
[ "$(cat "$office/rc")" = 0 ] || { echo "exit code $(cat "$office/rc"), not 0"; exit 1; }
[ "$(size)" = "$before" ] || { echo "the book changed under the limit"; exit 1; }
tmux -S "$E2E_SOCKET" kill-server 2>/dev/null
rm -f "$E2E_SOCKET"

start_rix unlimited || { echo "the restart did not reach the menu"; exit 1; }
e2e_keys a Enter
e2e_wait 'NOT AVAILABLE' || { echo "the block is not there after the restart"; exit 1; }
e2e_esc
e2e_wait "$menu" || exit 1
[ "$(size)" = $((before + 23)) ] || { echo "the block did not reach the book ($(size) bytes)"; exit 1; }
echo "e2e file-size limit: passed"
