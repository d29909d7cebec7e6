#!/usr/bin/env bash
# A new office at a 2026 desk. The sample office as set up exports from cron
# without an office name. In a window of 80x24 that cannot grow, RIX asks to
# be made larger and starts once the window has 25 rows. The first F7 of the
# run draws the whole find-client box inside column 80; 75 typed over the
# offered " 30" books 75 minutes; (646)555-0101 is typed into a folder and
# read back by a dBASE reader. "/E" while a run holds the office exports and
# says so, and two "/E" at once leave whole files.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
build=$1
e2e_new_office "$build" || exit 1
office=$E2E_OFFICE
export LC_ALL=C.UTF-8
dbf() { /usr/bin/python3 -c "import dbfread, sys; exec(sys.argv[1])" "$@"; }
records() { dbf "print(len(list(dbfread.DBF(sys.argv[2], encoding='cp437'))))" "$1"; }
cron() { (cd "$office" && env -i PATH=/usr/bin:/bin "$build/rix" "$@" </dev/null >/dev/null 2>>"$office/cron.err"); }

# The sample office as set up: no office name, and still an export.
: >"$office/cron.err"
cron /E /S || { echo "/E on the sample office failed: $(cat "$office/cron.err")"; exit 1; }
grep -qx 'RIX /E: Please enter office information in Special:Configuration' "$office/cron.err" || { echo "no reminder line: $(cat "$office/cron.err")"; exit 1; }
[ "$(records "$office/EXPORT.DBF")" -gt 0 ] || { echo "the sample export is empty"; exit 1; }

# 80x24: the request, then the program once the window has 25 rows.
e2e_start "$office" 24 || exit 1
e2e_keys "$build/rix /S" Enter
e2e_wait 'Please make this terminal at least 80x25 \(it is 80x24\)' || exit 1
tmux -S "$E2E_SOCKET" resize-window -y 25
e2e_wait 'Please enter office information' || exit 1
e2e_keys Enter
e2e_skip_update || exit 1
e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' || exit 1

# The day of 08/08/88 of the first provider; 4:30p is free to 5:45p.
e2e_keys a Enter
e2e_wait 'Mon\. Aug\. 8, 1988' || exit 1
e2e_keys PgDn
e2e_wait '► ?LARSEN,INGRID' || exit 1
for _ in 1 2 3 4 5 6 7; do e2e_keys Down; done
e2e_wait ' 4:30p▐ ►' || exit 1
e2e_keys F7
e2e_wait ' Client Name ' || exit 1
line=$(e2e_screen | sed -n 10p)
case "$line" in
  *'╔════ Client Name ═════╗') ;;
  *) echo "the find-client box is not whole: '$line'"; exit 1 ;;
esac
[ "${#line}" = 80 ] || { echo "the box's right border is not on column 80: '$line'"; exit 1; }
e2e_keys -l fis
e2e_keys Enter
e2e_wait 'Walter Fischer' || exit 1
e2e_keys Enter
e2e_wait 'Enter Service Code' || exit 1
e2e_keys -l con
e2e_keys Enter
e2e_wait 'Length  30' || exit 1
e2e_keys 7 5 Enter
e2e_wait 'Length +75 ' || exit 1
e2e_keys Enter  # no second service
e2e_wait ' 4:30p▐ ►FISCHER,WALTER +CON' || exit 1
e2e_wait ' 5:45p ' || { echo "75 minutes do not end at 5:45p"; exit 1; }
e2e_esc
e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' || exit 1

# Fischer is the client now: his folder, the home phone with area code 646.
e2e_keys f v
e2e_wait 'Client: Walter Fischer' || exit 1
e2e_keys Enter
e2e_wait 'F6=delete   F10=save' || exit 1
e2e_keys Down Down Down Down Down Down Down
e2e_keys -l '6465550101'
e2e_keys Enter F10
e2e_wait 'HOME PHONE: +\(646\)555-0101' || exit 1
e2e_esc
e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' || exit 1
phone=$(dbf "print([r['H_PHONE'] for r in dbfread.DBF(sys.argv[2], encoding='cp437') if r['LASTNAME'].strip().upper() == 'FISCHER'][0])" "$office/CLIENTS.DBS")
[ "$phone" = '(646)555-0101' ] || { echo "the folder holds '$phone'"; exit 1; }

# The run still holds the office: "/E" exports beside it and says so.
: >"$office/cron.err"
cron /E /S || { echo "/E beside the open office failed: $(cat "$office/cron.err")"; exit 1; }
grep -q '^RIX /E: RIX is open in this directory' "$office/cron.err" || { echo "/E did not say the office was open: $(cat "$office/cron.err")"; exit 1; }
length=$(dbf "print([r['LENGTH'] for r in dbfread.DBF(sys.argv[2], encoding='cp437') if r['NAME'].startswith('FISCHER') and r['TIME'] == '1630'][0])" "$office/EXPORT.DBF")
[ "$length" = 75 ] || { echo "the 4:30p booking is $length minutes"; exit 1; }
e2e_shows 'Folder.+Appts.+Print.+Special.+Quit' || { echo "the open run was disturbed"; exit 1; }

# Two at once: the later waits, and the files are one export's, whole.
n=$(records "$office/EXPORT.DBF")
cron /E /S & first=$!
cron /E /S & second=$!
wait "$first" && wait "$second" || { echo "one of two exports failed: $(cat "$office/cron.err")"; exit 1; }
[ "$(records "$office/EXPORT.DBF")" = "$n" ] || { echo "EXPORT.DBF after two exports is not whole"; exit 1; }
[ "$(grep -c '^BEGIN:VEVENT' "$office/EXPORT.ICS")" = "$n" ] || { echo "EXPORT.ICS after two exports is not whole"; exit 1; }

e2e_keys q e
e2e_wait "RIX says '" || exit 1
e2e_keys Enter
e2e_wait '^e2e\$ *$' || exit 1
echo "e2e desk 2026: passed"
