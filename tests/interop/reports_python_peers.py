"""The archive of deleted appointments and the export read by the Python
peers: AD123193.DBF and EXPORT.DBF by dbfread, EXPORT.ICS by icalendar and
vobject, EXPORT.CSV by csv and by LibreOffice Calc (where it is installed),
with the values the office's book and client folders hold.

Usage: reports_python_peers.py PATH-OF-rix-interop-reports
"""
import csv
import datetime
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

import dbfread
import icalendar
import vobject

HELPER = None
DIR = None

ARCHIVE = [
    dict(PROVIDER="DRA", DATE=datetime.date(1993, 12, 30), TIME="0930", LENGTH=120, NAME="SMITH,JOHN",
         SERV_CODE1="X1", HCFA_CODE1="99213", SERV_CODE2="Y2", HCFA_CODE2="90801", NO_SHOW="X"),
    dict(PROVIDER="DRB", DATE=datetime.date(1993, 12, 31), TIME="1400", LENGTH=30, NAME="JONES,MARY",
         SERV_CODE1="", HCFA_CODE1="", SERV_CODE2="", HCFA_CODE2="", NO_SHOW=""),
]

EXPORT = [
    dict(PROVIDER="DRA", DATE=datetime.date(1994, 1, 10), TIME="1415", LENGTH=120, NAME="SMITH,JOHN",
         SERV_CODE1="X1", HCFA_CODE1="99213", SERV_CODE2="Y2", HCFA_CODE2="90801", NO_SHOW="",
         OFFICE="Harbor Street C", REG_NUMBER="R-100", H_PHONE="(207)555-0101", W_PHONE="(207)555-0102",
         REFERRAL="Dr. Kay", LAST_APPT=datetime.date(1993, 12, 30), NEXT_APPT=datetime.date(1994, 1, 10),
         KEY_DATE=datetime.date(1994, 3, 1), BIRTH_DATE=datetime.date(1961, 7, 4), CLASSIF_1="Adult",
         CLASSIF_2="Insured"),
    dict(PROVIDER="DRB", DATE=datetime.date(1994, 1, 11), TIME="0800", LENGTH=45, NAME="JONES,MARY",
         SERV_CODE1="Z3", HCFA_CODE1="", SERV_CODE2="", HCFA_CODE2="", NO_SHOW="X",
         OFFICE="Harbor Street C", REG_NUMBER="R-200", H_PHONE="", W_PHONE="", REFERRAL="",
         LAST_APPT=None, NEXT_APPT=None, KEY_DATE=None, BIRTH_DATE=None, CLASSIF_1="", CLASSIF_2=""),
]


def records(name):
    table = dbfread.DBF(f"{DIR}/{name}", encoding="cp437", char_decode_errors="strict")
    return table, [dict(r) for r in table]


class Archive(unittest.TestCase):
    def test_fields_and_values(self):
        table, rows = records("AD123193.DBF")
        self.assertEqual([(f.name, f.type, f.length) for f in table.fields],
                         [("PROVIDER", "C", 4), ("DATE", "D", 8), ("TIME", "C", 4), ("LENGTH", "N", 3),
                          ("NAME", "C", 19), ("SERV_CODE1", "C", 3), ("HCFA_CODE1", "C", 5),
                          ("SERV_CODE2", "C", 3), ("HCFA_CODE2", "C", 5), ("NO_SHOW", "C", 1)])
        self.assertEqual(table.header.recordlen, 56)
        self.assertEqual(rows, ARCHIVE)  # the block went unarchived
        self.assertEqual(len(table.deleted), 0)


class Export(unittest.TestCase):
    def test_fields_and_values(self):
        table, rows = records("EXPORT.DBF")
        self.assertEqual(len(table.fields), 21)
        self.assertEqual(table.header.recordlen, 199)
        self.assertEqual(rows, EXPORT)

    def test_calendar_has_the_same_appointments(self):
        with open(f"{DIR}/EXPORT.ICS", "rb") as f:
            calendar = icalendar.Calendar.from_ical(f.read())
        events = [c for c in calendar.walk() if c.name == "VEVENT"]
        self.assertEqual(len(events), len(EXPORT))
        for event, row in zip(events, EXPORT):
            start = event.decoded("DTSTART")
            hour, minute = int(row["TIME"][:2]), int(row["TIME"][2:])
            self.assertEqual(start, datetime.datetime(row["DATE"].year, row["DATE"].month, row["DATE"].day, hour, minute))
            self.assertEqual(event.decoded("DURATION"), datetime.timedelta(minutes=row["LENGTH"]))
            last, first = row["NAME"].split(",")
            self.assertIn(f"{first} {last}", str(event["SUMMARY"]))
            self.assertIn(row["PROVIDER"], str(event["DESCRIPTION"]))
            if row["SERV_CODE1"]:
                self.assertIn(row["SERV_CODE1"], str(event["DESCRIPTION"]))
            self.assertEqual(str(event["LOCATION"]), "Harbor Street Clinic of Maine., 12 Harbor Street, Portland, ME 04101")
        self.assertEqual(len({str(e["UID"]) for e in events}), len(events))
        self.assertIn("no-show", str(events[1]["SUMMARY"]))


