"""Providers, services and calendars typed into the maintenance screens,
read back by dbfread with the values typed.

Usage: maintenance_peers.py PATH-OF-rix-interop-maintenance
"""
import os
import subprocess
import sys
import tempfile
import unittest

import dbfread

HELPER = None


def parse(text):
    files, cur = {}, None
    for line in text.splitlines():
        p = line.split(" ")
        if p[0] == "FILE":
            cur = files[p[1]] = {"records": [], "keys": []}
        elif p[0] == "REC":
            cur["records"].append((p[1] == "1", ["" if v == "-" else bytes.fromhex(v).decode("cp437") for v in p[2:]]))
        elif p[0] == "KEY":
            cur["keys"].append((bytes.fromhex(p[1]).decode("cp437"), int(p[2])))
    return files


def as_dbfread(ftype, text):
    if ftype == "N":
        return int(text) if text.strip() else None
    return text


class MaintenanceFilesReadByDbfread(unittest.TestCase):
    def test_every_record_as_typed(self):
        with tempfile.TemporaryDirectory() as d:
            subprocess.run([HELPER, d], check=True)
            with open(os.path.join(d, "MAINT.TXT"), encoding="ascii") as f:
                expected = parse(f.read())
            self.assertEqual(sorted(expected), ["CALENDAR", "PROVIDER", "SERVICES"])
            for name, want in expected.items():
                with self.subTest(file=name):
                    table = dbfread.DBF(os.path.join(d, name + ".DBF"), encoding="cp437",
                                        char_decode_errors="strict", load=True)
                    types = [f.type for f in table.fields]
                    def row(values):
                        return [as_dbfread(t, v) for t, v in zip(types, values)]
                    live = [row(v) for deleted, v in want["records"] if not deleted]
                    gone = [row(v) for deleted, v in want["records"] if deleted]
                    got = [[v.rstrip() if isinstance(v, str) else v for v in r.values()] for r in table.records]
                    got_deleted = [[v.rstrip() if isinstance(v, str) else v for v in r.values()] for r in table.deleted]
                    self.assertEqual(got, live)
                    self.assertEqual(got_deleted, gone)
            providers = dbfread.DBF(os.path.join(d, "PROVIDER.DBF"), encoding="cp437", load=True)
            self.assertEqual(providers.records[0]["NAME"].rstrip(), "Dr. M\u00fcller")
            self.assertEqual(providers.records[0]["CODE"], "DR2")


if __name__ == "__main__":
    HELPER = sys.argv.pop(1)
    unittest.main()
