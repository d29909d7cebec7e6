#!/usr/bin/env bash
# The sample office's day: Appts / Schedule opens provider 1 on 08/08/88,
# the arrows and Home/End/PgDn move, Esc goes back, Quit ends the run.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
e2e_open_office "$1" || exit 1

row() { e2e_screen | sed -n "$1p"; }
row_is() { [ "$(row "$1")" = "$2" ]; }
row_is_not() { [ "$(row "$1")" != "$2" ]; }
e2e_keys "$build/rix /S" Enter
e2e_wait 'Please enter office information' || exit 1
e2e_keys Enter
e2e_skip_update || exit 1
e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' || exit 1
e2e_keys a Enter
e2e_wait 'RIX / APPOINTMENTS' || exit 1
e2e_wait 'Mon\. Aug\. 8, 1988' || exit 1
first=$(row 3)
echo "$first" | grep -q 'PROVIDER: ' || { echo "no provider line: $first"; exit 1; }
row 6 | grep -q '[A-Z],[A-Z]' || { echo "no appointment on the first row"; e2e_screen; exit 1; }

e2e_keys Right
e2e_until row_is_not 3 "$first" || { echo "Right did not change the provider"; exit 1; }
e2e_keys Left
e2e_until row_is 3 "$first" || { echo "Left did not come back"; exit 1; }
e2e_keys End
e2e_wait 'Tue\. Aug\. 9, 1988' || exit 1
e2e_keys Home
e2e_wait 'Mon\. Aug\. 8, 1988' || exit 1
top=$(row 6)
e2e_keys PgDn
e2e_until row_is_not 6 "$top" || { echo "PgDn did not page"; exit 1; }
e2e_esc
e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' || exit 1
e2e_keys q e
e2e_wait "RIX says '" || exit 1
e2e_keys Enter
e2e_wait '^e2e\$$' || exit 1
echo "e2e day screen: passed"
