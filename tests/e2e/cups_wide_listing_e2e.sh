#!/usr/bin/env bash
# A 132-column maintenance listing printed through CUPS: the test starts a
# CUPS daemon of its own (its own folders and socket, a queue that writes
# each job as a PDF file through CUPS's text filter) and prints the provider
# listing with RIX_LPT1='|lp -d wide'. The print layer adds the pitch for a
# wide job, so every 132-column line comes out whole (the same text without
# those options is folded at 85 columns). Without root or CUPS the test says
# why and passes.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
build=$1

if [ "$(id -u)" -ne 0 ]; then echo "skipped: starting a CUPS daemon needs root"; exit 0; fi
for tool in /usr/sbin/cupsd lp lpadmin pdftotext; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed (cups, poppler-utils)"; exit 0; }
done
[ -x /usr/lib/cups/filter/texttopdf ] || { echo "skipped: CUPS has no text filter (cups-filters)"; exit 0; }

cups=$(mktemp -d)
chmod 0755 "$cups"  # the filters run as the lp user and read the spooled job below it
cupsd_pid=""
finish() {
  [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
  rm -rf "$cups"
  e2e_end
}
trap finish EXIT
mkdir -p "$cups"/etc "$cups"/spool "$cups"/cache "$cups"/state "$cups"/log "$cups"/out "$cups"/tmp
chmod 0777 "$cups"/out "$cups"/tmp
cat > "$cups/etc/cupsd.conf" <<END
Listen $cups/cups.sock
LogLevel warn
ErrorLog $cups/log/error_log
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
END
cat > "$cups/etc/cups-files.conf" <<END
ServerRoot $cups/etc
RequestRoot $cups/spool
TempDir $cups/tmp
CacheDir $cups/cache
StateDir $cups/state
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
FileDevice Yes
END
# A queue whose device is a file: CUPS's text filter makes the PDF, which
# goes to the file as it is.
cat > "$cups/wide.ppd" <<'END'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "WIDEPDF.PPD"
*Manufacturer: "Office"
*Product: "(PDF file)"
*ModelName: "PDF file"
*ShortNickName: "PDF file"
*NickName: "PDF file"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*cupsVersion: 2.4
*cupsFilter2: "application/pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*DefaultPageSize: Letter
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*DefaultImageableArea: Letter
*ImageableArea Letter/Letter: "0 0 612 792"
*DefaultPaperDimension: Letter
*PaperDimension Letter/Letter: "612 792"
END
/usr/sbin/cupsd -f -c "$cups/etc/cupsd.conf" -s "$cups/etc/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER=$cups/cups.sock
e2e_until test -S "$cups/cups.sock" || { echo "the CUPS daemon did not start"; cat "$cups/log/cupsd.out"; exit 1; }
e2e_until lpadmin -p wide -E -v "file://$cups/out/wide.pdf" -P "$cups/wide.ppd" 2>/dev/null ||
  { echo "the queue could not be made"; exit 1; }

# Lengths of the lines pdftotext finds in the queue's PDF.
printed_lengths() { pdftotext -layout "$cups/out/wide.pdf" - | tr -d '\f' | awk 'length($0) > 0 { print length($0) }'; }

e2e_new_office "$build" || exit 1
office=$E2E_OFFICE
e2e_start "$office" || exit 1
e2e_sample_menu "$build" "CUPS_SERVER='$CUPS_SERVER' RIX_LPT1='|lp -d wide'" || exit 1
# Special / Maintenance / Provider / Print listing, " CONTINUE?" Yes.
e2e_keys s
e2e_wait 'Maintenance' || exit 1
e2e_keys m
e2e_wait 'Calendar.+Provider.+Services.+Exit' || exit 1
e2e_keys p
e2e_wait 'Print listing' || exit 1
e2e_keys p
e2e_wait 'CONTINUE\?' || exit 1
e2e_keys Enter
e2e_wait 'Calendar.+Provider.+Services.+Exit' 20 || exit 1
e2e_gone 'Printer not ready' || { echo "the job did not reach the spooler"; exit 1; }
e2e_poll 30 test -s "$cups/out/wide.pdf" || { echo "the queue wrote no PDF"; tail "$cups/log/error_log"; exit 1; }
sleep 1  # the file device writes the PDF while the job ends
lengths=$(printed_lengths)
# The heading and rule of the listing: 132 characters each, on one line.
echo "$lengths" | grep -qx 132 || { echo "no whole 132-column line printed: $(echo $lengths)"; exit 1; }
echo "$lengths" | awk '$1 > 132 { exit 1 }' || { echo "a line longer than the listing: $(echo $lengths)"; exit 1; }

# The same listing text without the print layer's options is folded.
rm -f "$cups/out/wide.pdf"
printf '%s\n' "$(printf '_%.0s' $(seq 132))" | lp -d wide >/dev/null || exit 1
e2e_poll 30 test -s "$cups/out/wide.pdf" || exit 1
sleep 1
printed_lengths | grep -qx 132 && { echo "a plain lp job printed 132 columns whole: the check proves nothing"; exit 1; }

e2e_keys e
e2e_wait 'Main Menu' || exit 1
e2e_keys m
e2e_wait 'Folder.+Appts.+Print.+Special.+Quit' || exit 1
e2e_keys q e
e2e_wait "RIX says '" || exit 1
e2e_keys Enter
echo "e2e CUPS wide listing: passed (a 132-column listing printed whole through a CUPS text queue)"
