#!/usr/bin/python3
"""Cuts the game's fonts down to the characters its texts use, for builds that ship their fonts (the web).

Every character outside ASCII in the game's sources and assets, with printable ASCII and a few the text
layout falls back on, goes to the first font of the chain that has it. Writes one TrueType file per font
of the chain that contributes ("cjk.ttf", "latin.ttf") and lists what no font has on stderr.

  subset_fonts.py OUT_DIR SOURCE_DIR...
"""

import logging
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

# The chain the engine uses, with the name each subset is written under.
CHAIN = [
    ("cjk.ttf", ["/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                 "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"]),
    ("latin.ttf", ["/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
                   "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"]),
]
TEXT_SUFFIXES = (".cpp", ".h", ".json", ".txt")
# What the engine draws on its own: the replacement character for broken UTF-8, the ideographic space.
EXTRA = {0xFFFD, 0x3000}
# FreeType's auto-hinter (the engine renders with light hinting) measures a font's blue zones and stem
# widths on these characters (src/autofit/afblue.dat and afscript.h); without them in the subset every
# CJK glyph would be hinted differently from the full font's.
AUTOHINT_REFERENCE = (
    "他们你來們到和地对對就席我时時會来為能舰說说这這齊军同已愿既星是景民照现現理用置要軍那配里開雷露面顾"
    "个为人以個大有主些因它想意生當看着者自著裡过还进進過道還"
    "她将將年得情最样樣通即吗吧听呢品响嗎师師收断斷明眼間间际陈限除陳随際隨"
    "事前學或政斯新沒没然特球第經谁起例別别制动動增指朝期构物确种調调費费都"
    "田囗")


def used_codepoints(dirs):
    points = set(range(0x20, 0x7F)) | EXTRA | {ord(c) for c in AUTOHINT_REFERENCE}
    for top in dirs:
        for root, _, files in os.walk(top):
            for name in files:
                if not name.endswith(TEXT_SUFFIXES):
                    continue
                with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                    points.update(ord(c) for c in f.read() if ord(c) >= 0x80)
    return points


def open_font(path):
    if path.endswith(".ttc"):
        return TTCollection(path).fonts[0], 0
    return TTFont(path), None


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out_dir, dirs = sys.argv[1], sys.argv[2:]
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    os.makedirs(out_dir, exist_ok=True)
    wanted = used_codepoints(dirs)
    for name, candidates in CHAIN:
        path = next((p for p in candidates if os.path.exists(p)), None)
        target = os.path.join(out_dir, name)
        if path is None:
            print(f"subset_fonts: none of {candidates} is installed", file=sys.stderr)
            continue
        font, number = open_font(path)
        cmap = font.getBestCmap()
        mine = sorted(c for c in wanted if c in cmap)
        wanted -= set(mine)
        if not mine:
            if os.path.exists(target):
                os.remove(target)
            continue
        options = subset.Options()
        options.font_number = number if number is not None else 0
        options.notdef_outline = True
        options.name_IDs = ["*"]
        options.name_languages = ["*"]
        options.layout_features = []
        full = subset.load_font(path, options)
        cutter = subset.Subsetter(options)
        cutter.populate(unicodes=mine)
        cutter.subset(full)
        subset.save_font(full, target + ".part", options)
        os.replace(target + ".part", target)
        print(f"subset_fonts: {name}: {len(mine)} characters from {path}, "
              f"{os.path.getsize(target) // 1024} KiB")
    # Control characters and the like are not drawn; anything else missing is worth a look.
    missing = sorted(c for c in wanted if c >= 0x20 and not 0x7F <= c < 0xA0)
    if missing:
        print("subset_fonts: no font has " + " ".join(f"U+{c:04X}" for c in missing), file=sys.stderr)


if __name__ == "__main__":
    main()
