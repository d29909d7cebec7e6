#!/usr/bin/env bash
# The real binary in a real terminal: the title and date question, the
# password, the menu, Quit, the farewell, and a terminal given back in order.
# A second run in the same directory is refused while the first is open.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
e2e_sample_office "$1" || exit 1
# A password of the older clear-text form on line 22.
sed -i '22s/.*/secret\r/' "$office/RIX.CFG"

e2e_start "$office" || exit 1
e2e_keys "$build/rix; stty -a | tr ' ' '\\n' | grep -xE -- '-?(echo|icanon)' | tr '\\n' ' '; echo END" Enter
e2e_wait 'Release 4\.1\.0' || exit 1
e2e_wait 'Correct\?' || exit 1
screen=$(e2e_screen)
echo "$screen" | sed -n 11p | grep -q '^.\{32\}Release 4\.1\.0' || { echo "release text not at row 11 column 33"; echo "$screen"; exit 1; }
echo "$screen" | sed -n 24p | grep -q 'Press F1 for User Manual / Help' || { echo "help hint missing on row 24"; exit 1; }
echo "$screen" | grep -q "Today's date: $(date +%m/%d/%y)" || { echo "today's date missing"; echo "$screen"; exit 1; }

# While this run is open, a second one in the same directory ends at once.
second=$(cd "$office" && "$build/rix" 2>&1 </dev/null)
echo "$second" | grep -q 'already running' || { echo "second run not refused: $second"; exit 1; }

e2e_keys Enter
e2e_wait 'Enter password' || exit 1
e2e_keys s e c r e t Enter
e2e_wait 'Please enter office information' || exit 1
e2e_keys Enter
e2e_skip_update || exit 1
e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' 15 || exit 1
e2e_keys q
e2e_wait 'Exit no backup' || exit 1
e2e_keys e
e2e_wait "RIX says '" || exit 1
e2e_keys Enter
# Wait for the output line itself: the command line above also ends in END.
e2e_wait '^-?icanon -?echo END' || exit 1
screen=$(e2e_screen)
echo "$screen" | grep -qx 'icanon echo END' || { echo "terminal not restored:"; echo "$screen"; exit 1; }

# Without a usable terminal the program says why and ends; it does not abort.
# (The terminal library keeps what it allocated for a terminal it could not
# open, so a leak-checking build is told not to count that.)
bad=$(cd "$office" && TERM=bogus ASAN_OPTIONS=detect_leaks=0 "$build/rix" 2>&1 </dev/null); rc=$?
[ "$rc" = 2 ] && echo "$bad" | grep -q 'cannot start' || { echo "no clear end without a terminal ($rc): $bad"; exit 1; }
echo "e2e startup: passed"
