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


if __name__ == "__main__":
    HELPER = sys.argv.pop(1)
    unittest.main(verbosity=2)
