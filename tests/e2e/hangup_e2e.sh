#!/usr/bin/env bash
# A booking not saved yet survives the end of the program by a signal: once
# by kill -HUP (exit code 129), once by closing the terminal itself (the
# tmux server goes away). Each next start finds the booking in the book.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
e2e_sample_office "$1" "Hang-up Test Office" || exit 1
menu='Folder.+Appts.+Print.+Special.+Quit'

# The program under a shell that notes its exit code in the office.
start_rix() {
  E2E_SOCKET=$(mktemp -u /tmp/rix-e2e-XXXXXX.sock)
  rm -f "$office/rc"
  tmux -f /dev/null -S "$E2E_SOCKET" new-session -d -x 80 -y 25 -c "$office" \
    "env -i PATH=/usr/bin:/bin HOME=$office TERM=tmux-256color LANG=C.UTF-8 sh -c '$build/rix /F; echo \$? > rc'"
  e2e_wait "$menu" || return 1
  rix_pid=$(pgrep -P "$(tmux -S "$E2E_SOCKET" display-message -p '#{pane_pid}')")
  [ -n "$rix_pid" ]
}
# A 15-minute block on the row DOWNS below the first one, left unsaved.
book_block() {
  local d
  e2e_keys a Enter
  e2e_wait 'RIX / APPOINTMENTS' || return 1
  for ((d = 0; d < $1; d++)); do e2e_keys Down; done
  e2e_keys F6 1 5 Enter
  e2e_wait 'NOT AVAILABLE' || return 1
}
size() { stat -c %s "$office/APPTS.SCH"; }
ended() { ! kill -0 "$rix_pid" 2>/dev/null; }

before=$(size)
start_rix || { echo "the program did not reach the menu"; exit 1; }
book_block 0 || exit 1
[ "$(size)" = "$before" ] || { echo "the booking was saved before the signal"; exit 1; }
kill -HUP "$rix_pid"
e2e_poll 10 ended || { echo "the program did not end on SIGHUP"; exit 1; }
e2e_poll 10 test -s "$office/rc" || { echo "no exit code"; exit 1; }
[ "$(cat "$office/rc")" = 129 ] || { echo "exit code $(cat "$office/rc"), not 129"; exit 1; }
[ "$(size)" = $((before + 23)) ] || { echo "the booking is not in the book ($(size) bytes)"; exit 1; }
tmux -S "$E2E_SOCKET" kill-server 2>/dev/null
rm -f "$E2E_SOCKET"

# The lock is free and the block is there.
start_rix || { echo "the restart did not reach the menu"; exit 1; }
e2e_keys a Enter
e2e_wait 'NOT AVAILABLE' || { echo "the block is not on the day screen after the restart"; exit 1; }
# A second block, then the terminal itself goes away.
e2e_keys Escape
sleep 0.2
e2e_wait "$menu" || exit 1
before=$(size)
book_block 3 || exit 1
tmux -S "$E2E_SOCKET" kill-server 2>/dev/null
rm -f "$E2E_SOCKET"
e2e_poll 10 ended || { echo "the program did not end when its terminal went away"; exit 1; }
[ "$(size)" = $((before + 23)) ] || { echo "the second booking is not in the book ($(size) bytes)"; exit 1; }
start_rix || { echo "the last start did not reach the menu"; exit 1; }
kill -TERM "$rix_pid"
e2e_poll 10 ended || { echo "the program did not end on SIGTERM"; exit 1; }
e2e_poll 10 test -s "$office/rc" || exit 1
[ "$(cat "$office/rc")" = 143 ] || { echo "exit code $(cat "$office/rc") on SIGTERM, not 143"; exit 1; }
echo "e2e hang-up: passed"
