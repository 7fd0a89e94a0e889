#!/usr/bin/env python3
"""scripts/check-layers on small trees of its own: each case adds a few files
(or changes one) to a clean tree of four layers and a program, and says
whether the check must fail and on which include.

    check_layers_test.py PATH_OF_CHECK_LAYERS
"""
import json
import os
import subprocess
import sys
import tempfile

# A clean tree: every include goes down the layers, a test includes what it
# likes. Files map to their lines.
CLEAN = {
    "library/support/strings.h": [],
    "library/support/strings.cpp": ['#include "strings.h"'],
    "library/eos/eos.h": ['#include "strings.h"'],
    "library/eos/eos.cpp": ['#include "eos.h"'],
    "library/eos/core/internal/eval_internal.h": [],
    "library/eos/core/eval.cpp": ['#include "eval_internal.h"', '#include "eos.h"'],
    "kit/kit.h": ['#include "eos.h"'],
    "kit/state.h": [],
    "kit/core/model.cpp": ['#include "kit.h"', '#include <vector>'],
    "fitting/main.cpp": ['#include "kit.h"', '#include "shell/settings.h"'],
    "fitting/shell/settings.h": ['#include "plot/engine.h"'],
    "fitting/plot/engine.h": [],
    "fitting/plot/engine.cpp": ['#include "plot/engine.h"', '#include "kit.h"'],
    "tests/fitting/settings_test.cpp": ['#include "shell/settings.h"', '#include "state.h"'],
}

# The -I folders of each unit's folder, in order.
SUPPORT = ["library/support"]
EOS = ["library/eos"] + SUPPORT
KIT = ["kit"] + EOS
FITTING = ["fitting"] + KIT
# The engine's own units also see its internal folder.
EOS_OWN = EOS + ["library/eos/core/internal"]
INCLUDES = {
    "library/support": SUPPORT,
    "library/eos": EOS,
    "library/eos/core": EOS_OWN,
    "kit/core": KIT,
    "fitting": FITTING,
    "fitting/plot": FITTING,
    "tests/fitting": FITTING + ["tests"],
}

# name, files added or replaced, -I folders replaced, expected offending
# file:line (None: the tree passes).
CASES = [
    ("clean tree", {}, {}, None),
    # The eos unit is given kit's folder: its bare include reaches kit/state.h.
    ("bare include that reaches a higher layer through -I",
     {"library/eos/eos.cpp": ['#include "eos.h"', '#include "state.h"']},
     {"library/eos": ["kit"] + EOS}, "library/eos/eos.cpp:2"),
    # The same include, but a same-named header of a lower layer comes first.
    ("bare include taken by an earlier -I folder of a lower layer",
     {"library/eos/eos.cpp": ['#include "eos.h"', '#include "state.h"'], "library/support/state.h": []},
     {"library/eos": EOS + ["kit"]}, None),
    ("quoted include found beside the includer before any -I folder",
     {"library/eos/eos.cpp": ['#include "eos.h"', '#include "state.h"'], "library/eos/state.h": []},
     {"library/eos": ["kit"] + EOS}, None),
    ("angled include does not look beside the includer",
     {"library/eos/eos.cpp": ['#include "eos.h"', '#include <state.h>'], "library/eos/state.h": []},
     {"library/eos": ["kit"] + EOS}, "library/eos/eos.cpp:2"),
    ("path relative to the includer",
     {"library/support/strings.cpp": ['#include "strings.h"', '#include "../eos/eos.h"']}, {},
     "library/support/strings.cpp:2"),
    ("plot includes shell",
     {"fitting/plot/engine.cpp": ['#include "plot/engine.h"', '#include "kit.h"', '#include "shell/settings.h"']},
     {}, "fitting/plot/engine.cpp:3"),
    # A header no unit includes is checked all the same.
    ("header reached by no unit",
     {"kit/orphan.h": ['// reached by nothing', '#include "../fitting/shell/settings.h"']}, {}, "kit/orphan.h:2"),
    ("program includes a test's header",
     {"fitting/main.cpp": ['#include "kit.h"', '#include "../tests/fitting/helper.h"'], "tests/fitting/helper.h": []},
     {}, "fitting/main.cpp:2"),
    # The engine's internal headers: from the engine and the tests only.
    ("program includes an internal header of the engine by its path",
     {"fitting/main.cpp": ['#include "kit.h"', '#include "../library/eos/core/internal/eval_internal.h"']},
     {}, "fitting/main.cpp:2"),
    ("kit reaches an internal header of the engine through -I",
     {"kit/core/model.cpp": ['#include "kit.h"', '#include "eval_internal.h"']},
     {"kit/core": KIT + ["library/eos/core/internal"]}, "kit/core/model.cpp:2"),
    ("benchmark includes an internal header of the engine",
     {"bench/eos_bench.cpp": ['#include "eos.h"', '#include "eval_internal.h"']},
     {"bench": EOS_OWN}, "bench/eos_bench.cpp:2"),
    ("engine source of another module includes an internal header",
     {"library/eos/eos.cpp": ['#include "eos.h"', '#include "core/internal/eval_internal.h"']}, {}, None),
    ("test includes an internal header of the engine",
     {"tests/eos/eval_test.cpp": ['#include "eval_internal.h"', '#include "eos.h"']},
     {"tests/eos": EOS_OWN + ["tests"]}, None),
]


def make_tree(top, files, includes):
    root = os.path.join(top, "src")
    build = os.path.join(top, "build")
    os.makedirs(build)
    for name, lines in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write("".join(line + "\n" for line in lines))
    entries = []
    for name in files:
        folder = os.path.dirname(name)
        if name.endswith(".cpp"):
            flags = " ".join("-I" + os.path.join(root, d) for d in includes[folder])
            entries.append({"directory": build, "file": os.path.join(root, name),
                            "command": f"c++ {flags} -o x.o -c {os.path.join(root, name)}"})
    with open(os.path.join(build, "compile_commands.json"), "w") as f:
        json.dump(entries, f)
    return root, build


def main():
    script = sys.argv[1]
    failures = 0
    for name, files, includes, expected in CASES:
        with tempfile.TemporaryDirectory() as top:
            root, build = make_tree(top, {**CLEAN, **files}, {**INCLUDES, **includes})
            run = subprocess.run([sys.executable, script, "--root", root, build],
                                 capture_output=True, text=True)
        reported = [line.split(": includes", 1)[0] for line in run.stdout.splitlines()]
        want = [expected] if expected else []
        if run.returncode != (1 if expected else 0) or reported != want:
            failures += 1
            print(f"FAILED {name}: exit {run.returncode}, reported {reported}, expected {want}\n"
                  f"{run.stdout}{run.stderr}")
        else:
            print(f"ok     {name}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
