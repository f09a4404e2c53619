#!/usr/bin/python3
# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
"""The catalogues against the code: lupdate makes each anew from the
sources onto a copy, and the copy must hold no unfinished, vanished or
obsolete entry, no empty translation, and in each translation the
placeholders of its source text, each once.

  catalogue.py LUPDATE [OPTION...] -- CATALOGUE.ts... SOURCE...
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def main():
    args = sys.argv[1:]
    split = args.index("--")
    lupdate, options, rest = args[0], args[1:split], args[split + 1:]
    catalogues = [a for a in rest if a.endswith(".ts")]
    sources = [a for a in rest if not a.endswith(".ts")]
    faults = []
    with tempfile.TemporaryDirectory() as work:
        for catalogue in catalogues:
            copy = os.path.join(work, os.path.basename(catalogue))
            shutil.copyfile(catalogue, copy)
            run = subprocess.run([lupdate, *options, *sources, "-ts", copy],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                faults.append("%s: lupdate failed:\n%s%s" % (catalogue, run.stdout, run.stderr))
                continue
            for context in ET.parse(copy).getroot().iter("context"):
                name = context.findtext("name")
                for message in context.iter("message"):
                    source = message.findtext("source") or ""
                    translation = message.find("translation")
                    where = "%s: %s: %r" % (os.path.basename(catalogue), name, source)
                    kind = translation.get("type") if translation is not None else "missing"
                    text = translation.text or "" if translation is not None else ""
                    if kind:
                        faults.append("%s is %s" % (where, kind))
                    elif not text:
                        faults.append("%s has an empty translation" % where)
                    elif sorted(re.findall(r"%\d", source)) != sorted(re.findall(r"%\d", text)):
                        faults.append("%s: placeholders differ in %r" % (where, text))
    for fault in faults:
        print("FAIL: " + fault)
    print("%d catalogue(s) checked, %d fault(s)" % (len(catalogues), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
