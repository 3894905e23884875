#!/usr/bin/env python3
"""The Chinese catalogue is complete: lupdate over the station's sources, into a
temporary copy of res/zh/tarsel_zh.ts (with any fragments of res/zh/parts), finds
no text that is new or unfinished, and every translation keeps its source's
printf conversions, %1 placeholders and mnemonic letter, so that a formatted
text cannot read the wrong argument and a menu keeps its key.

usage: zh_catalogue_test.py LUPDATE LCONVERT SOURCE_ROOT [lupdate options...]"""
import glob
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PRINTF = re.compile(r"%(?:%|[-+ #0]*(?:\d+|\*)?(?:\.(?:\d+|\*))?(?:hh|h|ll|l|L|z|j|t)?[diouxXeEfFgGaAcsp])")
QT_ARG = re.compile(r"%L?(\d{1,2})")
MNEMONIC = re.compile(r"&([^&\s])")


def conversions(text):
    return [c.replace("l", "") for c in PRINTF.findall(text) if c != "%%"]


def faults(source, translation):
    found = []
    if conversions(source) != conversions(translation):
        found.append("printf conversions %s became %s" % (conversions(source), conversions(translation)))
    if sorted(set(QT_ARG.findall(source))) != sorted(set(QT_ARG.findall(translation))):
        found.append("placeholders differ")
    keys = [m.upper() for m in MNEMONIC.findall(source.replace("&&", ""))]
    if keys and keys != [m.upper() for m in MNEMONIC.findall(translation.replace("&&", ""))]:
        found.append("mnemonic &%s lost" % keys[0])
    return found


def main():
    lupdate, lconvert, root = sys.argv[1:4]
    options = sys.argv[4:]
    catalogue = os.path.join(root, "res", "zh", "tarsel_zh.ts")
    parts = sorted(glob.glob(os.path.join(root, "res", "zh", "parts", "*.ts")))
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, "tarsel_zh.ts")
        inputs = []
        for f in [catalogue] + parts:
            inputs += ["-i", f]
        subprocess.run([lconvert] + inputs + ["-o", copy], check=True)
        subprocess.run([lupdate] + options + ["-silent", os.path.join(root, "src"), "-ts", copy],
                       check=True, cwd=root)
        tree = ET.parse(copy)

    problems = []
    total = 0
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            total += 1
            text = "".join(translation.itertext()) if translation is not None else ""
            if translation is None or translation.get("type") == "unfinished" or not text:
                problems.append("untranslated  %s: %r" % (name, source))
                continue
            for fault in faults(source, text):
                problems.append("%s  %s: %r -> %r" % (fault, name, source, text))
    if total == 0:
        problems.append("the catalogue holds no text at all")
    for p in problems:
        print(p)
    print("%d texts, %d problems" % (total, len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
