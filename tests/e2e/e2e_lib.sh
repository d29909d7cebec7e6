# Helpers for the end-to-end tests: each test has its own tmux server.
# Usage: source it, then e2e_start WORKDIR; e2e_keys ...; e2e_wait TEXT; e2e_end.
set -uo pipefail

E2E_SOCKET=""
# e2e_start WORKDIR [ROWS]: an 80-column window of ROWS rows (25 unless given).
e2e_start() {
  local workdir=$1 rows=${2:-25}
  E2E_SOCKET=$(mktemp -u /tmp/rix-e2e-XXXXXX.sock)
  tmux -f /dev/null -S "$E2E_SOCKET" new-session -d -x 80 -y "$rows" -c "$workdir" \
    "env -i PATH=/usr/bin:/bin HOME=$workdir HISTFILE=/dev/null TERM=tmux-256color LANG=C.UTF-8 PS1='e2e\$ ' bash --norc --noprofile"
  tmux -S "$E2E_SOCKET" set-option -g default-terminal tmux-256color >/dev/null
  e2e_wait 'e2e\$' || return 1
}
e2e_keys() { tmux -S "$E2E_SOCKET" send-keys "$@"; }
e2e_screen() { tmux -S "$E2E_SOCKET" capture-pane -p; }
# e2e_poll SECONDS COMMAND...: polls until COMMAND succeeds; on a time-out
# it says what it waited for and shows the screen.
e2e_poll() {
  local limit=$1 i
  shift
  for ((i = 0; i < limit * 20; i++)); do
    "$@" && return 0
    sleep 0.05
  done
  echo "timed out waiting for: $*" >&2
  echo "---- screen ----" >&2
  e2e_screen >&2
  return 1
}
e2e_shows() { e2e_screen | grep -qE -- "$1"; }
e2e_gone() { ! e2e_shows "$1"; }
# e2e_wait TEXT [SECONDS]: until TEXT (a grep -E pattern) shows.
e2e_wait() { e2e_poll "${2:-10}" e2e_shows "$1"; }
# e2e_until COMMAND...: for when the text to wait for was already on the
# screen before the key.
e2e_until() { e2e_poll 10 "$@"; }
E2E_OFFICE=""
e2e_end() {
  [ -n "$E2E_SOCKET" ] && tmux -S "$E2E_SOCKET" kill-server 2>/dev/null
  rm -f "$E2E_SOCKET"
  [ -n "$E2E_OFFICE" ] && rm -rf "$E2E_OFFICE"
}
trap e2e_end EXIT

# e2e_new_office BUILD: a fresh office made by rix-setup in E2E_OFFICE.
e2e_new_office() {
  E2E_OFFICE=$(mktemp -d)
  "$1/rix-setup" "$E2E_OFFICE"
}
# e2e_open_office BUILD: a fresh office, with its tmux terminal started in
# it; sets build and office for the script.
e2e_open_office() {
  build=$1
  e2e_new_office "$build" || return 1
  office=$E2E_OFFICE
  e2e_start "$office"
}
# e2e_sample_as_own OFFICE: the office's own files start as a copy of the
# sample set, so a run gets past the missing-reference-data question.
e2e_sample_as_own() {
  local f
  for f in "$1"/*.DBS; do cp "$f" "${f%.DBS}.DBF"; done
  for f in "$1"/*.NDS; do cp "$f" "${f%.NDS}.NDX"; done
  cp "$1/APPTS.SCS" "$1/APPTS.SCH"
}
# e2e_sample_office BUILD [NAME]: a fresh office whose own files are the
# sample set, with NAME as its office name when given; sets build and office.
e2e_sample_office() {
  build=$1
  e2e_new_office "$build" || return 1
  office=$E2E_OFFICE
  e2e_sample_as_own "$office"
  [ -z "${2:-}" ] || sed -i "23s/.*/$2\r/" "$office/RIX.CFG"
}
# Esc followed at once by another key reads as Alt+key, as in any terminal:
# leave the escape delay between them as a person does.
e2e_esc() { e2e_keys Escape; sleep 0.15; }
# The start-up question of the client last/next update: "Skip for now".
e2e_skip_update() {
  e2e_wait 'Skip for now' || return 1
  e2e_keys s
}
# e2e_sample_menu BUILD [SETTINGS]: the program on the sample set, up to
# the menu bar; SETTINGS (for example RIX_LPT1=...) go before the command.
e2e_sample_menu() {
  e2e_keys "${2:-} $1/rix /S" Enter
  e2e_wait 'Please enter office information' || return 1
  e2e_keys Enter
  e2e_skip_update || return 1
  e2e_wait 'Folder.+Appts.+Print.+Special.+Quit'
}
# e2e_box_passes TEXT: waits for a box of a timed wait to come and go, so
# the next keys are not taken by it.
e2e_box_passes() {
  e2e_wait "$1" || return 1
  e2e_until e2e_gone "$1"
}
# e2e_fill_calendars: in Maintenance / Calendar / New record on provider AA,
# this month's calendar of AA and then BB by Fill Standard, back to the
# maintenance bar.
e2e_fill_calendars() {
  local provider
  e2e_wait '\(AA  \)' || return 1
  for provider in AA BB; do
    e2e_keys Enter
    e2e_wait 'F5 = Fill Standard' || return 1
    e2e_keys F5
    e2e_wait 'F10=save record' || return 1
    e2e_keys F10
    e2e_box_passes 'Saving Data' || return 1
    e2e_box_passes 'Already exists' || return 1
    [ "$provider" = AA ] && { e2e_keys End; e2e_wait '\(BB  \)' || return 1; }
  done
  e2e_esc
  e2e_wait 'Calendar.+Provider.+Services.+Exit'
}
# e2e_pick_client LETTERS NAME: in the find-client box, the first letters
# of the last name typed, and Enter on the client shown as NAME.
e2e_pick_client() {
  e2e_wait ' Client Name ' || return 1
  e2e_keys $(echo "$1" | sed 's/./& /g') Enter
  e2e_wait "$2" || return 1
  e2e_keys Enter
}
