#!/usr/bin/env bash
# The real program killed (SIGKILL) at random moments while appointments
# and blocks are booked in the day schedule and the schedule is left, which
# saves the book.
# Every next start must load a whole book, in order, that holds every entry
# of the last save seen to complete (the menu back after Esc); APPTS.BAK,
# once there, is whole and in order too.
# KILL_ROUNDS sets the number of rounds (a short run by default).
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
build=$1
rounds=${KILL_ROUNDS:-20}
e2e_new_office "$build" || exit 1
office=$E2E_OFFICE
# A real office with the sample set's providers, calendars, services,
# clients and book, and an office name (no reminder at start).
(cd "$office" && for f in *.DBS; do cp "$f" "${f%.DBS}.DBF"; done &&
  for f in *.NDS; do cp "$f" "${f%.NDS}.NDX"; done && cp APPTS.SCS APPTS.SCH &&
  sed -i '23s/.*/Kill Test Office\r/' RIX.CFG) || exit 1

E2E_SOCKET=$(mktemp -u /tmp/rix-e2e-XXXXXX.sock)
menu='Folder.+Appts.+Print.+Special.+Quit'
start_rix() {
  tmux -f /dev/null -S "$E2E_SOCKET" new-session -d -x 80 -y 25 -c "$office" \
    "exec env -i PATH=/usr/bin:/bin HOME=$office TERM=tmux-256color LANG=C.UTF-8 $build/rix /F"
  rix_pid=$(tmux -S "$E2E_SOCKET" display-message -p '#{pane_pid}')
}
alive() { kill -0 "$rix_pid" 2>/dev/null; }
# Keys may go to a program just killed.
keys() { e2e_keys "$@" 2>/dev/null; }
# Waits for TEXT while the program lives; false when it died or timed out.
wait_alive() {
  local i
  for ((i = 0; i < 100; i++)); do
    alive || return 1
    tmux -S "$E2E_SOCKET" capture-pane -p 2>/dev/null | grep -qE -- "$1" && return 0
    sleep 0.05
  done
  return 1
}

# Whole records, in order (provider, date, time) up to the terminator,
# and (with a second file) holding every record of it.
check_book() {
  /usr/bin/python3 - "$@" <<'PY'
import sys, struct, collections
def records(path):
    data = open(path, 'rb').read()
    if len(data) % 23:
        sys.exit(f"{path}: {len(data)} bytes, not whole records")
    recs = [data[i:i + 23] for i in range(0, len(data), 23)]
    keys = [(r[0], struct.unpack('<H', r[1:3])[0], struct.unpack('<h', r[3:5])[0]) for r in recs if r[0] != 0]
    if keys != sorted(keys):
        sys.exit(f"{path}: records out of order")
    return recs
book = records(sys.argv[1])
if len(sys.argv) > 2:
    missing = collections.Counter(records(sys.argv[2])) - collections.Counter(book)
    if missing:
        sys.exit(f"{sys.argv[1]}: {sum(missing.values())} records of the last completed save are missing")
PY
}

cp "$office/APPTS.SCH" "$office/saved.last"
kills_in_save=0
for ((round = 1; round <= rounds; round++)); do
  start_rix
  wait_alive "$menu" || { echo "round $round: the program did not reach the menu"; e2e_screen; exit 1; }
  check_book "$office/APPTS.SCH" "$office/saved.last" || { echo "round $round"; exit 1; }
  [ -f "$office/APPTS.BAK" ] && { check_book "$office/APPTS.BAK" || { echo "round $round"; exit 1; }; }
  # Half the rounds are killed at any moment, half just after an Esc that
  # saves.
  mode=$((RANDOM % 2))
  if [ $mode = 0 ]; then
    (sleep "$((RANDOM % 3)).$((RANDOM % 1000))"; kill -9 "$rix_pid" 2>/dev/null) &
    killer=$!
  fi
  while alive; do
    keys a Enter
    wait_alive 'RIX / APPOINTMENTS' || break
    # The client for appointments, once a run: Kenji Ito by name.
    if tmux -S "$E2E_SOCKET" capture-pane -p 2>/dev/null | grep -q 'CLIENT:  \*\*NONE\*\*'; then
      keys F4 i t o Enter
      wait_alive 'Kenji Ito' || break
      keys Enter
      wait_alive 'CLIENT: Kenji Ito' || break
    fi
    for ((b = 0; b < 3; b++)); do
      for ((d = RANDOM % 12; d > 0; d--)); do keys Down; done
      # A block, or an appointment without a service (Enter). On a row
      # already booked the group question takes the Enter as No; on a
      # block F7 only beeps and the day screen ignores the Enter.
      if ((RANDOM % 2)); then keys F6 1 5 Enter; else keys F7 Enter; fi
    done
    keys End
    keys Escape
    if [ $mode = 1 ]; then
      sleep "0.$(printf %03d $((RANDOM % 40)))"
      kill -9 "$rix_pid" 2>/dev/null
      ((kills_in_save++))
      break
    fi
    sleep 0.15
    # The menu back after Esc: the save has completed.
    wait_alive "$menu" || break
    cp "$office/APPTS.SCH" "$office/saved.last"
  done
  [ $mode = 0 ] && wait "$killer" 2>/dev/null
  while alive; do sleep 0.02; done
  tmux -S "$E2E_SOCKET" kill-server 2>/dev/null
done
start_rix
wait_alive "$menu" || { echo "the last start did not reach the menu"; exit 1; }
check_book "$office/APPTS.SCH" "$office/saved.last" || exit 1
kill -9 "$rix_pid"
entries=$(( $(stat -c %s "$office/APPTS.SCH") / 23 - 1 ))
appointments=$(/usr/bin/python3 -c "
import sys; d = open(sys.argv[1], 'rb').read()
print(sum(1 for i in range(0, len(d), 23)
          if d[i] and d[i + 18:i + 20] != bytes(2) and int.from_bytes(d[i + 1:i + 3], 'little') >> 9 >= 20))
" "$office/APPTS.SCH")
echo "e2e booking kill: passed, $rounds rounds ($kills_in_save killed just after a saving Esc)," \
  "$entries entries in the book, $appointments of them appointments booked here"
