#!/usr/bin/env bash
# A new user clears out the old appointments: Appts / Delete old up to a
# date with a dBASE archive, then Quit / Backup and exit to a folder set as
# drive A:, whose backup equals APPTS.SCH. Then the unattended export "/E":
# it ends at once with EXPORT.DBF and EXPORT.ICS, also in an office without
# an office name (the reminder goes to the error stream), and an office that
# would ask a question is refused with the reason on the error stream.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
e2e_sample_office "$1" || exit 1
mkdir "$office/floppy"
peer() { /usr/bin/python3 -c "import dbfread, sys; print(len(list(dbfread.DBF(sys.argv[1], encoding='cp437'))))" "$1"; }

# Unattended as from cron (no terminal, no TERM): the office as set up has
# no office name yet; the reminder is one line and the export is written.
cron() { (cd "$office" && env -i PATH=/usr/bin:/bin "$build/rix" "$@" </dev/null >/dev/null 2>"$office/cron.err"); }
cron /E; rc=$?
[ "$rc" = 0 ] && grep -qx 'RIX /E: Please enter office information in Special:Configuration' "$office/cron.err" || { echo "/E without an office name ($rc): $(cat "$office/cron.err")"; exit 1; }
[ -e "$office/EXPORT.DBF" ] && [ -e "$office/EXPORT.ICS" ] || { echo "/E without an office name wrote no export"; exit 1; }
rm "$office/EXPORT.DBF" "$office/EXPORT.ICS"

# The office as a user sets it up: its name, a dBASE archive, backups to A:.
sed -i -e '2s/.*/A:\r/' -e '19s/.*/D\r/' -e '23s/.*/Harbor Street Clinic\r/' "$office/RIX.CFG"
# From cron the sample book's days (08/08/88, 08/09/88) are exported.
cron /E /S || { echo "/E from cron failed: $(cat "$office/cron.err")"; exit 1; }
cron_records=$(peer "$office/EXPORT.DBF")
[ "$cron_records" -gt 0 ] && grep -q '^BEGIN:VEVENT' "$office/EXPORT.ICS" || { echo "/E from cron exported nothing"; exit 1; }
# A password nobody is there to type ends the run; it never hangs.
cp "$office/RIX.CFG" "$office/RIX.KEEP"
sed -i '22s/.*/secret\r/' "$office/RIX.CFG"
rm "$office/EXPORT.DBF" "$office/EXPORT.ICS"
timeout 10 bash -c "$(declare -f cron); office='$office' build='$build'; cron /E /S"; rc=$?
[ "$rc" = 3 ] && grep -q 'needs someone at the keyboard' "$office/cron.err" || { echo "password not refused ($rc)"; exit 1; }
[ ! -e "$office/EXPORT.DBF" ] || { echo "an export without the password"; exit 1; }
mv "$office/RIX.KEEP" "$office/RIX.CFG"

e2e_start "$office" || exit 1
# Refused in a terminal, the reason is still there once the screen is gone.
mv "$office/SERVICES.DBF" "$office/SERVICES.KEEP"
e2e_keys "$build/rix /E; echo \"exit=\$?\"" Enter
e2e_wait '^exit=3' 15 || exit 1
e2e_wait '^RIX /E: SERVICES.DBF is missing' 2 || { echo "the refusal's reason is not on the terminal"; exit 1; }
mv "$office/SERVICES.KEEP" "$office/SERVICES.DBF"
e2e_keys clear Enter
# In a terminal the same.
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
