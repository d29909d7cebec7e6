#!/usr/bin/env bash
# A new user's folder work: Folder / View-edit, a client found by three
# letters, the home phone changed and saved with F10; after a restart the
# change is there. Then List clients to a disk file, which reads as plain
# UTF-8 text with LF line ends.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
e2e_open_office "$1" || exit 1

start_rix() {
  e2e_keys "$build/rix /S /F" Enter
  e2e_wait 'Please enter office information' || exit 1
  e2e_keys Enter
  e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' || exit 1
}
find_fischer() {
  e2e_keys f
  e2e_wait 'List clients' || exit 1
  e2e_keys v
  e2e_wait "1-20 letters of client's last name" || exit 1
  e2e_keys -l fis
  e2e_keys Enter
  e2e_wait 'Walter Fischer' || exit 1
  e2e_keys Enter
  e2e_wait 'RIX / FOLDER / VIEW-EDIT' || exit 1
  e2e_wait 'Client: Walter Fischer' || exit 1
}
quit_rix() {
  e2e_keys q
  e2e_wait 'Exit no backup' || exit 1
  e2e_keys e
  e2e_wait '^e2e\$ *$' || exit 1
}

start_rix
find_fischer
e2e_keys Enter
e2e_wait 'F6=delete   F10=save' || exit 1
e2e_keys Down Down Down Down Down Down Down
e2e_keys -l '   5550199'
e2e_keys Enter F10
e2e_wait 'Enter=begin edit' || exit 1
e2e_wait 'HOME PHONE: +\(   \)555-0199' || exit 1
e2e_esc
e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' || exit 1
quit_rix

start_rix
find_fischer
e2e_wait 'HOME PHONE: +\(   \)555-0199' || { echo "the phone number was not kept"; exit 1; }
e2e_esc
e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' || exit 1

e2e_keys f
e2e_wait 'List clients' || exit 1
e2e_keys l
e2e_wait 'OUTPUT TO:' || exit 1
e2e_keys d
e2e_wait 'File name\?' || exit 1
e2e_keys -l 'list.txt'
e2e_keys Enter
e2e_wait 'Done\.\.\.' || exit 1
e2e_keys Enter
e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' || exit 1
quit_rix

list=$office/list.txt
[ -f "$list" ] || { echo "no listing file"; exit 1; }
iconv -f UTF-8 -t UTF-8 "$list" >/dev/null || { echo "the listing is not UTF-8"; exit 1; }
if grep -q $'\r' "$list"; then echo "the listing has CR line ends"; exit 1; fi
if LC_ALL=C grep -q '[[:cntrl:]]' <(tr -d '\n' <"$list"); then echo "the listing has control characters"; exit 1; fi
grep -q '^   08/08/88 \{22\}CLIENT LISTING \{20\}Page  1 $' "$list" || { echo "no page header"; head -3 "$list"; exit 1; }
grep -q '^   Fischer,Walter .*(   )555-0199' "$list" || { echo "the changed phone is not listed"; exit 1; }
grep -q '^Total records = ' "$list" || { echo "no total"; exit 1; }
echo "e2e folder: passed"
