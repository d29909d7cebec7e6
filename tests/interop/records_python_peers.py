"""Record files between our layer and the Python peers (dbfread, dbf) and
dbview, in both directions.

Usage: records_python_peers.py PATH-OF-rix-interop-records
"""
import datetime
import os
import subprocess
import sys
import tempfile
import unittest

import dbf
import dbfread

HELPER = None


def parse_expect(text):
    """EXPECT.TXT -> {name: {count, date, fields: [(name, type, width, dec)], records: [(deleted, [bytes])]}}"""
    files, cur = {}, None
    for line in text.splitlines():
        parts = line.split(" ")
        if parts[0] == "FILE":
            cur = {"count": int(float(parts[2])), "date": datetime.date.fromisoformat(parts[3]), "fields": [], "records": []}
            files[parts[1]] = cur
        elif parts[0] == "FIELD":
            cur["fields"].append((parts[1], parts[2], int(parts[3]), int(parts[4])))
        elif parts[0] == "REC":
            values = [b"" if v == "-" else bytes.fromhex(v) for v in parts[2:]]
            cur["records"].append((parts[1] == "1", values))
    return files


def expected_value(ftype, raw):
    """A stored field as the Python peers give it back."""
    text = raw.decode("cp437")
    if ftype == "C":
        return text.rstrip()
    if ftype == "N":
        return int(text) if text.strip() else None
    if ftype == "D":
        return datetime.date(int(text[:4]), int(text[4:6]), int(text[6:8])) if text.strip() else None
    raise AssertionError("type " + ftype)


def normalise(ftype, value):
    if ftype == "C":
        return value.rstrip() if value is not None else ""
    if ftype == "N" and value is not None:
        return int(value)
    if ftype == "D" and value is not None:
        return datetime.date(value.year, value.month, value.day)
    return value


