#!/usr/bin/env python3
"""scripts/check-packages on a small tree of scripts: the words that call a script's own functions
(defined in it or in a file of the tree it sources) are not read as installed programs of the same
name, and the programs the scripts call still are."""
import importlib.machinery
import importlib.util
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(os.path.dirname(os.path.dirname(HERE)), "scripts", "check-packages")


def load_check():
    loader = importlib.machinery.SourceFileLoader("check_packages", CHECK)
    spec = importlib.util.spec_from_loader("check_packages", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


class OwnFunctions(unittest.TestCase):
    def setUp(self):
        self.check = load_check()
        self.tree = tempfile.TemporaryDirectory()
        root = self.tree.name
        os.makedirs(os.path.join(root, "scripts"))
        os.makedirs(os.path.join(root, "bench", "support"))
        files = {
            # A function named like imagemagick's program, as the window check has one.
            "scripts/window": '#!/usr/bin/env bash\n'
                              'display() { xdotool getdisplaygeometry >/dev/null 2>&1; }\n'
                              'function convert { Xvfb -help; }\n'
                              'until_true display || fail\nconvert\n',
            "bench/support/helpers.sh": 'median() { sort -n | awk "{print}"; }\n',
            "bench/timing.sh": '#!/usr/bin/env bash\nsource "$root/bench/support/helpers.sh"\n'
                               'printf "%s\\n" 1 2 | median | tail -1\n',
            # The same word in a script without such a function calls the program.
            "scripts/other": '#!/usr/bin/env bash\ndisplay -version\n',
        }
        for name, text in files.items():
            with open(os.path.join(root, name), "w") as f:
                f.write(text)
        self.check.ROOT = root
        self.check.SCRIPT_DIRS = ["scripts", "bench"]
        self.check.TEST_PROGRAMS = {}
        # Every word names an installed program, as on a machine with imagemagick and the rest.
        self.check.which = lambda word: "/usr/bin/" + word

    def tearDown(self):
        self.tree.cleanup()

    def test_a_scripts_own_function_is_no_program(self):
        programs = self.check.programs_of_scripts()
        self.assertEqual(programs.get("display"), "scripts/other")
        self.assertNotIn("convert", programs)
        self.assertNotIn("median", programs)
        for program in ("xdotool", "Xvfb", "tail"):
            self.assertIn(program, programs)


if __name__ == "__main__":
    sys.exit(unittest.main())
