#!/usr/bin/env bash
# A program update by a disk's UPDATE.BAT, the program killed (SIGKILL)
# while the script runs: the script goes on, the next start waits for it,
# runs the same script again from the disk and says so once; the office
# then holds the release's help text with a matching index, and no intent.
# A later start says nothing of it.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
e2e_sample_office "$1" "Release Test Office" || exit 1
menu='Folder.+Appts.+Print.+Special.+Quit'
disk=$(mktemp -d)
trap 'e2e_end; rm -rf "$disk"' EXIT
{ printf '  New in this release: more help.\r\n'; cat "$office/RIX.HLP"; } > "$disk/RIX.HLP"
# The new text comes in under a side name and, after a pause the kill
# falls in, takes the old one's place; each run notes itself.
cat > "$disk/UPDATE.BAT" <<'SCRIPT'
cp "${0%/*}/RIX.HLP" RIX.NEW
sleep 3
mv RIX.NEW RIX.HLP
echo ran >> UPDATE.RUN
SCRIPT
rix="RIX_DRIVE_A=$disk $build/rix /F"
e2e_start "$office" || exit 1

e2e_keys "$rix" Enter
e2e_wait "$menu" 15 || exit 1
e2e_keys s
e2e_wait 'Load new release' || exit 1
e2e_keys l
e2e_wait 'Select floppy drive' || exit 1
e2e_keys Enter
e2e_wait 'Put UPDATE disk in drive A:' || exit 1
e2e_keys Enter
e2e_box_passes "If running DOS 6 then ignore 'duplicate file' messages" || exit 1
rix_pid=$(pgrep -P "$(tmux -S "$E2E_SOCKET" display-message -p '#{pane_pid}')")
script_runs() { script_pid=$(pgrep -P "$rix_pid"); [ -n "$script_pid" ]; }
e2e_poll 5 script_runs || exit 1
[ -f "$office/RELEASE.INT" ] || { echo "no intent while the script runs" >&2; exit 1; }
kill -KILL "$rix_pid"
e2e_wait 'e2e\$' || exit 1
kill -0 "$script_pid" || { echo "the script ended with the program" >&2; exit 1; }

# The next start, the first script still running.
e2e_keys "$rix" Enter
e2e_wait 'The program update is still running: waiting for it to end' || exit 1
e2e_wait 'The program update was cut short: UPDATE.BAT has now run again' 15 || exit 1
e2e_wait "$menu" 15 || exit 1
cmp -s "$office/RIX.HLP" "$disk/RIX.HLP" || { echo "RIX.HLP is not the release's" >&2; exit 1; }
[ "$(cat "$office/UPDATE.RUN")" = "$(printf 'ran\nran')" ] || { echo "the script ran $(wc -l < "$office/UPDATE.RUN") times" >&2; exit 1; }
for f in RELEASE.INT RIX.NEW; do [ ! -e "$office/$f" ] || { echo "$f stayed" >&2; exit 1; }; done
"$build/rix-office" check "$office" >/dev/null || { "$build/rix-office" check "$office"; exit 1; }
# F1 opens the menu's topic at its own first line, not part-way into it.
e2e_keys F1
e2e_wait 'HELP for MAIN MENU' || exit 1
e2e_wait '│ FOLDER MENU - the client folders  ' || exit 1
e2e_esc
e2e_keys q
e2e_wait 'Backup and exit' || exit 1
e2e_keys e
e2e_wait 'e2e\$' || exit 1

# A later start has nothing to say of it.
e2e_keys "$rix" Enter
e2e_wait "$menu" 15 || exit 1
e2e_shows 'program update' && { echo "said twice" >&2; exit 1; }
echo "e2e release kill: passed, script run twice, help pair matches"
