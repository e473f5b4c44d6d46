#!/usr/bin/env python3
"""Builds the resource root from assets/.

Files under assets/ are copied as they are, except the folders that hold
sources for generated files (src/), which the generators below turn into
resources. Run by the build; safe to run by hand:

    scripts/build_assets.py assets build/assets
"""
import shutil
import sys
from pathlib import Path

SOURCE_FOLDERS = {"src"}
SKIP_FILES = {"CMakeLists.txt"}


def copy_plain_files(src: Path, dest: Path) -> None:
    for path in src.rglob("*"):
        rel = path.relative_to(src)
        if rel.parts[0] in SOURCE_FOLDERS or path.name in SKIP_FILES or path.is_dir():
            continue
        target = dest / rel
        target.parent.mkdir(parents=True, exist_ok=True)
        if not target.exists() or target.stat().st_mtime < path.stat().st_mtime:
            shutil.copy2(path, target)


GENERATORS = []  # each: function(src_root, dest_root)


def main() -> int:
    src, dest = Path(sys.argv[1]), Path(sys.argv[2])
    dest.mkdir(parents=True, exist_ok=True)
    copy_plain_files(src, dest)
    for generate in GENERATORS:
        generate(src, dest)
    return 0


if __name__ == "__main__":
    sys.exit(main())
