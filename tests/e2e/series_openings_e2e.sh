#!/usr/bin/env bash
# A ten-week series on the sample data: the preview shows the two dates in
# the way (an appointment, a day off), F10 books the other eight, and after
# a restart F5 walks through exactly those eight. Then the openings for an
# hour: Enter on the third shows its provider's day at its time, and F7
# books it there.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
build=$1
e2e_open_office "$build" || exit 1

open_day() {
  e2e_sample_menu "$build" || exit 1
  e2e_keys a Enter
  e2e_wait 'Mon\. Aug\. 8, 1988' || exit 1
}
quit() {
  e2e_esc
  e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' || exit 1
  e2e_keys q e
  e2e_wait "RIX says '" || exit 1
  e2e_keys Enter
  e2e_wait '^e2e\$' || exit 1
}

open_day
# 07/25/88, the pointer on 08:30; Ctrl+R with no client: the find-client box.
e2e_keys F3
e2e_wait 'Enter New Date' || exit 1
e2e_keys 0 7 2 5 8 8 Enter
e2e_wait 'Mon\. July 25, 1988' || exit 1
e2e_keys Down Down C-r
e2e_pick_client ito 'Kenji Ito' || exit 1
e2e_wait 'Enter Service Code #1' || exit 1
e2e_keys e s t Enter
e2e_wait 'Length' || exit 1
e2e_keys Enter
e2e_wait 'Enter Service Code #2;' || exit 1
e2e_keys Enter
e2e_wait 'How often\?' || exit 1
e2e_keys 1
e2e_wait 'How many times\? \(1-52\)' || exit 1
e2e_keys 1 0 Enter
e2e_wait 'RIX / SERIES' || exit 1
e2e_wait 'Kenji Ito with Dr\. R\. Anderson \(ANDR\) at  8:30, 15 minutes: EST' || exit 1
e2e_wait 'Every week, 10 times from 07/25/88' || exit 1
e2e_wait ' 3  Mon 08/08/88  overlaps 8:30 BAKER,THOMAS' || exit 1
e2e_wait ' 7  Mon 09/05/88  not working that day' || exit 1
e2e_wait '8 of 10 dates free' || exit 1
e2e_wait 'F10=book the free dates  PgUp,PgDn=page  Esc=book none' || exit 1
e2e_keys F10
e2e_box_passes '8 appointments booked' || exit 1
e2e_wait ' 8:30 ▐ .ITO,KENJI           EST' || exit 1
quit

# Restart: F5 (choosing the client first) walks through the client's
# appointments with this provider in date order: the eight at 08:30 and
# the sample's own at 11:30 on 08/08, and no other.
open_day
e2e_keys Down Down Down Down F5  # from 09:45, an empty row: the box starts blank
e2e_pick_client ito 'Kenji Ito' || exit 1
first=1
for day in 'July 25' 'Aug\. 1' 'Aug\. 8' 'Aug\. 15' 'Aug\. 22' 'Aug\. 29' 'Sep\. 12' 'Sep\. 19' 'Sep\. 26'; do
  [ $first = 1 ] || e2e_keys F5
  first=0
  e2e_wait "Mon\. $day, 1988" || exit 1
  if [ "$day" = 'Aug\. 8' ]; then at='11:30'; else at=' 8:30'; fi
  e2e_wait "^█ $at ▐ .ITO,KENJI           EST" || exit 1
done
e2e_keys F5
e2e_box_passes 'No More Found' || exit 1

# Openings for an hour, any provider, from the day on view (Alt+O here,
# as a terminal sends it: Esc and the letter).
e2e_keys F3
e2e_wait 'Enter New Date' || exit 1
e2e_keys 0 8 0 8 8 8 Enter
e2e_wait 'Mon\. Aug\. 8, 1988' || exit 1
e2e_keys M-o
e2e_wait 'OPENINGS' || exit 1
e2e_keys Enter 6 0 Enter Enter Enter Enter
line=' 3  [A-Z]{4}  .{15}  [A-Z][a-z]{2} [0-9]{2}/[0-9]{2}/88 +[0-9]+:[0-9]{2}p?'
e2e_wait "$line" || exit 1
third=$(e2e_screen | grep -oE "$line")
code=$(echo "$third" | awk '{print $2}')
time=$(echo "$third" | awk '{print $NF}')
e2e_keys Down Down Enter
e2e_wait "\($code\)" || exit 1
e2e_wait "^█ *$time ?▐ ►" || exit 1
# F7 there books the client chosen before, for an hour.
e2e_keys F7
e2e_wait 'Enter Service Code #1' || exit 1
e2e_keys c o n Enter
e2e_wait 'Length' || exit 1
e2e_keys 6 0 Space Enter
e2e_wait 'Enter Service Code #2;' || exit 1
e2e_keys Enter
e2e_wait "^█ *$time ?▐ .ITO,KENJI           CON" || exit 1
quit
