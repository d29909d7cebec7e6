#!/usr/bin/env bash
# A client's appointment slip through the system's print spooler: when
# lpstat shows a print queue, RIX_LPT1='|lp -d QUEUE' and the job is looked
# for in the queue; without one, the same job goes to '|cat > file'. The
# test says which it did.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
build=$1
e2e_new_office "$build" || exit 1
office=$E2E_OFFICE

queue=""
why="lpstat is not installed"
if command -v lpstat >/dev/null 2>&1; then
  queue=$(lpstat -a 2>/dev/null | awk 'NR == 1 { print $1 }')
  why="lpstat -a lists no print queue"
fi
if [ -n "$queue" ]; then
  destination="|lp -d $queue -t RIX-e2e-slip"
  before=$(lpstat -W all -o "$queue" 2>/dev/null | wc -l)
else
  destination="|cat > $office/SPOOLED.TXT"
fi

e2e_start "$office" || exit 1
e2e_sample_menu "$build" "RIX_LPT1='$destination'" || exit 1
# Print / Client appt slip: no client is chosen, so the find-client box
# opens; an empty name finds the first client.
e2e_keys p c
e2e_wait 'Client Name' || exit 1
e2e_keys Enter
e2e_wait 'ENTER=accept' || exit 1
e2e_keys Enter
e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' || exit 1
e2e_gone 'Printer not ready' || exit 1

if [ -n "$queue" ]; then
  e2e_until [ "$(lpstat -W all -o "$queue" 2>/dev/null | wc -l)" -gt "$before" ] ||
    { echo "no new job in print queue $queue"; exit 1; }
  echo "printed one slip to print queue $queue (lp -d $queue), job found with lpstat"
else
  e2e_until test -s "$office/SPOOLED.TXT" || exit 1
  grep -q 'APPOINTMENT SCHEDULE' "$office/SPOOLED.TXT" || { echo "the slip did not arrive"; exit 1; }
  grep -q 'I\.D\.# ' "$office/SPOOLED.TXT" || { echo "the slip has no client"; exit 1; }
  echo "no spooler to print to ($why): printed one slip through '|cat > file' instead"
fi
e2e_keys q e
e2e_wait "RIX says '" || exit 1
e2e_keys Enter
e2e_wait '^e2e\$$' || exit 1
echo "e2e print spooler: passed"
