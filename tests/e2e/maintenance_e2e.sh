#!/usr/bin/env bash
# A new office set up from nothing, as a new user does it: the first start
# without reference data goes to Maintenance, two providers with their
# schedules, three services and this month's calendars by Fill Standard are
# made there, and the day screen then shows each provider's working hours.
# After a restart everything is still there.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
e2e_open_office "$1" || exit 1

# The working date: the first Wednesday of this month, so Fill Standard
# makes it a working day.
first_dow=$(date -d "$(date +%Y-%m-01)" +%w)
day=$((1 + (3 - first_dow + 7) % 7))
workdate=$(date -d "$(date +%Y-%m-)$(printf %02d $day)" +%m%d%y)

# Answers the date question with the working date.
give_date() {
  e2e_wait 'Correct\?' || return 1
  e2e_keys n
  e2e_wait '/../' || return 1
  e2e_keys -l "$workdate"
  e2e_keys Enter
  e2e_wait "Today's date: ${workdate:0:2}/${workdate:2:2}/${workdate:4:2}" || return 1
  e2e_keys Enter
}
# A new provider typed into the form: code, name, then schedule 1.
new_provider() {
  e2e_keys -l "$1"
  e2e_keys Enter
  e2e_keys -l "$2"
  e2e_keys Enter Enter Enter
  local t
  for t in "$3" "$4" "$5"; do
    e2e_keys -l "$t"
    e2e_keys Enter
  done
  e2e_keys -l "$6"
  e2e_keys F10
  e2e_box_passes 'Saving Data'
}
new_service() {
  local f
  for f in "$1" "$2" "$3"; do
    e2e_keys -l "$f"
    e2e_keys Enter
  done
  e2e_keys -l "$4"
  e2e_keys F10
  e2e_box_passes 'Saving Data'
}
# The day screen of the provider on view shows working-hours marks.
# (the mark is in column 9, after the row's time)
marks_shown() { e2e_screen | sed -n '6,22p' | grep -qE '^. [ 0-9][0-9]:[0-9]{2}[ p]▐'; }

e2e_keys "$build/rix" Enter
give_date || exit 1
e2e_wait 'Please enter office information' || exit 1
e2e_keys Enter
e2e_wait 'No PROVIDER - go to Maintenance\? \(F1 for Help\)' 15 || exit 1
e2e_keys Enter
e2e_wait 'RIX / MAINTENANCE' || exit 1
e2e_wait 'Calendar.+Provider.+Services.+Exit' || exit 1

# Providers.
e2e_keys p
e2e_wait 'Remove deleted' || exit 1
e2e_keys n
e2e_wait 'Enter noon as 12:00p' || exit 1
new_provider AA 'Dr. Able' 0800a 1200p 0100p 0500p || exit 1
new_provider BB 'Dr. Baker' 0900a '' '' 0400p || exit 1
e2e_esc
e2e_wait 'Calendar.+Provider.+Services.+Exit' || exit 1

# Services.
e2e_keys s
e2e_wait 'Remove deleted' || exit 1
e2e_keys n
e2e_wait 'SERVICE CODE:' || exit 1
new_service EX Exam 30 90801 || exit 1
new_service CO Consult 60 90802 || exit 1
new_service FU 'Follow-up' 15 90803 || exit 1
e2e_esc
e2e_wait 'Calendar.+Provider.+Services.+Exit' || exit 1

# This month's calendar of each provider by Fill Standard.
e2e_keys c
e2e_wait 'View-edit-delete' || exit 1
e2e_keys n
e2e_wait 'MAINTENANCE / NEW RECORD / CALENDAR.DBF' || exit 1
e2e_fill_calendars || exit 1
e2e_keys e
e2e_wait 'Exit to DOS' || exit 1
e2e_keys m

# The tables load, the menu comes, and the day screen shows the hours.
open_day() {
  e2e_poll 15 bash -c "tmux -S '$E2E_SOCKET' capture-pane -p | grep -qE 'Skip for now|Folder.+Appts.+Print.+Special.+Quit'" || return 1
  if e2e_shows 'Skip for now'; then e2e_keys s; fi
  e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' || return 1
  e2e_keys a Enter
  e2e_wait 'RIX / APPOINTMENTS' || return 1
  e2e_wait 'Dr\. Able' || return 1
  e2e_until marks_shown || return 1
  e2e_keys Right
  e2e_wait 'Dr\. Baker' || return 1
  e2e_until marks_shown || return 1
  e2e_esc
  e2e_wait 'Folder.+Appts.+Print.+Special.+Quit'
}
open_day || exit 1
e2e_keys q e
e2e_wait "RIX says '" || exit 1
e2e_keys Enter
e2e_wait '^e2e\$$' || exit 1
[ -f "$office/PROVIDER.DBF" ] && [ -f "$office/CALENDAR.NDX" ] && [ -f "$office/SERVICES.DBF" ] || { echo "files missing"; ls "$office"; exit 1; }

# After a restart: straight to the menu, the same hours.
e2e_keys "$build/rix" Enter
give_date || exit 1
e2e_wait 'Please enter office information' || exit 1
e2e_keys Enter
open_day || exit 1
e2e_keys q e
e2e_wait "RIX says '" || exit 1
e2e_keys Enter
e2e_wait '^e2e\$$' || exit 1
echo "e2e maintenance: passed"
