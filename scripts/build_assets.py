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
  written as MP3 by sox (libsox-fmt-mp3).
- maps: the level-select maps and their sheets, from json/levelNumber.json
  (scripts/select_maps.py).

Pictures and sheets may name colours of assets/src/palette.json as {{name}}.
Every PNG drawn is stored again by --picture-tool PATH (the build passes its own
small converter), unfiltered, as the game decodes it fastest; JPEG outputs are
made by it too. Without the tool PNGs stay as rsvg-convert wrote them.
"""
import json
import math
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

import select_maps

SOURCE_FOLDERS = {"src"}
SKIP_FILES = {"CMakeLists.txt"}


def is_stale(target: Path, *sources: Path) -> bool:
    if not target.exists():
        return True
    newest = max(s.stat().st_mtime for s in sources)
    return target.stat().st_mtime < newest


MANIFEST = ".copied-files"


def copy_plain_files(src: Path, dest: Path) -> None:
    copied = set()
    for path in src.rglob("*"):
        rel = path.relative_to(src)
        if rel.parts[0] in SOURCE_FOLDERS or path.name in SKIP_FILES or path.is_dir():
            continue
        copied.add(rel.as_posix())
        target = dest / rel
        target.parent.mkdir(parents=True, exist_ok=True)
        if is_stale(target, path):
            shutil.copy2(path, target)
    # A file taken out of assets/ leaves the resource root too, so an old build
    # never passes a test that a clean checkout would fail.
    manifest = dest / MANIFEST
    if manifest.exists():
        for old in set(manifest.read_text(encoding="utf-8").splitlines()) - copied:
            (dest / old).unlink(missing_ok=True)
    manifest.write_text("\n".join(sorted(copied)) + "\n", encoding="utf-8")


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


# ---- palette ----

def load_palette(src: Path) -> tuple:
    """The palette's colours, and the files an output drawn with it depends on."""
    path = src / "src" / "palette.json"
    if not path.exists():
        return {}, []
    return json.loads(path.read_text(encoding="utf-8")), [path]


def fill_palette(text: str, palette: dict, where: Path) -> str:
    """Replaces {{name}} with the palette's colour, so every picture shares one set of colours."""
    def colour(match):
        name = match.group(1)
        if name not in palette:
            sys.exit(f"build_assets: {where}: no colour {name!r} in assets/src/palette.json")
        return palette[name]
    return re.sub(r"\{\{\s*([A-Za-z0-9_]+)\s*\}\}", colour, text)


def picture_tool() -> str:
    for i, arg in enumerate(sys.argv):
        if arg == "--picture-tool" and i + 1 < len(sys.argv):
            return sys.argv[i + 1]
    return ""


def rsvg(svg_text: str, target: Path, work: Path) -> None:
    work.write_text(svg_text, encoding="utf-8")
    target.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["rsvg-convert", "-f", "png", "-o", str(target), str(work)], check=True)
    if picture_tool():
        subprocess.run([picture_tool(), "png", str(target), str(target)], check=True)


def picture_tool_files() -> list:
    """The tool, as a source of every picture: a new one stores them anew."""
    return [Path(picture_tool())] if picture_tool() else []


# ---- pictures ----


def draw_pictures(src: Path, dest: Path) -> None:
    root = src / "src" / "pictures"
    if not root.exists():
        return
    palette, palette_files = load_palette(src)
    for svg in sorted(root.rglob("*.svg")):
        rel = svg.relative_to(root)
        name = rel.name[:-len(".svg")]
        jpeg = name.endswith(".jpg")
        target = dest / rel.parent / (name if "." in name else name + ".png")
        if not is_stale(target, svg, *palette_files, *picture_tool_files()):
            continue
        work = WORK / "pictures" / rel.parent
        work.mkdir(parents=True, exist_ok=True)
        png = work / (name + ".png") if jpeg else target
        rsvg(fill_palette(svg.read_text(encoding="utf-8"), palette, svg), png, work / rel.name)
        if jpeg:
            tool = picture_tool()
            if not tool:
                sys.exit(f"build_assets: {svg} makes a JPEG, which needs --picture-tool")
            target.parent.mkdir(parents=True, exist_ok=True)
            subprocess.run([tool, "jpeg", str(png), str(target)], check=True)


# ---- sprite sheets ----

PADDING = 2


def svg_size(text: str, where: Path) -> tuple:
    root = ET.fromstring(text)
    def number(attr):
        value = root.get(attr)
        if value is None:
            sys.exit(f"build_assets: {where} needs width and height on its <svg>")
        return float(re.sub(r"px$", "", value.strip()))
    return number("width"), number("height")


# No side of a sheet longer than this: the smallest most devices take.
LONGEST_SIDE = 2048


def sheet_packer_files() -> list:
    """The packer, as a source of every sheet: a new one lays them out anew."""
    return [Path(__file__)]


def shelf_rows(sizes: dict, order: list, width: int) -> tuple:
    """Places frames (name -> (w, h)) in rows across width, in order; returns (positions, height)."""
    positions, x, y, row = {}, PADDING, PADDING, 0
    for n in order:
        w, h = sizes[n]
        if x + w + PADDING > width:
            x, y, row = PADDING, y + row + PADDING, 0
        positions[n] = (x, y)
        x += w + PADDING
        row = max(row, h)
    return positions, y + row + PADDING


