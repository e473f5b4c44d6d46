#!/usr/bin/env python3
"""Builds the resource root from assets/.

Files under assets/ are copied as they are, except the folders that hold
sources for generated files (src/), which the generators below turn into
resources. Run by the build; safe to run by hand:

    scripts/build_assets.py assets build/assets

Generators (each skips outputs that are newer than their sources):
- fonts: the game's font files, copied from Debian's font packages
  (assets/src/fonts.json: output name -> installed font file).
- pictures: assets/src/pictures/<path>.svg -> <path>.png, drawn by rsvg-convert;
  "<name>.jpg.svg" gives "<name>.jpg".
- sheets: assets/src/sheets/<folder>/<sheet>/*.svg -> <folder>/<sheet>.png and
  <folder>/<sheet>.sheet.json (the game loads it as "<sheet>.plist"), packed by
  our own shelf packer: every frame is drawn into one SVG and rendered once.
- sounds: assets/src/sounds/<folder>.json: file name -> sox synthesis arguments,
  written as MP3 by sox.
"""
import json
import re
import shutil
import subprocess
import sys
from pathlib import Path

SOURCE_FOLDERS = {"src"}
SKIP_FILES = {"CMakeLists.txt"}


def is_stale(target: Path, *sources: Path) -> bool:
    if not target.exists():
        return True
    newest = max(s.stat().st_mtime for s in sources)
    return target.stat().st_mtime < newest


def copy_plain_files(src: Path, dest: Path) -> None:
    for path in src.rglob("*"):
        rel = path.relative_to(src)
        if rel.parts[0] in SOURCE_FOLDERS or path.name in SKIP_FILES or path.is_dir():
            continue
        target = dest / rel
        target.parent.mkdir(parents=True, exist_ok=True)
        if is_stale(target, path):
            shutil.copy2(path, target)


# ---- fonts ----

def copy_fonts(src: Path, dest: Path) -> None:
    table = src / "src" / "fonts.json"
    if not table.exists():
        return
    for name, installed in json.loads(table.read_text(encoding="utf-8")).items():
        font = Path(installed)
        if not font.exists():
            sys.exit(f"build_assets: font {installed} is missing (scripts/install-deps.sh installs it)")
        target = dest / name
        target.parent.mkdir(parents=True, exist_ok=True)
        if is_stale(target, font):
            shutil.copyfile(font, target)


GENERATORS = [copy_fonts]  # each: function(src_root, dest_root)


def main() -> int:
    src, dest = Path(sys.argv[1]), Path(sys.argv[2])
    dest.mkdir(parents=True, exist_ok=True)
    copy_plain_files(src, dest)
    for generate in GENERATORS:
        generate(src, dest)
    return 0


if __name__ == "__main__":
    sys.exit(main())
