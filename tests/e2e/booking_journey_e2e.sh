#!/usr/bin/env bash
# A new user's first bookings on the sample data: an appointment for a
# client found by name with two services, a block, a deleted appointment,
# Esc, quit, start again: the day shows exactly those changes, and the
# sample book's previous copy is the book from before them.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
build=$1
e2e_new_office "$build" || exit 1
office=$E2E_OFFICE
cp "$office/APPTS.SCS" "$office/before.scs"
cp "$office/APPTS.SCH" "$office/real.sch"
e2e_start "$office" || exit 1

row() { e2e_screen | sed -n "$1p"; }
# Time row r of the day (screen row r + 5), columns 3-54, without the
# cursor arrow and trailing blanks.
time_row() { row $(($1 + 5)) | LC_ALL=C.UTF-8 sed 's/^..//; s/║.*$//; s/►/ /; s/ *$//'; }
expect_row() {
  local got
  got=$(time_row "$1")
  [ "$got" = "$2" ] || { echo "row $1: '$got', expected '$2'"; e2e_screen; exit 1; }
}
open_day() {
  e2e_keys "$build/rix /S" Enter
  e2e_wait 'Please enter office information' || exit 1
  e2e_keys Enter
  # The start-up may offer the clients' last/next update: skipped.
  e2e_wait 'Folder.+Appts.+Print.+Special.+Quit|Skip for now' || exit 1
  if e2e_shows 'Skip for now'; then e2e_keys s; fi
  e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' || exit 1
  e2e_keys a Enter
  e2e_wait 'RIX / APPOINTMENTS' || exit 1
  e2e_wait 'Mon\. Aug\. 8, 1988' || exit 1
}
# Esc back to the menu, then Quit / Exit no backup.
leave_and_quit() {
  e2e_esc
  e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' || exit 1
  e2e_keys q e
  e2e_wait "RIX says '" || exit 1
  e2e_keys Enter
  e2e_wait '^e2e\$$' || exit 1
}

open_day
expect_row 2 " 8:30 ▐  BAKER,THOMAS        EST"
expect_row 5 " 9:45 ▐"
expect_row 9 "10:45 ▐"

# F7 on 09:45 with no client chosen: the find-client box.
e2e_keys Down Down Down Down F7
e2e_wait ' Client Name ' || exit 1
e2e_keys i t o Enter
e2e_wait 'Kenji Ito' || exit 1
e2e_keys Enter
e2e_wait 'Enter Service Code #1' || exit 1
e2e_keys e s t Enter
e2e_wait 'Length' || exit 1
# 15 minutes: to 10:00, where the next appointment starts.
e2e_keys 1 5 Space Enter
e2e_wait 'Enter Service Code #2;' || exit 1
e2e_keys l a b Enter
e2e_wait '9:45 ▐ .ITO,KENJI           EST  LAB' || exit 1
e2e_wait 'CLIENT: Kenji Ito' || exit 1

# F6 on 10:45 (row 9): not available for 15 minutes.
e2e_keys Down Down Down Down F6
e2e_wait 'Enter minutes N/A' || exit 1
e2e_keys 1 5 Enter
e2e_wait '10:45   .-NOT AVAILABLE-' || exit 1

# F8 on 08:30 (row 2): BAKER deleted.
e2e_keys Up Up Up Up Up Up Up F8
e2e_wait ' Delete\? ' || exit 1
e2e_keys y
e2e_until e2e_gone 'BAKER,THOMAS' || exit 1
e2e_wait 'Appts: 78 / 2800' || exit 1

leave_and_quit

# Started again: exactly those changes.
open_day
# ABBOTT's 30 minutes end at 08:30, now a free row.
expect_row 2 " 8:30 ▐"
expect_row 3 " 8:45 ▐  CASTILLO,ROSA       EST       N/S"
expect_row 5 " 9:45 ▐  ITO,KENJI           EST  LAB"
expect_row 6 "10:00 ▐  FISCHER,WALTER      CON"
expect_row 9 "10:45    -NOT AVAILABLE-"
expect_row 10 "11:00 ▐  HUGHES,DAVID        PHY  ECG"
e2e_wait 'Appts: 78 / 2800' || exit 1
leave_and_quit

cmp -s "$office/APPTS.BKS" "$office/before.scs" || { echo "APPTS.BKS is not the book from before the changes"; exit 1; }
cmp -s "$office/APPTS.SCH" "$office/real.sch" || { echo "the real book was touched by a sample run"; exit 1; }
[ ! -e "$office/APPTS.BAK" ] || { echo "a sample run made the real book's APPTS.BAK"; exit 1; }
echo "e2e booking journey: passed"
