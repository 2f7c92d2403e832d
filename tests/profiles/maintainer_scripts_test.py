#!/usr/bin/env python3
"""The maintainer's scripts answer -h and --help, and refuse what would lose
a maintainer's files: fetch-tables.sh touches no folder it did not make,
package.sh packs no checkout whose changes no commit holds. Nothing here
reaches the network: each refusal comes before apt or the build.

usage: maintainer_scripts_test.py REPOSITORY
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = sys.argv[1]
SCRIPTS = os.path.join(ROOT, "scripts")


def run(*command, cwd=None):
    return subprocess.run(command, capture_output=True, text=True, cwd=cwd, timeout=60)


class Help(unittest.TestCase):
    def test_each_script_says_how_it_is_used(self):
        for script, usage in [("make-profiles.py", "usage: make-profiles.py"),
                              ("fetch-tables.sh", "usage: scripts/fetch-tables.sh DIR"),
                              ("package.sh", "usage: scripts/package.sh")]:
            for option in ("-h", "--help"):
                with self.subTest(script=script, option=option):
                    answer = run(os.path.join(SCRIPTS, script), option)
                    self.assertEqual(answer.returncode, 0, answer.stderr)
                    self.assertIn(usage, answer.stdout)

    def test_make_profiles_without_its_tables_says_what_is_missing(self):
        answer = run(os.path.join(SCRIPTS, "make-profiles.py"))
        self.assertEqual(answer.returncode, 2)
        self.assertIn("the tables' folder is missing", answer.stderr)


class FetchTables(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="fetch-tables-")

    def tearDown(self):
        shutil.rmtree(self.folder)

    def put(self, path, text="x\n"):
        path = os.path.join(self.folder, "dir", path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def test_a_folder_it_did_not_make_is_left_as_it_is(self):
        cases = [
            (["usr/local/mine.txt"], "did not write, such as"),
            ([".fetch-tables", "versions.txt", "usr/share/misc/pci.ids", "usr/share/misc/notes"], "did not write"),
            (["versions.txt", "usr/share/misc/pci.ids"], "no .fetch-tables (an earlier fetch-tables.sh"),
            (["notes.txt"], "did not write"),
        ]
        for files, message in cases:
            with self.subTest(files=files):
                shutil.rmtree(os.path.join(self.folder, "dir"), ignore_errors=True)
                for path in files:
                    self.put(path)
                answer = run(os.path.join(SCRIPTS, "fetch-tables.sh"), os.path.join(self.folder, "dir"))
                self.assertEqual(answer.returncode, 2, answer.stderr)
                self.assertIn(message, answer.stderr)
                for path in files:
                    self.assertTrue(os.path.isfile(os.path.join(self.folder, "dir", path)), path)
                self.assertFalse(os.path.exists(os.path.join(self.folder, "dir", ".apt")))

    def test_a_file_is_no_folder(self):
        path = os.path.join(self.folder, "file")
        with open(path, "w") as f:
            f.write("mine\n")
        answer = run(os.path.join(SCRIPTS, "fetch-tables.sh"), path)
        with open(path) as f:
            self.assertEqual((answer.returncode, f.read()), (2, "mine\n"))
        self.assertIn("not a folder", answer.stderr)


class Package(unittest.TestCase):
    def test_a_checkout_with_changes_is_refused_with_each_change_named(self):
        with tempfile.TemporaryDirectory(prefix="package-") as folder:
            checkout = os.path.join(folder, "checkout")
            os.makedirs(os.path.join(checkout, "scripts"))
            shutil.copy(os.path.join(SCRIPTS, "package.sh"), os.path.join(checkout, "scripts"))
            with open(os.path.join(checkout, "README.md"), "w") as f:
                f.write("the game\n")
            for command in (["init", "-q"], ["add", "."], ["-c", "user.name=m", "-c", "user.email=m@example.org",
                                                             "commit", "-q", "-m", "one"]):
                self.assertEqual(run("git", *command, cwd=checkout).returncode, 0)
            with open(os.path.join(checkout, "README.md"), "a") as f:
                f.write("changed\n")
            with open(os.path.join(checkout, "profiles.xml"), "w") as f:
                f.write("<Profiles/>\n")
            out = os.path.join(folder, "out")
            answer = run(os.path.join(checkout, "scripts", "package.sh"), "--built", out)
            self.assertEqual(answer.returncode, 2, answer.stderr)
            self.assertIn("the checkout has changes that commit", answer.stderr)
            self.assertIn(" M README.md", answer.stderr)
            self.assertIn("?? profiles.xml", answer.stderr)
            self.assertIn("--with-changes", answer.stderr)
            self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
