#!/usr/bin/env bash
# A new user clears out the old appointments: Appts / Delete old up to a
# date with a dBASE archive, then Quit / Backup and exit to a folder set as
# drive A:, whose backup equals APPTS.SCH. Then the unattended export "/E":
# it ends at once with EXPORT.DBF and EXPORT.ICS, and an office without an
# office name is refused with the reason on the error stream.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
build=$1
e2e_new_office "$build" || exit 1
office=$E2E_OFFICE
for f in "$office"/*.DBS; do cp "$f" "${f%.DBS}.DBF"; done
for f in "$office"/*.NDS; do cp "$f" "${f%.NDS}.NDX"; done
cp "$office/APPTS.SCS" "$office/APPTS.SCH"
mkdir "$office/floppy"
peer() { /usr/bin/python3 -c "import dbfread, sys; print(len(list(dbfread.DBF(sys.argv[1], encoding='cp437'))))" "$1"; }

# Unattended, an office that would ask for its name first writes nothing.
out=$(cd "$office" && "$build/rix" /E 2>&1 >/dev/null </dev/null); rc=$?
[ "$rc" = 3 ] && echo "$out" | grep -q 'RIX /E: no office name is set' || { echo "/E not refused ($rc): $out"; exit 1; }
[ ! -e "$office/EXPORT.DBF" ] || { echo "a refused /E wrote EXPORT.DBF"; exit 1; }

# The office as a user sets it up: its name, a dBASE archive, backups to A:.
sed -i -e '2s/.*/A:\r/' -e '19s/.*/D\r/' -e '23s/.*/Harbor Street Clinic\r/' "$office/RIX.CFG"

e2e_start "$office" || exit 1
# The sample book's days are 08/08/88 and 08/09/88: "/E /S" exports them.
e2e_keys "$build/rix /E /S; echo \"exit=\$?\"" Enter
e2e_wait '^exit=0' 15 || exit 1
[ -s "$office/EXPORT.DBF" ] && [ -s "$office/EXPORT.ICS" ] || { echo "no export written"; exit 1; }
n=$(peer "$office/EXPORT.DBF")
[ "$n" -gt 0 ] || { echo "EXPORT.DBF holds no appointment"; exit 1; }
events=$(grep -c '^BEGIN:VEVENT' "$office/EXPORT.ICS")
[ "$events" = "$n" ] || { echo "EXPORT.ICS has $events events for $n records"; exit 1; }
e2e_keys clear Enter

e2e_keys "RIX_DRIVE_A=$office/floppy $build/rix" Enter
e2e_wait 'Correct\?' || exit 1
e2e_keys Enter
e2e_wait 'All clients' || exit 1
e2e_keys Enter  # the update of every client's last and next appointment
e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' 15 || exit 1
e2e_keys a
e2e_wait 'Delete old' || exit 1
e2e_keys d
e2e_wait 'ENTER DATE TO DELETE THRU:' || exit 1
e2e_keys 0 8 0 9 8 8 Enter
e2e_wait 'Delete\?' || exit 1
e2e_keys Down Enter
e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' 15 || exit 1
[ -s "$office/AD080988.DBF" ] || { echo "no archive AD080988.DBF"; ls "$office"; exit 1; }
archived=$(peer "$office/AD080988.DBF")
[ "$archived" -gt 0 ] || { echo "the archive holds nothing"; exit 1; }

e2e_keys q
e2e_wait 'Backup and exit' || exit 1
e2e_keys b
e2e_wait 'Put disk in A:' || exit 1
e2e_keys Enter
e2e_wait "RIX says '" 15 || exit 1
e2e_keys Enter
e2e_wait '^e2e\$ *$' || exit 1
backup="$office/floppy/APPT$(date +%m%d).SCH"
cmp -s "$backup" "$office/APPTS.SCH" || { echo "backup differs from APPTS.SCH"; ls -l "$office/floppy"; exit 1; }
[ "$(stat -c %s "$office/APPTS.SCH")" -lt "$(stat -c %s "$office/APPTS.SCS")" ] || { echo "nothing was deleted"; exit 1; }
echo "e2e archive: passed ($n exported, $archived archived)"
