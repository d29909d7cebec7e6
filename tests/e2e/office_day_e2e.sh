#!/usr/bin/env bash
# A small office's whole first day in one run: a new office goes to
# Maintenance for two providers, services and calendars; the office name is
# set in Special / Configuration; two client folders; in the day screen an
# appointment with services, a group, a block, the overview, a slip from
# F10, the find, and one appointment yesterday; a printed schedule; the
# last/next update; Delete old into a dBASE archive; the export; Backup and
# exit to drive A:. After a restart the day is still there.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
build=$1
e2e_new_office "$build" || exit 1
office=$E2E_OFFICE
mkdir "$office/floppy"
e2e_start "$office" || exit 1
rix="RIX_LPT1=$office/LPT1.PRN RIX_DRIVE_A=$office/floppy $build/rix"

# The working date: the second Wednesday of this month, a working day by
# Fill Standard whose Tuesday lies in the same month.
second=$(date -d "$(date +%Y-%m-08)" +%w)
day=$((8 + (3 - second + 7) % 7))
workday=$(date -d "$(date +%Y-%m-)$(printf %02d $day)" +%Y-%m-%d)
today=$(date -d "$workday" +%m/%d/%y)
yesterday=$(date -d "$workday -1 day" +%m/%d/%y)
fail() { echo "office day: $*"; exit 1; }
dbf() { /usr/bin/python3 -c "import dbfread, sys; [print('|'.join(str(v).strip() for v in r.values())) for r in dbfread.DBF(sys.argv[1], encoding='cp437')]" "$1"; }

give_date() {
  e2e_wait 'Correct\?' || return 1
  e2e_keys n
  e2e_wait '/../' || return 1
  e2e_keys -l "${today//\//}"
  e2e_keys Enter
  e2e_wait "Today's date: $today" || return 1
  e2e_keys Enter
}
# Each field typed and accepted; the last one saved with F10.
form() {
  local f
  for f in "${@:1:$#-1}"; do
    e2e_keys -l "$f"
    e2e_keys Enter
  done
  e2e_keys -l "${!#}"
  e2e_keys F10
}
menu='Folder.+Appts.+Print.+Special.+Quit'
day_panel='ACTIVE FUNCTION KEYS'

e2e_keys "$rix" Enter
give_date || exit 1
e2e_wait 'Please enter office information' || exit 1
e2e_keys Enter
e2e_wait 'No PROVIDER - go to Maintenance\?' 15 || exit 1
e2e_keys F1
e2e_wait 'HELP for SETUP' || exit 1
e2e_esc
e2e_until e2e_gone 'HELP for' || exit 1
e2e_keys Enter
e2e_wait 'Calendar.+Provider.+Services.+Exit' || exit 1

# Maintenance: providers (code, name, phone, speciality, schedule 1),
# services, this month's calendars.
e2e_keys p
e2e_wait 'Remove deleted' || exit 1
e2e_keys n
e2e_wait 'Enter noon as 12:00p' || exit 1
form AA 'Dr. Able' '' '' 0800a 1200p 0100p 0500p && e2e_box_passes 'Saving Data' || exit 1
form BB 'Dr. Baker' '' '' 0900a '' '' 0400p && e2e_box_passes 'Saving Data' || exit 1
e2e_esc
e2e_wait 'Calendar.+Provider.+Services.+Exit' || exit 1
e2e_keys s
e2e_wait 'Remove deleted' || exit 1
e2e_keys n
e2e_wait 'SERVICE CODE:' || exit 1
form EX Exam 30 90801 && e2e_box_passes 'Saving Data' || exit 1
form CO Consult 60 90802 && e2e_box_passes 'Saving Data' || exit 1
e2e_esc
e2e_wait 'Calendar.+Provider.+Services.+Exit' || exit 1
e2e_keys c
e2e_wait 'View-edit-delete' || exit 1
e2e_keys n
e2e_fill_calendars || exit 1
e2e_keys e
e2e_wait 'Exit to DOS' || exit 1
e2e_keys m
e2e_skip_update || exit 1
e2e_wait "$menu" 15 || exit 1

# The office's name and address.
e2e_keys s c
e2e_wait 'EDIT CONFIGURATION' || exit 1
e2e_keys PgDn
e2e_wait 'Office name' || exit 1
e2e_keys Down
form 'Harbor Street Clinic' '12 Harbor St' 'Portland, ME 04101'
e2e_wait "$menu" || exit 1
grep -q '^Harbor Street Clinic' "$office/RIX.CFG" || fail "office name not saved"

# Two client folders; the last one added is the current client.
e2e_keys f n
e2e_wait 'RIX / FOLDER / NEW RECORD' || exit 1
form 1001 Smith John
form 1002 Jones Mary
clients_saved() { [ "$(dbf "$office/CLIENTS.DBF" | cut -d'|' -f2 | tr '\n' ' ')" = "Smith Jones " ]; }
e2e_until clients_saved || fail "folders: $(dbf "$office/CLIENTS.DBF")"
e2e_esc
e2e_wait "$menu" || exit 1

