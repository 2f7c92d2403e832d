#!/usr/bin/env python3
"""A maintainer gets ahead of the drivers' tables, on copies of them: a new
discrete card and a new APU, one row each in a copy of data/chips.txt,
reach their generations' profiles by ids and by name alone, and the made
database checks clean; once a copy of the tables lists the chips the script
says the rows can go, and without its row an APU of a code name the script
does not know stops it with its name. Making a database again lists every
chip whose answer changes. The game's own tables' slips get a line each.

usage: maintainer_test.py MAKE_PROFILES CONFIG_PROFILES TABLES NEW_CHIPS
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT, TOOL, TABLES, NEW_CHIPS = sys.argv[1:5]
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(SCRIPT)))
SHIPPED = os.path.join(ROOT, "data", "profiles.xml")
DISCRETE, APU = "10de:2f10", "1002:1980"
# The names as the drivers give them: NVIDIA's own, and RADV's with its
# bracket, which the row's name lacks.
DISCRETE_NAME, APU_NAME = "NVIDIA GeForce RTX 5070 SUPER", "AMD Radeon 1080M Graphics (RADV GFX1170)"
# The lines a newer pci.ids would give them, under their vendors.
PCI_IDS_LINES = {"10de": "\t2f10  GB205 [GeForce RTX 5070 SUPER]\n",
                 "1002": "\t1980  Medusa Point [Radeon 1080M Graphics]\n"}


def explain(database, *args):
    run = subprocess.run([TOOL, "explain", "--profiles", database, "--format", "json", *args],
                         capture_output=True, text=True)
    if run.returncode not in (0, 1):
        raise AssertionError(f"explain {' '.join(args)}: status {run.returncode}: {run.stderr}")
    document = json.loads(run.stdout)
    return document["applied"]["profile"] if document.get("applied") else "fallback", "namePass" not in document


class Maintainer(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="maintainer-")
        self.tables = os.path.join(self.folder, "tables")
        shutil.copytree(TABLES, self.tables)
        self.chips = os.path.join(self.folder, "chips.txt")
        self.left_out = os.path.join(self.folder, "chips-left-out.txt")
        shutil.copy(os.path.join(ROOT, "data", "chips-left-out.txt"), self.left_out)
        with open(os.path.join(ROOT, "data", "chips.txt")) as ours, open(NEW_CHIPS) as new:
            self.write_chips(ours.read() + new.read())
        self.database = os.path.join(self.folder, "profiles.xml")
        shutil.copy(SHIPPED, self.database)

    def tearDown(self):
        shutil.rmtree(self.folder)

    def write_chips(self, text):
        with open(self.chips, "w") as f:
            f.write(text)

    def append(self, path, text):
        with open(path, "a") as f:
            f.write(text)

    def written(self):
        with open(self.database, "rb") as f:
            return f.read()

    def drop_row(self, ids):
        with open(self.chips) as f:
            self.write_chips("".join(line for line in f if not line.startswith(ids)))

    def list_in_tables(self):
        path = os.path.join(self.tables, "usr/share/misc/pci.ids")
        with open(path) as f:
            lines = f.readlines()
        with open(path, "w") as f:
            for line in lines:
                f.write(line)
                if line[:4] in PCI_IDS_LINES and line[4:6] == "  ":
                    f.write(PCI_IDS_LINES[line[:4]])

    def make(self, *args):
        return subprocess.run([sys.executable, SCRIPT, self.tables, "--chips", self.chips, "--left-out",
                               self.left_out, "-o", self.database, *args], capture_output=True, text=True)

    def test_new_chips_reach_their_generations_profiles_by_ids_and_by_name(self):
        made = self.make()
        self.assertEqual(made.returncode, 0, made.stderr)
        # Only the APU changes its answer: by name the card reached its
        # profile already, the APU a discrete card's catch-all.
        self.assertIn(f"AmdOther -> AmdApu: 1 chip\n    {APU}  AMD Radeon 1080M Graphics", made.stderr)
        self.assertNotIn(DISCRETE, made.stderr)
        check = subprocess.run([TOOL, "check", self.database], capture_output=True, text=True)
        self.assertEqual((check.returncode, check.stdout), (0, ""), check.stderr)
        for ids, name, profile in [(DISCRETE, DISCRETE_NAME, "NvidiaModern"), (APU, APU_NAME, "AmdApu")]:
            with self.subTest(ids=ids):
                self.assertEqual(explain(self.database, "--id", ids), (profile, True))
                self.assertEqual(explain(self.database, "--description", name), (profile, False))
        usage = subprocess.run([TOOL, "explain", "--help"], capture_output=True, text=True).stdout
        for option in ("--id", "--vendor", "--device", "--description", "--memory", "--renderer"):
            self.assertIn(option, usage)

    def test_once_the_tables_list_the_chips_the_rows_can_go(self):
        self.assertEqual(self.make().returncode, 0)
        self.list_in_tables()
        made = self.make()
        self.assertEqual(made.returncode, 0, made.stderr)
        self.assertRegex(made.stderr, rf"chips.txt:\d+: {DISCRETE}: the drivers' tables place it now, in Blackwell "
                                      rf"as this row does \(GB205 \[GeForce RTX 5070 SUPER\] \(pci.ids\)\): "
                                      rf"the row can go")
        self.assertRegex(made.stderr, rf"chips.txt:\d+: {APU}: the drivers' tables list it \(Medusa Point "
                                      rf".*\) but place it in no generation: its code name \"Medusa Point\" ")
        self.assertIn("nothing changes for players", made.stderr)

        self.drop_row(DISCRETE)
        made = self.make()
        self.assertEqual(made.returncode, 0, made.stderr)
        self.assertIn("nothing changes for players", made.stderr)
        self.assertEqual(explain(self.database, "--id", DISCRETE), ("NvidiaModern", True))

        before = self.written()
        self.drop_row(APU)
        made = self.make()
        self.assertEqual(made.returncode, 1)
        self.assertIn(f'{APU}  Medusa Point [Radeon 1080M Graphics] (pci.ids): its code name "Medusa Point" '
                      f"is in no generation: add it to AMD_CODE_NAME in scripts/generations.py", made.stderr)
        self.assertIn("no database written", made.stderr)
        self.assertEqual(self.written(), before)

    def test_a_chip_moved_to_another_generation_is_listed_with_its_old_and_new_profile(self):
        self.append(self.chips, "8086:46a6 | Gen8 to Gen11 | Intel(R) UHD Graphics 620\n")
        made = self.make()
        self.assertEqual(made.returncode, 0, made.stderr)
        self.assertRegex(made.stderr, r"chips.txt:\d+: 8086:46a6: the drivers' tables place it now in "
                                      r"Xe-LP \(Gen12\) \(IntelXe\), this row in Gen8 to Gen11 \(IntelUhd\)")
        self.assertRegex(made.stderr, r"IntelXe -> IntelUhd: 1 chip\n    8086:46a6  Intel Corporation "
                                      r"Alder Lake-P GT2 \[Iris Xe Graphics\]  \(.*chips.txt:\d+\)\n")
        self.assertEqual(explain(self.database, "--id", "8086:46a6"), ("IntelUhd", True))

    def test_a_slip_in_the_own_tables_is_named_and_nothing_is_written(self):
        before = self.written()
        cases = [
            ("chips", "1002:19801 | RDNA 3.5 APU | AMD Radeon 1080M Graphics\n", "not 'vendor:device | generation"),
            ("chips", "1002:1981 | RDNA 9 | AMD Radeon 9999\n", '"RDNA 9" is neither a generation'),
            ("chips", "1ed5:0100 | Blackwell | MTT S80\n", "vendor 1ed5 has no rule"),
            ("chips", "10de:2f11 | RDNA 4 | NVIDIA GeForce RTX 5080 SUPER\n", "\"RDNA 4\" is for vendor 1002's"),
            ("chips", "1002:1981 | RDNA 4 | AMD Radeon 780M Graphics\n",
             'by its name alone, "AMD Radeon 780M Graphics" reaches AmdApu'),
            ("chips", "10de:2f10 | Ada Lovelace | NVIDIA GeForce RTX 5070 SUPER\n", "stands on line"),
            ("left_out", "1002:/Navi (/ | a pattern that does not compile\n", "does not compile"),
        ]
        for table, line, message in cases:
            with self.subTest(line=line):
                path = self.chips if table == "chips" else self.left_out
                with open(path) as f:
                    kept = f.read()
                self.append(path, line)
                made = self.make()
                with open(path, "w") as f:
                    f.write(kept)
                self.assertNotEqual(made.returncode, 0)
                self.assertIn(message, made.stderr)
                self.assertEqual(self.written(), before)

    def test_a_left_out_row_that_leaves_nothing_out_can_go(self):
        self.append(self.left_out, "10de:2684 | a card a generation places\n1002:/^Medusa/ | not in these tables\n")
        made = self.make()
        self.assertEqual(made.returncode, 0, made.stderr)
        self.assertRegex(made.stderr, r"chips-left-out.txt:\d+: 10de:2684 is placed now \(NvidiaModern\): "
                                      r"the row can go")
        self.assertRegex(made.stderr, r"chips-left-out.txt:\d+: /\^Medusa/ leaves out no chip of the tables")


if __name__ == "__main__":
    if not os.path.isfile(os.path.join(TABLES, "versions.txt")):
        print(f"no tables in {TABLES} (scripts/fetch-tables.sh {TABLES}): skipped")
        sys.exit(77)
    unittest.main(argv=sys.argv[:1], verbosity=2)
