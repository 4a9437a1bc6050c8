#!/usr/bin/python3
"""Cuts a font down to the characters beyond ASCII (the game's own typeface draws ASCII) that a
catalogue's translations use, and those of ALSO: font_subset.py FONT CATALOGUE.po|- OUT.ttf [ALSO]"""
import re
import sys

from fontTools import subset

font, catalogue, out = sys.argv[1:4]
text = sys.argv[4] if len(sys.argv) > 4 else ""
if catalogue != "-":
    with open(catalogue, encoding="utf-8") as f:
        text += "".join(re.findall(r'^(?:msgstr(?:\[\d+\])?\s+)?"(.*)"\s*$', f.read(), re.M))
characters = sorted({c for c in text if ord(c) > 0x7E})
subset.main([font, "--unicodes=" + ",".join("%04X" % ord(c) for c in characters), "--output-file=" + out,
             "--layout-features=", "--drop-tables+=mort,morx", "--no-hinting", "--desubroutinize", "--name-IDs=*", "--notdef-outline"])
