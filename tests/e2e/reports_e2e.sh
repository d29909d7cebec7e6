#!/usr/bin/env bash
# The overview, the client's appointments and a printed schedule on the
# sample office: F2 from the day screen, another provider and a later day,
# Enter back on them; F10 "On screen"; Print / All providers schedules to the
# printer file.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
e2e_open_office "$1" || exit 1

row() { e2e_screen | sed -n "$1p"; }
row_is() { [ "$(row "$1")" = "$2" ]; }
e2e_sample_menu "$build" "RIX_LPT1=$office/PRINTED.TXT" || exit 1
e2e_keys a Enter
e2e_wait 'Mon\. Aug\. 8, 1988' || exit 1
first=$(row 3)

# F2: all providers; Right to the second provider, End to the next day.
e2e_keys F2
e2e_wait 'OVERVIEW for Mon\. Aug\. 8, 1988  \.\.\.ALL PROVIDERS' || exit 1
e2e_wait 'PROV:' || exit 1
e2e_keys Right End
e2e_wait 'OVERVIEW for Tue\. Aug\. 9, 1988' || exit 1
e2e_keys Enter
e2e_wait 'RIX / APPOINTMENTS' || exit 1
e2e_wait 'Tue\. Aug\. 9, 1988' || exit 1
second=$(row 3)
[ "$second" != "$first" ] || { echo "the day screen did not move to the second provider"; e2e_screen; exit 1; }
e2e_keys Home Left
e2e_wait 'Mon\. Aug\. 8, 1988' || exit 1
e2e_until row_is 3 "$first" || { echo "Left did not go back to the first provider"; exit 1; }

# F10 / On screen: the picker offers the first row's client; Enter twice.
e2e_keys F10
e2e_wait 'CLIENT APPTS' || exit 1
e2e_keys Enter
e2e_wait 'Client Name' || exit 1
e2e_keys Enter
e2e_wait 'ENTER=accept' || exit 1
e2e_keys Enter
e2e_wait 'CLIENT: ' || exit 1
e2e_wait 'PROVIDER +DATE +TIME' || exit 1
e2e_wait '[A-Z][a-z][a-z]\. [A-Z][a-z][a-z][a-z.]? [0-9]+, 19[0-9][0-9] +[ 0-9][0-9]:[0-9][0-9]' || exit 1
e2e_wait 'Press any key to continue' || exit 1
e2e_keys Enter
e2e_wait 'RIX / APPOINTMENTS' || exit 1
e2e_esc
e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' || exit 1

# Print / All providers schedules, for the day the listing offers.
e2e_keys p a
e2e_wait 'ENTER DATE TO LIST: 08/08/88' || exit 1
e2e_keys Enter
e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' || exit 1
e2e_until test -s "$office/PRINTED.TXT" || exit 1
grep -q 'SCHEDULE FOR .* Mon\. Aug\. 8, 1988' "$office/PRINTED.TXT" || { echo "no schedule printed"; exit 1; }
grep -q $'\f' "$office/PRINTED.TXT" || { echo "no form feed in the printout"; exit 1; }
grep -q '─────' "$office/PRINTED.TXT" || { echo "the rule is not UTF-8 box drawing"; exit 1; }

e2e_keys q e
e2e_wait "RIX says '" || exit 1
e2e_keys Enter
e2e_wait '^e2e\$$' || exit 1
echo "e2e overview, client appointments and schedule listing: passed"
