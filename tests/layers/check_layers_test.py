#!/usr/bin/env python3
"""scripts/check-layers on small made-up trees: each fault it exists for is reported, a clean tree passes."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers"


def check(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = pathlib.Path(root, "tracewell", name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        run = subprocess.run([sys.executable, str(SCRIPT), root], capture_output=True, text=True)
        return run.returncode, run.stdout


CLEAN = {
    "foundations/ui.hpp": "#include <string>\n",
    "model/workspace.hpp": '#include "foundations/ui.hpp"\n',
    "formats/common/json.hpp": '#include "model/workspace.hpp"\n',
    "formats/via/via.cpp": '#include "formats/common/json.hpp"\n',
    "app/table.cpp": '#include "formats/via/via.hpp"\n',
    "desktop/window.cpp": '#include <QWidget>\n#include "app/table.hpp"\n',
}


class CheckLayers(unittest.TestCase):
    def test_a_layered_tree_passes(self):
        self.assertEqual(check(CLEAN), (0, ""))

    def test_each_fault_is_reported(self):
        cases = [
            ("upward", {"model/workspace.hpp": '#include "app/table.hpp"\n'},
             "model/ includes app/, which is not below it"),
            ("front end", {"app/table.cpp": '#include "desktop/window.hpp"\n'},
             "app/ includes desktop/, which is not below it"),
            ("between front ends", {"batch/main.cpp": '#include "desktop/window.hpp"\n'},
             "batch/ includes desktop/, which is not below it"),
            ("qt in the core", {"io/picture.cpp": "#include <QImage>\n"},
             "the core includes the Qt header <QImage>"),
            ("formats in a circle", {"formats/common/json.hpp": '#include "formats/via/via.hpp"\n'},
             "circle: formats/via -> formats/common -> formats/via"),
            ("unknown folder", {"misc/thing.hpp": "\n"}, "the folder misc/ has no place"),
        ]
        for name, change, message in cases:
            with self.subTest(name):
                code, output = check({**CLEAN, **change})
                self.assertEqual(code, 1)
                self.assertIn(message, output)


if __name__ == "__main__":
    unittest.main()