def shelf_pack(sizes: dict, smallest: bool = False) -> tuple:
    """Places frames (name -> (w, h)) in rows, tallest first; returns (positions, width, height).

    The rows run across a power of two; or, when smallest, across the width of all that
    makes the sheet smallest (neither side past LONGEST_SIDE where the frames allow it),
    for large frames of which a screen shows a few: a sheet is held whole in memory
    while any of its frames shows."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], n))
    if not smallest:
        area = sum((w + PADDING) * (h + PADDING) for w, h in sizes.values())
        widest = max(w for w, _ in sizes.values()) + PADDING
        width = 64
        while width < max(widest, (area ** 0.5) * 1.1):
            width *= 2
        positions, height = shelf_rows(sizes, order, width)
        return positions, width, height
    widest = max(w for w, _ in sizes.values()) + 2 * PADDING
    best = None
    for width in range(widest, max(widest, LONGEST_SIDE) + 1):
        positions, height = shelf_rows(sizes, order, width)
        key = (height > LONGEST_SIDE, width * height, max(width, height))
        if best is None or key < best[0]:
            best = (key, positions, width, height)
    return best[1], best[2], best[3]


def nested_svg(text: str, prefix: str, x: float, y: float, w: float, h: float) -> str:
    """The frame's drawing as an <svg> placed at (x, y), its ids made unique in the sheet."""
    text = re.sub(r"<\?xml[^>]*\?>", "", text)
    text = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', text)
    text = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", text)
    text = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', text)
    open_tag = re.search(r"<svg\b[^>]*>", text)
    tag = open_tag.group(0)
    view_box = re.search(r'viewBox="([^"]+)"', tag)
    box = view_box.group(1) if view_box else f"0 0 {w:g} {h:g}"
    inner = text[open_tag.end():text.rindex("</svg>")]
    return f'<svg x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" viewBox="{box}">{inner}</svg>'


def pack_sheet(texts: dict, png: Path, table: Path, work: Path, smallest: bool = False) -> None:
    """Packs frames (name.png -> SVG text, palette filled) into png and its table (smallest: see shelf_pack)."""
    sizes = {name: svg_size(text, png) for name, text in texts.items()}
    positions, width, height = shelf_pack({n: (math.ceil(w), math.ceil(h)) for n, (w, h) in sizes.items()}, smallest)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             f'width="{width}" height="{height}">']
    entries = {}
    for i, name in enumerate(sorted(texts)):
        x, y = positions[name]
        w, h = sizes[name]
        parts.append(nested_svg(texts[name], f"f{i}_", x, y, w, h))
        entries[name] = {"rect": [x, y, math.ceil(w), math.ceil(h)]}
    parts.append("</svg>")
    work.mkdir(parents=True, exist_ok=True)
    rsvg("\n".join(parts), png, work / "sheet.svg")
    lines = [f'  {json.dumps(n)}: {json.dumps(entries[n])}' for n in sorted(entries)]
    table.write_text('{\n "texture": ' + json.dumps(png.name) + ',\n "frames": {\n' + ",\n".join(lines)
                     + "\n }\n}\n", encoding="utf-8")


def pack_sheets(src: Path, dest: Path) -> None:
    root = src / "src" / "sheets"
    if not root.exists():
        return
    palette, palette_files = load_palette(src)
    for folder in sorted(p for p in root.rglob("*") if p.is_dir() and any(p.glob("*.svg"))):
        rel = folder.relative_to(root)
        sheet = rel.name
        png = dest / rel.parent / f"{sheet}.png"
        table = dest / rel.parent / f"{sheet}.sheet.json"
        frames = sorted(folder.glob("*.svg"))
        sources = frames + [folder] + palette_files + picture_tool_files() + sheet_packer_files()
        if not is_stale(png, *sources) and not is_stale(table, *sources):
            continue
        texts = {f.name[:-len(".svg")] + ".png": fill_palette(f.read_text(encoding="utf-8"), palette, f)
                 for f in frames}
        pack_sheet(texts, png, table, WORK / "sheets" / rel)


# ---- sounds ----

def make_sounds(src: Path, dest: Path) -> None:
    root = src / "src" / "sounds"
    if not root.exists():
        return
    for recipe in sorted(root.rglob("*.json")):
        folder = recipe.relative_to(root).with_suffix("")
        for name, args in json.loads(recipe.read_text(encoding="utf-8")).items():
            target = dest / folder / name
            if not is_stale(target, recipe):
                continue
            target.parent.mkdir(parents=True, exist_ok=True)
            subprocess.run(["sox", "-q", "-n", "-r", "44100", "-c", "1", str(target)] + [str(a) for a in args],
                           check=True)


WORK = Path(tempfile.mkdtemp(prefix="build-assets-"))

def make_maps(src: Path, dest: Path) -> None:
    select_maps.make_select_maps(src, dest, sys.modules[__name__])


GENERATORS = [copy_fonts, draw_pictures, pack_sheets, make_sounds, make_maps]  # each: function(src_root, dest_root)


def main() -> int:
    positional, argv, i = [], sys.argv[1:], 0
    while i < len(argv):
        if argv[i] == "--picture-tool":
            i += 2
            continue
        positional.append(argv[i])
        i += 1
    src, dest = Path(positional[0]), Path(positional[1])
    dest.mkdir(parents=True, exist_ok=True)
    copy_plain_files(src, dest)
    try:
        for generate in GENERATORS:
            generate(src, dest)
    finally:
        shutil.rmtree(WORK, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