# The day: rows from 08:00 in 15 minutes, row 5 is 09:00.
e2e_keys a s
e2e_wait 'CLIENT: Mary Jones' || exit 1
e2e_keys Down Down Down Down F7
e2e_wait 'Enter Service Code #1' || exit 1
e2e_keys -l ex
e2e_keys Enter
e2e_wait 'Length  30' || exit 1
e2e_keys Enter
e2e_wait 'Enter Service Code #2;' || exit 1
e2e_keys -l co
e2e_keys Enter
e2e_wait ' 9:00 ▐ ►JONES,MARY +EX   CO' || exit 1
# A group: the picker offers the row's client; the name typed over it.
e2e_keys F4
e2e_wait 'Client Name' || exit 1
e2e_keys -l smith
e2e_keys Enter
e2e_wait 'ID# 1001' || exit 1
e2e_keys Enter
e2e_wait 'CLIENT: John Smith' || exit 1
e2e_keys F7
e2e_wait 'Add as Group Appt\?' || exit 1
e2e_keys y
e2e_wait ' 9:00 ▐ ►SMITH,JOHN +EX   CO' || exit 1
e2e_wait '^█ +▐  JONES,MARY' || exit 1
# A block of 30 minutes at 10:30 (row 11); the whole page is drawn again.
e2e_keys Down Down Down Down Down Down F6
e2e_wait 'Enter minutes N/A' || exit 1
e2e_keys -l 30
e2e_keys Enter
e2e_wait '10:30   ►-NOT AVAILABLE-' || exit 1
e2e_shows ' 9:00 ▐  SMITH,JOHN' && e2e_shows '▐  JONES,MARY' || fail "the group is gone after the block"
e2e_keys F2
e2e_wait 'OVERVIEW for' || exit 1
e2e_esc
e2e_wait "$day_panel" || exit 1
# Smith's slip from F10.
e2e_keys F10
e2e_wait 'CLIENT APPTS' || exit 1
e2e_keys p
e2e_wait 'Client Name' || exit 1
e2e_keys Enter
e2e_wait 'ID# 1001' || exit 1
e2e_keys Enter
e2e_wait "$day_panel" || exit 1
e2e_until grep -q 'I.D.# 1001' "$office/LPT1.PRN" || exit 1
e2e_keys F5
e2e_wait '^█  9:00 ▐ ►SMITH,JOHN' || exit 1
# Yesterday, an appointment without services, for Delete old.
e2e_keys Home
e2e_wait "$(date -d "$workday -1 day" +%b)\. $(date -d "$workday -1 day" +%-d)," || exit 1
e2e_keys F7
e2e_wait 'Enter Service Code #1' || exit 1
e2e_keys Enter
e2e_wait '►SMITH,JOHN' || exit 1
e2e_esc
e2e_wait "$menu" || exit 1

e2e_keys p o
e2e_wait 'ENTER DATE TO LIST:' || exit 1
e2e_keys -l "${today//\//}"
e2e_keys Enter
e2e_wait 'ENTER CODE FOR' || exit 1
e2e_keys -l aa
e2e_keys Enter
e2e_wait "$menu" || exit 1
e2e_until grep -q 'SCHEDULE FOR Dr. Able' "$office/LPT1.PRN" || exit 1
grep -q '^ *10:30 *-not available-' "$office/LPT1.PRN" || fail "the schedule misses the block"

e2e_keys s u
e2e_wait 'Selected client' || exit 1
e2e_keys a
e2e_wait "$menu" || exit 1
dates=$(dbf "$office/CLIENTS.DBF" | awk -F'|' '$1 == "1001" {print $11 " " $12}')
[ "$dates" = "$(date -d "$workday -1 day" +%F) $workday" ] || fail "last/next of 1001: $dates"

e2e_keys a d
e2e_wait 'ENTER DATE TO DELETE THRU:' || exit 1
e2e_keys -l "${yesterday//\//}"
e2e_keys Enter
e2e_wait 'Delete\?' || exit 1
e2e_keys Down Enter
e2e_wait "$menu" 15 || exit 1
archive="$office/AD${yesterday//\//}.DBF"
[ "$(dbf "$archive" | cut -d'|' -f1,5)" = "AA|SMITH,JOHN" ] || fail "archive: $(dbf "$archive")"

e2e_keys a e
e2e_wait 'Export\?' || exit 1
e2e_keys Down Enter
e2e_wait "$menu" 15 || exit 1
exported=$(dbf "$office/EXPORT.DBF" | cut -d'|' -f5,6,8,11 | sort)
[ "$exported" = $'JONES,MARY|EX|CO|Harbor Street C\nSMITH,JOHN|EX|CO|Harbor Street C' ] || fail "export: $exported"

e2e_keys q b
e2e_wait 'Put disk in A:' || exit 1
e2e_keys Enter
e2e_wait "RIX says '" 15 || exit 1
e2e_keys Enter
e2e_wait '^e2e\$ *$' || exit 1
cmp -s "$office/floppy/APPT$(date -d "$workday" +%m%d).SCH" "$office/APPTS.SCH" || fail "no backup of APPTS.SCH on A:"

# The next morning's start: everything is there.
e2e_keys "$rix" Enter
give_date || exit 1
e2e_skip_update || exit 1
e2e_wait "$menu" 15 || exit 1
e2e_keys a s
e2e_wait 'RIX / APPOINTMENTS' || exit 1
e2e_wait ' 9:00 ▐  SMITH,JOHN' || exit 1
e2e_shows '▐  JONES,MARY' && e2e_shows '10:30    -NOT AVAILABLE-' || fail "the day after a restart: $(e2e_screen)"
e2e_esc
e2e_wait "$menu" || exit 1
e2e_keys q e
e2e_wait "RIX says '" || exit 1
e2e_keys Enter
e2e_wait '^e2e\$ *$' || exit 1
echo "e2e office day: passed"
