#!/usr/bin/env python3
"""The layer check on trees made for it: a tree that keeps the rules passes
in silence, and each include that breaks one is reported with its file and
line, with exit status 1. Usage: check_layers_test.py CHECK_LAYERS_SCRIPT"""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else None

# Includes every folder may make: its own, those below it, libs/base, and the
# presenter's Qt in platform/qt; the program's entry may include the presenter.
KEPT = {
    "ui/VideoPage.cpp": '#include "ui/VideoPage.h"\n#include "settings/ConfigData.h"\n#include <string>\n',
    "detect/Match.cpp": '#include "detect/Match.h"\n#include "libs/base/FileRead.h"\n',
    "platform/qt/Presenter.cpp": '#include <QWidget>\n#include <QtCore/QString>\n#include "platform/win/Window.h"\n',
    "app/main.cpp": '#include "app/ConfigApp.h"\n#include "platform/qt/Presenter.h"\n',
    "libs/renderer/system/Probe.cpp": '#include "libs/renderer/AdapterFacts.h"\n#include "engine/Renderer.h"\n',
    # The tool's entry puts its commands together; a command reads what they
    # share and the program's detection.
    "tools/profiles/main.cpp": '#include "tools/profiles/check/Check.h"\n#include "tools/profiles/shared/Text.h"\n',
    "tools/profiles/check/Check.cpp": '#include "tools/profiles/shared/Text.h"\n#include "detect/Match.h"\n',
}


def check(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as stream:
                stream.write(text)
        run = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True, check=False)
    return run.returncode, sorted(run.stdout.splitlines())


class LayerCheck(unittest.TestCase):
    def test_a_tree_that_keeps_the_rules_passes_in_silence(self):
        self.assertEqual(check(KEPT), (0, []))

    def test_each_broken_rule_is_reported_where_it_stands(self):
        cases = [
            ("Qt in the system's code", "ui/Sheet.cpp", "#include <string>\n#include <QWidget>\n",
             "ui/Sheet.cpp:2: ui may not include Qt"),
            ("Qt in a header", "settings/Text.h", "#pragma once\n#include <QtCore/QString>\n",
             "settings/Text.h:2: settings may not include Qt"),
            ("Qt in the program's entry, which may include the presenter alone", "app/main.cpp",
             '#include "platform/qt/Presenter.h"\n#include <QApplication>\n', "app/main.cpp:2: app may not include Qt"),
            ("a folder above its own", "detect/Match.cpp", '#include "ui/VideoPage.h"\n',
             "detect/Match.cpp:1: detect may not include ui/VideoPage.h"),
            ("a header of a folder above its own", "record/Fields.h", '#pragma once\n#include "settings/ConfigData.h"\n',
             "record/Fields.h:2: record may not include settings/ConfigData.h"),
            ("the presenter from a file other than the entry", "app/ConfigApp.cpp", '#include "platform/qt/Presenter.h"\n',
             "app/ConfigApp.cpp:1: app may not include platform/qt/Presenter.h"),
            ("one command of the tool reading another's", "tools/profiles/coverage/Coverage.cpp",
             '#include "tools/profiles/explain/Explain.h"\n',
             "tools/profiles/coverage/Coverage.cpp:1: tools/profiles/coverage may not include "
             "tools/profiles/explain/Explain.h"),
            ("what the tool's commands share reading a command", "tools/profiles/shared/Text.h",
             '#pragma once\n#include "tools/profiles/check/Check.h"\n',
             "tools/profiles/shared/Text.h:2: tools/profiles/shared may not include tools/profiles/check/Check.h"),
            ("a command of the tool reading the tool's entry", "tools/profiles/check/Check.cpp",
             '#include "tools/profiles/main.cpp"\n',
             "tools/profiles/check/Check.cpp:1: tools/profiles/check may not include tools/profiles/main.cpp"),
        ]
        for why, path, text, report in cases:
            with self.subTest(why):
                self.assertEqual(check({**KEPT, path: text}), (1, [report]))


if __name__ == "__main__":
    unittest.main()