class OurFilesReadByPeers(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.dir = cls.tmp.name
        subprocess.run([HELPER, "write", cls.dir], check=True)
        with open(os.path.join(cls.dir, "EXPECT.TXT"), encoding="ascii") as f:
            cls.expect = parse_expect(f.read())

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_every_kind_is_there(self):
        self.assertEqual(sorted(self.expect), sorted(["CLIENTS.DBF", "PROVIDER.DBF", "CALENDAR.DBF", "SERVICES.DBF",
                                                      "AD123188.DBF", "EXPORT.DBF"]))
        for name, e in self.expect.items():
            self.assertTrue(any(d for d, _ in e["records"]), name + " has deleted records")
            self.assertTrue(any(any(b >= 0x80 for v in vals for b in v) for _, vals in e["records"]), name + " CP437")

    def test_dbfread(self):
        for name, e in self.expect.items():
            with self.subTest(file=name):
                t = dbfread.DBF(os.path.join(self.dir, name), encoding="cp437", load=True)
                self.assertEqual([(f.name, f.type, f.length, f.decimal_count) for f in t.fields], e["fields"])
                self.assertEqual(t.date, e["date"])
                self.assertEqual(len(t.records) + len(t.deleted), e["count"])
                types = [f[1] for f in e["fields"]]
                for deleted, got_list in ((False, t.records), (True, t.deleted)):
                    want = [[expected_value(ty, v) for ty, v in zip(types, vals)]
                            for d, vals in e["records"] if d == deleted]
                    got = [list(r.values()) for r in got_list]
                    self.assertEqual(got, want, "deleted" if deleted else "live")

    def test_python_dbf(self):
        for name, e in self.expect.items():
            with self.subTest(file=name):
                t = dbf.Table(os.path.join(self.dir, name), codepage="cp437")
                t.open(dbf.READ_ONLY)
                try:
                    self.assertEqual(t.field_names, [f[0].lower() for f in e["fields"]])
                    def spec(f):
                        n = f[0].lower()
                        return {"C": "%s C(%d)" % (n, f[2]), "N": "%s N(%d,%d)" % (n, f[2], f[3]), "D": n + " D"}[f[1]]
                    self.assertEqual(t.structure(), [spec(f) for f in e["fields"]])
                    self.assertEqual(t.last_update, e["date"])
                    self.assertEqual(len(t), e["count"])
                    types = [f[1] for f in e["fields"]]
                    for rec, (deleted, vals) in zip(t, e["records"]):
                        self.assertEqual(dbf.is_deleted(rec), deleted)
                        got = [normalise(ty, rec[i]) for i, ty in enumerate(types)]
                        self.assertEqual(got, [expected_value(ty, v) for ty, v in zip(types, vals)])
                finally:
                    t.close()

    def test_dbview(self):
        for name, e in self.expect.items():
            with self.subTest(file=name):
                out = subprocess.run(["dbview", "-b", "-t", "-D", "-r", os.path.join(self.dir, name)],
                                     check=True, capture_output=True).stdout
                lines = [l for l in out.split(b"\n") if l]
                self.assertEqual(len(lines), e["count"])
                for line, (deleted, vals) in zip(lines, e["records"]):
                    cells = line.split(b":")
                    self.assertEqual(cells[0].strip(), b"*" if deleted else b"")
                    self.assertEqual(cells[1:1 + len(vals)], [v.strip(b" ") for v in vals])


class PeerFilesReadByUs(unittest.TestCase):
    def test_file_written_by_python_dbf(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "PEER.DBF")
            t = dbf.Table(path, "NAME C(12); QTY N(5,0); WHEN D; NOTE C(30)", dbf_type="db3", codepage="cp437")
            t.open(dbf.READ_WRITE)
            rows = [("Müller", 42, datetime.date(1988, 8, 8), "Straße ½"),
                    ("Ölberg", None, None, ""),
                    ("gone", 7, datetime.date(2026, 1, 2), "deleted one"),
                    ("Zoë", 99999, datetime.date(2079, 12, 31), "x" * 30)]
            for r in rows:
                t.append(r)
            dbf.delete(t[2])
            t.close()
            dump = subprocess.run([HELPER, "dump", path], check=True, capture_output=True, text=True).stdout
            got = parse_expect(dump)["PEER.DBF"]
            self.assertEqual(got["fields"], [("NAME", "C", 12, 0), ("QTY", "N", 5, 0), ("WHEN", "D", 8, 0),
                                             ("NOTE", "C", 30, 0)])
            self.assertEqual(got["count"], 4)
            types = ["C", "N", "D", "C"]
            self.assertEqual([d for d, _ in got["records"]], [False, False, True, False])
            for (deleted, vals), row in zip(got["records"], rows):
                self.assertEqual([expected_value(ty, v) for ty, v in zip(types, vals)],
                                 [normalise(ty, x) if x != "" else "" for ty, x in zip(types, row)])


class PeerFilesReshapedByUs(unittest.TestCase):
    """Files of another layout written by a peer: the program re-shapes them,
    keeps the original byte for byte as .OLD, keeps every value it has a
    field for and every deletion flag."""

    def reshape(self, d, name, spec, rows, deleted=()):
        path = os.path.join(d, name)
        t = dbf.Table(path, spec, dbf_type="db3", codepage="cp437")
        t.open(dbf.READ_WRITE)
        for r in rows:
            t.append(r)
        for i in deleted:
            dbf.delete(t[i])
        t.close()
        with open(path, "rb") as f:
            original = f.read()
        run = subprocess.run([HELPER, "reshape", path], capture_output=True, text=True)
        return original, run

    def read(self, path):
        table = dbfread.DBF(path, encoding="cp437", load=True)
        return table

    def test_extra_column_is_kept_in_old_and_known_values_in_the_new_file(self):
        with tempfile.TemporaryDirectory() as d:
            rows = [("CON", "Consultation", 30, "99201", 45.5), ("XR", "X-ray", 15, "70100", 120.0),
                    ("OLD", "Retired", 20, "11111", 1.25)]
            original, run = self.reshape(d, "SERVICES.DBF",
                                         "SERV_CODE C(3); DESCRIPTON C(15); LENGTH N(3,0); HCFA_CODE C(5); PRICE N(7,2)",
                                         rows, deleted=[2])
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            with open(os.path.join(d, "SERVICES.OLD"), "rb") as f:
                self.assertEqual(f.read(), original)
            self.assertFalse(os.path.exists(os.path.join(d, "SERVNEW.DBF")))
            table = self.read(os.path.join(d, "SERVICES.DBF"))
            self.assertEqual([f.name for f in table.fields], ["SERV_CODE", "DESCRIPTON", "LENGTH", "HCFA_CODE"])
            self.assertEqual([(r["SERV_CODE"], r["DESCRIPTON"], r["LENGTH"], r["HCFA_CODE"]) for r in table.records],
                             [(c, n, l, h) for c, n, l, h, _ in rows[:2]])
            self.assertEqual([(r["SERV_CODE"], r["LENGTH"]) for r in table.deleted], [("OLD", 20)])
            # The prices are all in the kept original.
            old = self.read(os.path.join(d, "SERVICES.OLD"))
            self.assertEqual([r["PRICE"] for r in old.records] + [r["PRICE"] for r in old.deleted], [45.5, 120.0, 1.25])

    def test_wider_number_with_decimals_is_copied_as_whole_minutes(self):
        with tempfile.TemporaryDirectory() as d:
            rows = [("CON", "Consultation", 30, "99201"), ("XR", "X-ray", 5, "70100")]
            original, run = self.reshape(d, "SERVICES.DBF",
                                         "SERV_CODE C(3); DESCRIPTON C(15); LENGTH N(5,1); HCFA_CODE C(5)", rows)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            table = self.read(os.path.join(d, "SERVICES.DBF"))
            self.assertEqual([(r["SERV_CODE"], r["LENGTH"]) for r in table.records], [("CON", 30), ("XR", 5)])

    def test_a_value_that_would_be_cut_stops_the_reshape_and_changes_nothing(self):
        with tempfile.TemporaryDirectory() as d:
            rows = [("CON", "Consultation", 7.5, "99201")]
            original, run = self.reshape(d, "SERVICES.DBF",
                                         "SERV_CODE C(3); DESCRIPTON C(15); LENGTH N(5,1); HCFA_CODE C(5)", rows)
            self.assertNotEqual(run.returncode, 0)
            with open(os.path.join(d, "SERVICES.DBF"), "rb") as f:
                self.assertEqual(f.read(), original)
            self.assertEqual(sorted(os.listdir(d)), ["SERVICES.DBF"])

    def rows(self, run):
        return [[bytes.fromhex(h).decode("cp437") if h != "-" else "" for h in line.split()[1:]]
                for line in run.stdout.splitlines() if line.startswith("ROW")]

    def test_wider_text_that_does_not_fit_is_read_cut_from_the_file_as_it_stands(self):
        with tempfile.TemporaryDirectory() as d:
            rows = [("CON", "Consultation with the specialist", 30, "99201"), ("XR", "X-ray", 15, "70100")]
            original, run = self.reshape(d, "SERVICES.DBF",
                                         "SERV_CODE C(3); DESCRIPTON C(40); LENGTH N(3,0); HCFA_CODE C(5)", rows)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            with open(os.path.join(d, "SERVICES.DBF"), "rb") as f:
                self.assertEqual(f.read(), original)
            self.assertEqual(sorted(os.listdir(d)), ["SERVICES.DBF"])
            self.assertEqual(self.rows(run), [["CON", "Consultation wi", " 30", "99201"],
                                              ["XR ", "X-ray" + " " * 10, " 15", "70100"]])

    def test_wider_text_that_fits_is_reshaped(self):
        with tempfile.TemporaryDirectory() as d:
            rows = [("CON", "Consultation", 30, "99201")]
            original, run = self.reshape(d, "SERVICES.DBF",
                                         "SERV_CODE C(3); DESCRIPTON C(40); LENGTH N(3,0); HCFA_CODE C(5)", rows)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            with open(os.path.join(d, "SERVICES.OLD"), "rb") as f:
                self.assertEqual(f.read(), original)
            table = self.read(os.path.join(d, "SERVICES.DBF"))
            self.assertEqual([(f.name, f.length) for f in table.fields][1], ("DESCRIPTON", 15))

    def test_client_file_with_a_memo_field(self):
        with tempfile.TemporaryDirectory() as d:
            spec = ("REG_NUMBER C(10); LASTNAME C(20); FIRSTNAME C(10); ADDRESS C(25); CITY C(15); STATE C(2); "
                    "ZIP C(10); H_PHONE C(13); W_PHONE C(13); REFERRAL C(10); LAST_APPT D; NEXT_APPT D; "
                    "KEY_DATE D; BIRTH_DATE D; CLASSIF_1 C(25); CLASSIF_2 C(25); "
                    + "; ".join("C%d_SENT D; C%d_RCVD D" % (i, i) for i in range(1, 9))
                    + "; NOTES_1 C(60); NOTES_2 C(60); NOTES_3 C(60); HISTORY M")
            blank = [None] * 16
            rows = [("R1", "Müller", "Anna", "1 Main St", "Springfield", "IL", "62701", "(217)555-0101",
                     "", "Dr. X", datetime.date(1988, 8, 1), None, None, datetime.date(1950, 2, 3), "A", "B")
                    + tuple(blank) + ("note one", "", "", "a long history"),
                    ("R2", "Smith", "Bob", "", "", "", "", "", "", "", None, None, None, None, "", "")
                    + tuple(blank) + ("", "", "", "")]
            original, run = self.reshape(d, "CLIENTS.DBF", spec, rows, deleted=[1])
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            with open(os.path.join(d, "CLIENTS.OLD"), "rb") as f:
                self.assertEqual(f.read(), original)
            table = self.read(os.path.join(d, "CLIENTS.DBF"))
            self.assertEqual(len(table.fields), 35)
            live = table.records
            self.assertEqual([(r["LASTNAME"], r["FIRSTNAME"], r["BIRTH_DATE"], r["NOTES_1"]) for r in live],
                             [("Müller", "Anna", datetime.date(1950, 2, 3), "note one")])
            self.assertEqual([r["LASTNAME"] for r in table.deleted], ["Smith"])


if __name__ == "__main__":
    HELPER = sys.argv.pop(1)
    unittest.main(verbosity=2)
