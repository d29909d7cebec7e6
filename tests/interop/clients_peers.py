"""Client folders typed into the folder screens, read back by dbfread.

Usage: clients_peers.py PATH-OF-rix-interop-clients
"""
import datetime
import os
import subprocess
import sys
import tempfile
import unittest

import dbfread

HELPER = None

FIELDS = ["REG_NUMBER", "LASTNAME", "FIRSTNAME", "ADDRESS", "CITY", "STATE", "ZIP", "H_PHONE", "W_PHONE",
          "REFERRAL", "LAST_APPT", "NEXT_APPT", "KEY_DATE", "BIRTH_DATE", "CLASSIF_1", "CLASSIF_2"] + \
         [f"C{k}_{w}" for k in range(1, 9) for w in ("SENT", "RCVD")] + ["NOTES_1", "NOTES_2", "NOTES_3"]
DATES = {"LAST_APPT", "NEXT_APPT", "KEY_DATE", "BIRTH_DATE"} | {f"C{k}_{w}" for k in range(1, 9) for w in ("SENT", "RCVD")}


def typed(name, raw):
    text = bytes.fromhex(raw).decode("cp437") if raw != "-" else ""
    if name in DATES:
        return datetime.date(int(text[:4]), int(text[4:6]), int(text[6:8])) if text else None
    return text


class FoldersReadByDbfread(unittest.TestCase):
    def test_every_folder_as_typed(self):
        with tempfile.TemporaryDirectory() as d:
            subprocess.run([HELPER, d], check=True)
            with open(os.path.join(d, "CLIENTS.TXT"), encoding="ascii") as f:
                lines = f.read().splitlines()
            want = [dict(zip(FIELDS, (typed(n, v) for n, v in zip(FIELDS, l.split()[1:]))))
                    for l in lines if l.startswith("REC ")]
            table = dbfread.DBF(os.path.join(d, "CLIENTS.DBF"), encoding="cp437", char_decode_errors="strict",
                                load=True)
            self.assertEqual(table.field_names, FIELDS)
            self.assertEqual([f.length for f in table.fields][:3], [10, 20, 10])
            self.assertEqual(table.deleted, [])
            got = [{k: (v.rstrip() if isinstance(v, str) else v) for k, v in r.items()} for r in table.records]
            self.assertEqual(got, want)
            self.assertEqual(got[0]["LASTNAME"], "M\u00fcller")
            self.assertEqual(got[0]["BIRTH_DATE"], datetime.date(1950, 1, 1))


if __name__ == "__main__":
    HELPER = sys.argv.pop(1)
    unittest.main()