def csv_rows(folder):
    with open(f"{folder}/EXPORT.CSV", newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def iso(d):
    return d.isoformat() if d else ""


class Sheet(unittest.TestCase):
    def test_the_rows_of_export_dbf_with_names_and_phones(self):
        rows = csv_rows(DIR)
        self.assertEqual(len(rows), len(EXPORT))
        for row, want, first, last in zip(rows, EXPORT, ["JOHN", "MARY"], ["SMITH", "JONES"]):
            self.assertEqual(row["Date"], iso(want["DATE"]))
            self.assertEqual(row["Time"], want["TIME"][:2] + ":" + want["TIME"][2:])
            self.assertEqual(int(row["Length"]), want["LENGTH"])
            self.assertEqual(row["Provider"], want["PROVIDER"])
            for column, field in [("Service 1", "SERV_CODE1"), ("HCFA 1", "HCFA_CODE1"), ("Service 2", "SERV_CODE2"),
                                  ("HCFA 2", "HCFA_CODE2"), ("No-show", "NO_SHOW"), ("Client number", "REG_NUMBER"),
                                  ("Home phone", "H_PHONE"), ("Work phone", "W_PHONE"), ("Referral", "REFERRAL"),
                                  ("Classification 1", "CLASSIF_1"), ("Classification 2", "CLASSIF_2")]:
                self.assertEqual(row[column], want[field], column)
            for column, field in [("Last appt", "LAST_APPT"), ("Next appt", "NEXT_APPT"), ("Key date", "KEY_DATE"),
                                  ("Birth date", "BIRTH_DATE")]:
                self.assertEqual(row[column], iso(want[field]), column)
            self.assertEqual((row["First name"], row["Last name"]), (first, last))
            self.assertEqual(row["Office"], "Harbor Street Clinic of Maine.")


NAMES = [("Jürgen", "Müller; Ström", "(646)555-0101"), ("Seán", 'O"Brien, Jr.', "(720)555-0102"),
         ("Åsa", "Ñandú", "(555)555-0103")]


class Names(unittest.TestCase):
    def test_icalendar_reads_every_name_exact(self):
        with open(f"{DIR}/names/EXPORT.ICS", "rb") as f:
            events = [c for c in icalendar.Calendar.from_ical(f.read()).walk() if c.name == "VEVENT"]
        self.assertEqual([str(e["SUMMARY"]).split(" - ")[0] for e in events], [f"{a} {b}" for a, b, _ in NAMES])
        for e, (first, last, _) in zip(events, NAMES):
            self.assertTrue(str(e["DESCRIPTION"]).startswith(f"Client: {first} {last}\n"))

    def test_vobject_reads_every_name_exact_and_one_category(self):
        with open(f"{DIR}/names/EXPORT.ICS", encoding="utf-8") as f:
            calendar = vobject.readOne(f.read())
        events = calendar.vevent_list
        self.assertEqual([e.summary.value.split(" - ")[0] for e in events], [f"{a} {b}" for a, b, _ in NAMES])
        self.assertEqual([e.categories.value for e in events], [["DRA"], ["DRA"], ["DRB"]])
        self.assertEqual([e.status.value for e in events], ["CONFIRMED"] * 3)

    def test_csv_reads_names_phones_and_address_exact(self):
        rows = csv_rows(f"{DIR}/names")
        self.assertEqual([(r["First name"], r["Last name"], r["Home phone"]) for r in rows], NAMES)
        self.assertEqual((rows[2]["Address"], rows[2]["City"]), ("Rüe de l'Église, 3", "Montréal"))
        self.assertEqual(len(rows), len(list(dbfread.DBF(f"{DIR}/names/EXPORT.DBF", encoding="cp437"))))

    def test_text_is_quoted_and_numbers_dates_and_times_are_not(self):
        # A spreadsheet told to take quoted fields as text then keeps the ZIP
        # code's leading zero, and still reads the date, time and length.
        with open(f"{DIR}/names/EXPORT.CSV", newline="", encoding="utf-8") as f:
            lines = f.read().split("\r\n")
        self.assertTrue(lines[2].startswith('1994-01-12,10:00,30,"DRA","Dr. Ames",,,,,,"O""Brien, Jr.","Seán",,'), lines[2])
        self.assertIn(',"Portland","ME","04101",', lines[2])


# LibreOffice's CSV filter options, as the README's import choices set them:
# comma, double quote, UTF-8 (76), from line 1, no column types, the default
# language, quoted fields as text.
CALC_CSV_OPTIONS = "44,34,76,1,,0,true"
ODS = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
       "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
       "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0"}


