#!/usr/bin/env bash
# The journal in the real program: a block booked, deleted by mistake and
# brought back with Ctrl+Z; then the program is killed (SIGKILL) and its
# terminal closed before any save. The next start shows the block, and
# APPTS.LOG has the three lines.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
e2e_sample_office "$1" "Journal Test Office" || exit 1
menu='Folder.+Appts.+Print.+Special.+Quit'

start_rix() {
  E2E_SOCKET=$(mktemp -u /tmp/rix-e2e-XXXXXX.sock)
  tmux -f /dev/null -S "$E2E_SOCKET" new-session -d -x 80 -y 25 -c "$office" \
    "exec env -i PATH=/usr/bin:/bin HOME=$office TERM=tmux-256color LANG=C.UTF-8 $build/rix /F"
  e2e_wait "$menu" || return 1
  rix_pid=$(tmux -S "$E2E_SOCKET" display-message -p '#{pane_pid}')
}
ended() { ! kill -0 "$rix_pid" 2>/dev/null; }

book=$(cat "$office/APPTS.SCH" | md5sum)
start_rix || { echo "the program did not reach the menu"; exit 1; }
e2e_keys a Enter
e2e_wait 'RIX / APPOINTMENTS' || exit 1
e2e_keys F6 1 5 Enter
e2e_wait 'NOT AVAILABLE' || { echo "no block"; exit 1; }
e2e_keys F8
e2e_wait 'Delete\?' || { echo "no delete question"; exit 1; }
e2e_keys y
e2e_poll 10 e2e_gone 'NOT AVAILABLE' || { echo "the block was not deleted"; exit 1; }
e2e_keys C-z
e2e_wait 'Undone: delete' || { echo "no undo message"; e2e_screen; exit 1; }
e2e_wait 'NOT AVAILABLE' || { echo "the block is not back"; exit 1; }
[ "$(md5sum < "$office/APPTS.SCH")" = "$book" ] || { echo "the book was saved before the kill"; exit 1; }
kill -KILL "$rix_pid"
tmux -S "$E2E_SOCKET" kill-server 2>/dev/null
rm -f "$E2E_SOCKET"
e2e_poll 10 ended || { echo "the program did not end"; exit 1; }

start_rix || { echo "the restart did not reach the menu"; exit 1; }
e2e_keys a Enter
e2e_wait 'NOT AVAILABLE' || { echo "the block is not on the day screen after the restart"; e2e_screen; exit 1; }
lines=$(grep -cE '  (block|delete|undo delete) ' "$office/APPTS.LOG")
[ "$lines" = 3 ] || { echo "APPTS.LOG has $lines of the three lines:"; cat "$office/APPTS.LOG"; exit 1; }
grep -qE '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}  undo delete      in +[A-Z0-9]+ .*NOT AVAILABLE' \
  "$office/APPTS.LOG" || { echo "the undo line is not as expected:"; cat "$office/APPTS.LOG"; exit 1; }
e2e_esc
e2e_wait "$menu" || exit 1
echo "e2e undo and journal: passed"
