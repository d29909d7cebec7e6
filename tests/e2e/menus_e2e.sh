#!/usr/bin/env bash
# A new user's tour: every pull-down of the main menu, help on an entry,
# a setting changed and saved, and still there after a restart.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
e2e_open_office "$1" || exit 1

e2e_keys "$build/rix /S" Enter
e2e_wait 'Please enter office information' || exit 1
e2e_keys Enter
e2e_skip_update || exit 1
e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' || exit 1
# Each pull-down in turn, moving with Right inside the open ones.
e2e_keys f
e2e_wait 'List clients' || exit 1
for entry in 'Delete old' 'Flagged appt slips' 'Address alignment' 'Exit no backup'; do
  e2e_keys Right
  e2e_wait "$entry" || exit 1
done
e2e_keys Right
e2e_wait 'List clients' || exit 1
e2e_esc
e2e_until e2e_gone 'List clients' || exit 1

# Help on Special / Configuration.
e2e_keys s
e2e_wait 'Load new release' || exit 1
e2e_keys F1
e2e_wait 'HELP for CONFIGURATION - <Esc> to continue' || exit 1
e2e_esc
e2e_until e2e_gone 'HELP for CONFIGURATION' || exit 1
e2e_wait 'Load new release' || exit 1

# The provider title becomes "Therapist" and is saved with F10.
e2e_keys Enter
e2e_wait 'EDIT CONFIGURATION' || exit 1
e2e_keys Down Down Down Down
e2e_keys -l 'Therapist '
e2e_keys Enter F10
e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' || exit 1
e2e_keys q
e2e_wait 'Exit no backup' || exit 1
e2e_keys e
e2e_wait "RIX says '" || exit 1
e2e_keys Enter
e2e_wait '^e2e\$$' || exit 1

# After a restart the setting is still there.
e2e_keys "$build/rix /S" Enter
e2e_wait 'Please enter office information' || exit 1
e2e_keys Enter
e2e_skip_update || exit 1
e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' || exit 1
e2e_keys s Enter
e2e_wait 'Provider title: +Therapist' || exit 1
e2e_esc
e2e_until e2e_gone 'Provider title' || exit 1
e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' || exit 1
e2e_keys q e
e2e_wait "RIX says '" || exit 1
echo "e2e menus: passed"
