#!/usr/bin/env python3
"""scripts/check-layers on a small tree: it passes the tree as laid out and fails, naming the
fault, on each fault planted in it."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                     "check-layers")

LAYERS = """\
Platform/Base   |      | Base.h | core
Platform/Side   | Base | Side.h | core
Platform/Upper  | Base | Upper.h
QV_Lib/Core     | Platform |
"""

TREE = {
    "Platform/Base/Base.h": "",
    "Platform/Base/Store.h": "",
    "Platform/Base/Store.cpp": '#include "Platform/Base/Store.h"\n',
    "Platform/Side/Side.h": '#include "Platform/Base/Base.h"\n',
    "Platform/Upper/Upper.h": '#include "Platform/Base/Base.h"\n',
    "Platform/Upper/Machinery.h": "",
    "Platform/Upper/Upper.cpp": '#include "Platform/Base/Store.h"\n'
                                '#include "Platform/Upper/Machinery.h"\n',
    "QV_Lib/Core/Core.cpp": '#include "Platform/Side/Side.h"\n#include "Platform/Upper/Upper.h"\n',
    "tests/Platform/Base/StoreTests.cpp": '#include "Platform/Base/Store.h"\n',
    "tests/Platform/Upper/UpperTests.cpp": '#include "Platform/Base/Store.h"\n'
                                           '#include "Support/Platform/Upper/UpperSupport.h"\n',
    "tests/Platform/Upper/Helpers.h": "",
    "tests/Support/Platform/Upper/UpperSupport.h": '#include "Platform/Upper/Machinery.h"\n',
}

# Each fault: the lines it adds, by file, and what the failure must say.
PLANTS = [
    ("an upward edge", {"Platform/Base/Store.cpp": '#include "Platform/Upper/Upper.h"'},
     "Platform/Base stands below Platform/Upper"),
    ("a cycle between folders", {"Platform/Base/Store.cpp": '#include "Platform/Upper/Upper.h"'},
     "a cycle between folders"),
    ("a cycle between headers", {"Platform/Base/Base.h": '#include "Platform/Base/Store.h"',
                                 "Platform/Base/Store.h": '#include "Platform/Base/Base.h"'},
     "a cycle between headers"),
    ("an edge the row does not name",
     {"Platform/Upper/Upper.cpp": '#include "Platform/Side/Side.h"'},
     "the row of Platform/Upper in layers.txt does not name Platform/Side"),
    ("a private platform header in the framework",
     {"QV_Lib/Core/Core.cpp": '#include "Platform/Upper/Machinery.h"'},
     "a private header of Platform/Upper"),
    ("an include that does not resolve", {"QV_Lib/Core/Core.cpp": '#include "QV_Lib/Gone.h"'},
     "which does not exist"),
    ("a test reaching above the layer it tests",
     {"tests/Platform/Base/StoreTests.cpp": '#include "Platform/Upper/Machinery.h"'},
     "which Platform/Base does not stand on"),
    ("test support outside tests/Support",
     {"tests/Platform/Upper/UpperTests.cpp": '#include "Helpers.h"'},
     "test support belongs under tests/Support/"),
    ("a folder without a row", {"Platform/Extra/Extra.cpp": ""}, "has no row in layers.txt"),
    ("documentation that says otherwise",
     {"docs/ARCHITECTURE.md": "| `Platform/Base` | the base | | `Base.h` `Gone.h` |"},
     "layers.txt (may include: -; public: Base.h)"),
    ("a core manager standing on one outside the core",
     {"layers.txt": "Platform/Top | Base Upper | Top.h | core"},
     "Platform/Top is in the text core but names Platform/Upper, which is not"),
    ("a framework folder in the core", {"layers.txt": "QV_Lib/Top | Platform | | core"},
     "only Platform/ folders are in the text core"),
    ("a map that names a file not there", {"docs/MAP.md": "| stores | `Platform/Base/Gone.cpp` |"},
     "docs/MAP.md:1: names Platform/Base/Gone.cpp"),
]


def run_check(root):
    done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


class CheckLayers(unittest.TestCase):
    def make_tree(self, plant=None):
        root = tempfile.mkdtemp(prefix="check-layers-")
        self.addCleanup(shutil.rmtree, root)
        files = {"layers.txt": LAYERS, **TREE}
        for path, line in (plant or {}).items():
            files[path] = files.get(path, "") + line + "\n"
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as file:
                file.write(text)
        return root

    def test_the_tree_as_laid_out_passes(self):
        status, output = run_check(self.make_tree())
        self.assertEqual(status, 0, output)

    def test_each_planted_fault_fails_and_is_named(self):
        for label, plant, message in PLANTS:
            with self.subTest(label):
                status, output = run_check(self.make_tree(plant))
                self.assertEqual(status, 1, output)
                self.assertIn(message, output)


if __name__ == "__main__":
    unittest.main()
