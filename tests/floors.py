#!/usr/bin/python3
# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
"""The units stand on the floors ARCHITECTURE.md gives them.

A unit is Foo.h and Foo.cpp (and Foo<Platform>.cpp, which includes Foo.h
first) in one of the five folders; it uses another unit where either of its
files includes the other's header. No unit uses one on a floor above its
own, and no units use each other in a circle, header and source taken
together. Every unit is in the table, and every unit of the table exists.

    floors.py ROOT          checks the tree at ROOT
    floors.py --self-test   plants faults in a copy of this tree and checks
                            that each is found
"""

import os
import re
import shutil
import sys
import tempfile

FOLDERS = ("model", "widgets", "keyboard", "guides", "app")
PROGRAM = "app/main.cpp"  # the entry point stands above every floor
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ROW = re.compile(r"^\|\s*([−-]?\d+)\s*\|([^|]*)\|")
NAME = re.compile(r"`([^`]+)`")


def read_floors(root):
    """The floor of each unit, as the table in ARCHITECTURE.md gives it."""
    floors = {}
    with open(os.path.join(root, "ARCHITECTURE.md"), encoding="utf-8") as f:
        for line in f:
            row = ROW.match(line)
            if not row:
                continue
            floor = int(row.group(1).replace("−", "-"))
            folder = None
            # `guides/KanaGuide`, `AlnumGuide`: the folder carries on.
            for name in NAME.findall(row.group(2)):
                if "/" in name:
                    folder = name.split("/")[0]
                else:
                    name = f"{folder}/{name}"
                floors[name] = floor
    return floors


def includes(path):
    """The quoted includes of a file, with their line numbers."""
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            found = INCLUDE.match(line)
            if found:
                yield number, found.group(1)


def check(root):
    """Every fault of the tree, each as a tuple that names it."""
    floors = read_floors(root)
    faults = []
    files = {}  # each file of the folders and the unit it belongs to
    headers = {}  # each header's name as it is included, and its unit
    for folder in FOLDERS:
        for name in sorted(os.listdir(os.path.join(root, folder))):
            stem, ext = os.path.splitext(name)
            if ext not in (".h", ".cpp"):
                continue
            path = f"{folder}/{name}"
            unit = f"{folder}/{stem}"
            if path == PROGRAM:
                continue
            if unit not in floors and ext == ".cpp":
                # A platform's source of a unit: it includes its header first.
                first = next((h for _, h in includes(os.path.join(root, path))), "")
                owner = f"{folder}/{os.path.splitext(first)[0]}"
                if owner in floors and stem.startswith(os.path.basename(owner)):
                    unit = owner
            if unit not in floors:
                faults.append(("unlisted", path))
                continue
            files[path] = unit
            if ext == ".h":
                headers[name] = unit
    present = set(files.values())
    faults += [("missing", unit) for unit in sorted(floors) if unit not in present]

    uses = {unit: {} for unit in present}  # unit -> used unit -> where
    for path, unit in files.items():
        for number, header in includes(os.path.join(root, path)):
            used = headers.get(os.path.basename(header))
            if used and used != unit:
                uses[unit].setdefault(used, f"{path}:{number}")
    for unit in sorted(uses):
        for used, where in sorted(uses[unit].items()):
            if floors[used] > floors[unit]:
                faults.append(("up", unit, used, where))
    faults += [("circle",) + tuple(c) for c in circles(uses)]
    return faults


def circles(uses):
    """One circle through each set of units that use each other, as the
    list of its units from the least by name."""
    index, low, stack, on, found = {}, {}, [], set(), []

    def visit(unit):  # Tarjan's strongly connected components
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on.add(unit)
        for used in sorted(uses[unit]):
            if used not in index:
                visit(used)
                low[unit] = min(low[unit], low[used])
            elif used in on:
                low[unit] = min(low[unit], index[used])
        if low[unit] == index[unit]:
            component = set()
            while True:
                top = stack.pop()
                on.discard(top)
                component.add(top)
                if top == unit:
                    break
            if len(component) > 1:
                found.append(circle_in(component, uses))

    for unit in sorted(uses):
        if unit not in index:
            visit(unit)
    return sorted(found)


def circle_in(component, uses):
    """The shortest way from the component's first unit back to itself."""
    start = min(component)
    paths = {start: [start]}
    queue = [start]
    while queue:
        unit = queue.pop(0)
        for used in sorted(uses[unit]):
            if used == start:
                return paths[unit]
            if used in component and used not in paths:
                paths[used] = paths[unit] + [used]
                queue.append(used)
    return sorted(component)


def describe(fault):
    kind = fault[0]
    if kind == "unlisted":
        return f"{fault[1]}: a unit that ARCHITECTURE.md's table does not list"
    if kind == "missing":
        return f"{fault[1]}: in ARCHITECTURE.md's table, but no such unit"
    if kind == "up":
        return f"{fault[3]}: {fault[1]} includes {fault[2]}, a floor above it"
    return "units that include each other: " + " -> ".join(fault[1:] + (fault[1],))


def plant(root, path, line):
    """Adds a line at the end of a file; its number."""
    with open(os.path.join(root, path), encoding="utf-8") as f:
        count = sum(1 for _ in f)
    with open(os.path.join(root, path), "a", encoding="utf-8") as f:
        f.write(line + "\n")
    return count + 1


def self_test(source):
    """Each kind of fault planted in a copy of the tree is found, and
    nothing else."""
    with tempfile.TemporaryDirectory() as work:
        shutil.copy(os.path.join(source, "ARCHITECTURE.md"), work)
        for folder in FOLDERS:
            shutil.copytree(os.path.join(source, folder), os.path.join(work, folder))
        before = check(work)
        if before:
            return [f"the tree itself: {describe(f)}" for f in before]
        # Spelling and Typing share a floor and Typing.cpp includes
        # Spelling.h: a source including Typing.h closes a circle that no
        # header shows.
        plant(work, "model/Spelling.cpp", '#include "Typing.h"')
        # The language, which includes none of ours, from below: up a floor
        # and no circle.
        line = plant(work, "widgets/Painting.cpp", '#include "Language.h"')
        up = f"widgets/Painting.cpp:{line}"
        # A widget from the model, which stands below the widgets.
        line = plant(work, "model/Walk.cpp", '#include "Controls.h"')
        widget = f"model/Walk.cpp:{line}"
        with open(os.path.join(work, "widgets/Stray.h"), "w", encoding="utf-8") as f:
            f.write("#pragma once\n")
        for name in ("AlnumGuide.h", "AlnumGuide.cpp"):
            os.remove(os.path.join(work, "guides", name))
        found = set(check(work))
        expected = {
            ("circle", "model/Spelling", "model/Typing"),
            ("up", "widgets/Painting", "app/Language", up),
            ("up", "model/Walk", "widgets/Controls", widget),
            ("unlisted", "widgets/Stray.h"),
            ("missing", "guides/AlnumGuide"),
        }
        return ([f"not found: {describe(f)}" for f in sorted(expected - found)]
                + [f"found, but not planted: {describe(f)}" for f in sorted(found - expected)])


def main(argv):
    if argv[1:] == ["--self-test"]:
        problems = self_test(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    elif len(argv) == 2:
        problems = [describe(f) for f in check(argv[1])]
    else:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