def calc_cells(flat_ods):
    """The first sheet's rows as (shown text, value type, value) cells."""
    table, office = "{%s}" % ODS["table"], "{%s}" % ODS["office"]
    rows = []
    for row in ET.parse(flat_ods).getroot().iter(table + "table-row"):
        cells = []
        for cell in row:
            shown = "\n".join("".join(p.itertext()) for p in cell.findall("text:p", ODS))
            value = cell.get(office + "value") or cell.get(office + "date-value") or cell.get(office + "time-value")
            cells += [(shown, cell.get(office + "value-type"), value)] * int(cell.get(table + "number-columns-repeated", "1"))
        rows.append(cells)
    return rows


@unittest.skipUnless(shutil.which("soffice"), "LibreOffice is not installed (RIX_WITH_OFFICE=1 ./test.sh installs it)")
class Calc(unittest.TestCase):
    def test_calc_opens_the_csv_with_every_accent_and_leading_zero(self):
        with tempfile.TemporaryDirectory() as t:
            subprocess.run(["soffice", f"-env:UserInstallation=file://{t}/profile", "--headless",
                            f"--infilter=CSV:{CALC_CSV_OPTIONS}", "--convert-to", "fods", "--outdir", t,
                            f"{DIR}/names/EXPORT.CSV"], check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=300)
            rows = [r for r in calc_cells(f"{t}/EXPORT.fods") if any(shown for shown, _, _ in r)]
        header = [shown for shown, _, _ in rows[0]]
        self.assertEqual(header[:27], [r for r in csv_rows(f"{DIR}/names")[0]])
        sheet = [{name: cell for name, cell in zip(header, row)} for row in rows[1:]]
        self.assertEqual([(r["First name"][0], r["Last name"][0], r["Home phone"][0]) for r in sheet], NAMES)
        self.assertEqual([r["Last name"][1] for r in sheet], ["string"] * 3)
        self.assertEqual((sheet[2]["Address"][0], sheet[2]["City"][0]), ("Rüe de l'Église, 3", "Montréal"))
        self.assertEqual(sheet[1]["ZIP"][:2], ("04101", "string"))
        self.assertEqual(sheet[0]["Date"][1:], ("date", "1994-01-12"))
        self.assertEqual(sheet[0]["Time"][1:], ("time", "PT09H00M00S"))
        self.assertEqual(sheet[0]["Length"][1:], ("float", "30"))


KHAL_CONFIG = """[calendars]
[[office]]
path = {dir}/calendar
type = calendar
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
local_timezone = UTC
default_timezone = UTC
[sqlite]
path = {dir}/khal.db
"""


class Moved(unittest.TestCase):
    def events(self, name):
        with open(f"{DIR}/moved/{name}", encoding="utf-8") as f:
            return {e.uid.value: e for e in vobject.readOne(f.read()).vevent_list}

    def test_the_old_event_is_cancelled_with_a_higher_sequence(self):
        first, second = self.events("FIRST.ICS"), self.events("SECOND.ICS")
        gone = [uid for uid in first if first[uid].dtstart.value.hour == 9]
        self.assertEqual(len(gone), 1)
        old = second[gone[0]]
        self.assertEqual(old.status.value, "CANCELLED")
        self.assertGreater(int(old.sequence.value), int(first[gone[0]].sequence.value))
        new = [e for uid, e in second.items() if uid not in first]
        self.assertEqual([(e.dtstart.value.hour, e.dtstart.value.minute, e.status.value) for e in new],
                         [(9, 45, "CONFIRMED")])
        for e in second.values():
            stamp = e.dtstamp.value
            self.assertEqual(stamp.utcoffset(), datetime.timedelta(0))
            self.assertGreater(stamp, first[next(iter(first))].dtstamp.value)

    @unittest.skipUnless(shutil.which("khal"), "khal is not installed")
    def test_khal_importing_both_in_turn_keeps_one_event_at_the_new_time(self):
        with tempfile.TemporaryDirectory() as k:
            os.mkdir(f"{k}/calendar")
            with open(f"{k}/config", "w") as f:
                f.write(KHAL_CONFIG.format(dir=k))
            env = dict(os.environ, HOME=k, XDG_CONFIG_HOME=k, XDG_DATA_HOME=k)
            for name in ("FIRST.ICS", "SECOND.ICS"):
                subprocess.run(["khal", "-c", f"{k}/config", "import", "--batch", f"{DIR}/moved/{name}"], check=True,
                               env=env, stdout=subprocess.DEVNULL)
            listed = subprocess.run(["khal", "-c", f"{k}/config", "list", "1994-01-12", "1d"], check=True, env=env,
                                    capture_output=True, text=True).stdout.splitlines()
        listed = [line.split(" :: ")[0] for line in listed]  # the title, without the description
        live = [line for line in listed if "Müller" in line and not line.startswith("CANCELLED")]
        self.assertEqual(live, ["09:45-10:15 Jürgen Müller; Ström - Dr. Ames"], listed)
        self.assertIn("CANCELLED 09:00-09:30 Jürgen Müller; Ström - Dr. Ames", listed)


if __name__ == "__main__":
    HELPER = sys.argv.pop(1)
    with tempfile.TemporaryDirectory() as d:
        DIR = d
        subprocess.run([HELPER, d], check=True, stdout=subprocess.DEVNULL)
        unittest.main(verbosity=2)  # says why a test was skipped
