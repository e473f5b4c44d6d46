"""The level-select maps and their pictures, made from the level table.

Run by build_assets.py. From assets/json/levelNumber.json ("game<m>": [chapters C,
levels of chapter 1, ..., levels of chapter C]) it writes, for each mode:

- the checkpoint layout, layouts/checkpoint_layer.layout.json (mode 1),
  layouts/2checkpoint_layer.layout.json and layouts/3checkpoint_layer.layout.json:
  the scroll view "ScrollView_1" holding, for every chapter c and level l, the
  button "select_button<c>_<l>", the path line "line_sprite<c>_<l>" leading to it
  and its number "select_text<c>_<l>"; for every chapter its lock "lock_button<c>"
  (on the line into the chapter's first level) and its title "start_text<c>";
  the all-cleared button "select_button<C+1>_1" past the last chapter; and the
  "back_button" outside the scroll view;
- the frames of those buttons, locks, keys and lines, in the sheet
  res/texture/checkpoint (loaded as "checkpoint.plist"), modes 2 and 3 with their
  number in front of each name ("2select_button1_2.png"); but for the open
  level's look of each chapter ("select_button<c>_3.png"), which is the
  chapter's icon that the pause dialog shows too, in the sheet chapterIcons
  (assets/src/sheets/res/texture/chapterIcons);
- a silhouette for every chapter, in the sheets res/texture/silhouette1~9 (mode 1's
  chapters 1 to 9 and the chapter-9 pointer) and res/texture/silhouette10~ (the
  rest).

So a level added to the table appears on its map. Pictures use the palette's
colours: each chapter draws in its own chapter colour.
"""
import json
import math
from pathlib import Path

WIDTH = 640
CHAPTER_HEIGHT = 1136  # a chapter fills about a screen
FIRST_LEVEL = 240      # above the start of its chapter
LEVEL_STEP = 84
CHAPTER_GAP = 130      # above a chapter's last level
TOP_MARGIN = 200       # above the all-cleared button
LINE_HEIGHT = 120      # of the line picture, stretched along each line
BUTTON = 88
LOCK = 84
SILHOUETTE = (440, 340)
MOST_CHAPTERS = 11     # the palette's chapter colours

LAYOUTS = {1: "checkpoint_layer", 2: "2checkpoint_layer", 3: "3checkpoint_layer"}


def prefix(mode: int) -> str:
    return "" if mode == 1 else str(mode)


def colour(chapter: int, tone: str = "") -> str:
    name = f"chapter{(chapter - 1) % MOST_CHAPTERS + 1}"
    return "{{" + (name + "_" + tone if tone else name) + "}}"


def level_x(k: int) -> float:
    """The path winds left and right as it climbs, one turn every seven levels."""
    return round(320 + 175 * math.sin(k * 2 * math.pi / 7 + 0.6), 1)


# ---- the map ----

def line_node(name: str, start: tuple, end: tuple, chapter: int, mode: int) -> dict:
    """A line picture hanging from `start` (its top edge) and turned to reach `end`."""
    dx, dy = end[0] - start[0], end[1] - start[1]
    length = math.hypot(dx, dy)
    # Clockwise degrees that turn the picture's downward axis (0, -1) onto the line.
    rotation = math.degrees(math.atan2(-dx, -dy))
    return {"type": "sprite", "name": name, "image": {"frame": f"{prefix(mode)}line_sprite_{chapter}.png"},
            "anchor": [0.5, 1], "position": [round(start[0], 1), round(start[1], 1)],
            "rotation": round(rotation, 2), "scale": [1, round(length / LINE_HEIGHT, 4)], "z": 1}


def map_layout(mode: int, levels: list) -> dict:
    chapters = len(levels)
    p = prefix(mode)
    nodes, k, y0 = [], 0, 0.0
    previous = (320.0, 40.0)  # where the path enters the map
    for c in range(1, chapters + 1):
        count = levels[c - 1]
        points = []
        for l in range(1, count + 1):
            points.append((level_x(k), y0 + FIRST_LEVEL + (l - 1) * LEVEL_STEP))
            k += 1
        first = points[0] if points else (320.0, y0 + FIRST_LEVEL)
        lock = ((previous[0] + first[0]) / 2, (previous[1] + first[1]) / 2)
        side = -190 if lock[0] > 320 else 190
        nodes.append({"type": "button", "name": f"lock_button{c}", "position": [round(lock[0], 1), round(lock[1], 1)],
                      "normal": {"frame": f"{p}plot_key{c}.png" if c == 1 and mode == 1 else f"{p}lock_button{c}1.png"},
                      "z": 2})
        nodes.append({"type": "text", "name": f"start_text{c}", "text": "", "size": [230, 100],
                      "align": ["center", "center"], "position": [round(min(max(lock[0] + side, 125), 515), 1),
                                                                  round(lock[1], 1)],
                      "font": {"file": "zumd.ttf", "size": 30, "color": "#fafaf7"}, "z": 2})
        for l, point in enumerate(points, start=1):
            nodes.append(line_node(f"line_sprite{c}_{l}", previous, point, c, mode))
            nodes.append({"type": "button", "name": f"select_button{c}_{l}", "position": [point[0], point[1]],
                          "normal": {"frame": f"{p}select_button{c}_1.png"}, "z": 2})
            nodes.append({"type": "text", "name": f"select_text{c}_{l}", "text": str(l),
                          "position": [point[0], point[1]],
                          "font": {"file": "zumd.ttf", "size": 34, "color": "#101010"}, "z": 3})
            previous = point
        y0 += max(CHAPTER_HEIGHT, FIRST_LEVEL + (count - 1) * LEVEL_STEP + CHAPTER_GAP)
    cleared = (320.0, previous[1] + 170)
    nodes.append({"type": "button", "name": f"select_button{chapters + 1}_1", "position": list(cleared),
                  "normal": {"frame": f"{p}select_button{chapters + 1}_1.png"}, "z": 2})
    height = math.ceil(max(y0, cleared[1] + TOP_MARGIN))
    return {
        "comment": f"The level-select map of mode {mode}, made by scripts/select_maps.py from levelNumber.json: "
                   "do not edit. Chapter 1 is at the bottom; the scene scales the scroll view's content to the "
                   "screen's width and places the back button.",
        "sheets": ["checkpoint.plist", "chapterIcons.plist"],
        "root": {
            "name": LAYOUTS[mode],
            "size": [WIDTH, 1136],
            "children": [
                {"type": "scrollview", "name": "ScrollView_1", "size": ["100%", "100%"], "direction": "vertical",
                 "innerSize": [WIDTH, height], "bounce": False, "inertia": True, "children": nodes},
                {"type": "button", "name": "back_button", "normal": {"frame": "select_back.png"},
                 "position": [58, "95%"], "z": 5},
            ],
        },
    }


def write_layout(layout: dict, target: Path) -> None:
    """One node a line, so a map reads (and diffs) as a list of its nodes."""
    root = dict(layout["root"])
    scroll = dict(root["children"][0])
    nodes = scroll.pop("children")
    head = json.dumps({k: v for k, v in scroll.items()}, ensure_ascii=False)[:-1]
    lines = ",\n".join("     " + json.dumps(n, ensure_ascii=False) for n in nodes)
    text = ("{\n"
            f'  "comment": {json.dumps(layout["comment"])},\n'
            f'  "sheets": {json.dumps(layout["sheets"])},\n'
            '  "root": {\n'
            f'    "name": {json.dumps(root["name"])},\n'
            f'    "size": {json.dumps(root["size"])},\n'
            '    "children": [\n'
            f'      {head}, "children": [\n{lines}\n      ]}},\n'
            f'      {json.dumps(root["children"][1])}\n'
            "    ]\n  }\n}\n")
    json.loads(text)  # stays a document
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text(text, encoding="utf-8")


# ---- button, lock, key and line pictures ----

def svg(width: int, height: int, body: str) -> str:
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>')


def button_shape(mode: int, fill: str, stroke: str, stroke_width: float, opacity: float = 1) -> str:
    """Mode 1 round, mode 2 a rounded square, mode 3 a hexagon: the modes' cells."""
    h = BUTTON / 2
    r = h - stroke_width / 2 - 2
    paint = f'fill="{fill}" fill-opacity="{opacity}" stroke="{stroke}" stroke-width="{stroke_width}"'
    if mode == 1:
        return f'<circle cx="{h}" cy="{h}" r="{r}" {paint}/>'
    if mode == 2:
        side = 2 * r * 0.9
        return f'<rect x="{h - side / 2}" y="{h - side / 2}" width="{side}" height="{side}" rx="{side / 5}" {paint}/>'
    corners = " ".join(f"{h + r * math.cos(math.radians(60 * i + 30)):.1f},{h + r * math.sin(math.radians(60 * i + 30)):.1f}"
                       for i in range(6))
    return f'<polygon points="{corners}" {paint} stroke-linejoin="round"/>'


def star(cx: float, cy: float, outer: float, inner: float, paint: str) -> str:
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.radians(-90 + 36 * i)
        points.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(points)}" {paint} stroke-linejoin="round"/>'


def level_button(mode: int, chapter: int, look: int) -> str:
    """Locked (1) or passed (2); the open look is the chapter's icon (a paper face
    in a ring of the chapter's light tone), so a passed level is filled instead."""
    if look == 1:
        body = button_shape(mode, colour(chapter, "light"), colour(chapter, "dark"), 5, 0.55)
    else:
        body = button_shape(mode, colour(chapter, "light"), "{{paper}}", 6)
    return svg(BUTTON, BUTTON, body)


def cleared_button(look: int) -> str:
    """The all-cleared button: a star, grey until the mode is passed."""
    h = BUTTON / 2
    if look == 1:
        paint = 'fill="{{ink}}" fill-opacity="0.35" stroke="{{paper}}" stroke-opacity="0.4" stroke-width="4"'
    else:
        paint = 'fill="{{accent}}" stroke="{{paper}}" stroke-width="5"'
    return svg(BUTTON, BUTTON, star(h, h + 3, 40, 18, paint))


def padlock(chapter: int, opening: bool) -> str:
    h = LOCK / 2
    lift = 9 if opening else 0
    shackle = (f'<path d="M29 {40 - lift} V{30 - lift} A13 13 0 0 1 55 {30 - lift} V{40 - lift - (8 if opening else 0)}" '
               'fill="none" stroke="{{paper}}" stroke-width="8" stroke-linecap="round"/>')
    return svg(LOCK, LOCK,
               f'<circle cx="{h}" cy="{h}" r="{h - 2}" fill="{colour(chapter, "dark")}"/>' + shackle +
               '<rect x="20" y="38" width="44" height="32" rx="8" fill="{{paper}}"/>'
               f'<circle cx="{h}" cy="51" r="5" fill="{colour(chapter, "dark")}"/>'
               f'<rect x="{h - 2.5}" y="52" width="5" height="10" rx="2" fill="{colour(chapter, "dark")}"/>')


def story_key(chapter: int) -> str:
    """The chapter's story key: a key on a bright disc."""
    h = LOCK / 2
    return svg(LOCK, LOCK,
               f'<circle cx="{h}" cy="{h}" r="{h - 3}" fill="{{{{accent}}}}" stroke="{{{{paper}}}}" stroke-width="5"/>'
               f'<circle cx="29" cy="{h}" r="10" fill="none" stroke="{colour(chapter, "dark")}" stroke-width="6"/>'
               f'<path d="M39 {h} H62 M55 {h} V{h + 9} M62 {h} V{h + 11}" fill="none" '
               f'stroke="{colour(chapter, "dark")}" stroke-width="6" stroke-linecap="round"/>')


def line_picture() -> str:
    dashes = "".join(f'<rect x="2" y="{3 + 20 * i}" width="8" height="14" rx="4" fill="{{{{paper}}}}"/>' for i in range(6))
    return svg(12, LINE_HEIGHT, dashes)


def back_picture() -> str:
    return svg(76, 76, '<circle cx="38" cy="38" r="34" fill="{{ink}}" fill-opacity="0.32"/>'
                       '<path d="M44 22 L28 38 L44 54" fill="none" stroke="{{paper}}" stroke-width="7" '
                       'stroke-linecap="round" stroke-linejoin="round"/>')


def checkpoint_frames(tables: dict) -> dict:
    frames = {"select_back.png": back_picture()}
    for mode, levels in tables.items():
        p, chapters = prefix(mode), len(levels)
        for c in range(1, chapters + 1):
            for look in (1, 2):
                frames[f"{p}select_button{c}_{look}.png"] = level_button(mode, c, look)
        for look in (1, 2, 3):
            frames[f"{p}select_button{chapters + 1}_{look}.png"] = cleared_button(look)
        for c in range(1, chapters + 1):
            frames[f"{p}lock_button{c}1.png"] = padlock(c, False)
            frames[f"{p}lock_button{c}2.png"] = padlock(c, True)
            frames[f"{p}plot_key{c}.png"] = story_key(c)
            frames[f"{p}line_sprite_{c}.png"] = line_picture()
    return frames


# ---- silhouettes ----

def ground(d: str, chapter: int) -> str:
    """The silhouette proper: a shade of ink, so it reads on any chapter's backdrop."""
    return f'<path d="{d}" fill="{{{{ink}}}}"/>'


def detail(d: str, chapter: int, opacity: float = 0.6) -> str:
    return f'<path d="{d}" fill="{colour(chapter, "light")}" fill-opacity="{min(1.0, opacity * 1.6):.2f}"/>'


W, H = SILHOUETTE
BASE = f"V{H} H0 Z"


def moon_hills(c):
    return (detail("M330 60 A34 34 0 1 0 364 112 A26 26 0 1 1 330 60 Z", c, 0.8) +
            ground(f"M0 250 Q110 170 220 240 T440 220 {BASE}", c) +
            ground("M96 236 h34 v-30 l-17 -16 l-17 16 Z", c))


def sea(c):
    waves = "".join(f"M0 {y} Q55 {y - 14} 110 {y} T220 {y} T330 {y} T440 {y} V{y + 14} H0 Z" for y in (262, 300))
    return (ground("M150 230 h120 l-20 26 h-80 Z M205 226 V150 l42 70 Z", c) +
            ground(waves + f" M0 300 H440 {BASE}", c))


def dunes(c):
    return (ground(f"M0 260 Q120 190 230 250 Q330 200 440 240 {BASE}", c) +
            ground("M300 214 v-58 a11 11 0 0 1 22 0 v58 Z M300 190 h-14 v-22 a7 7 0 0 1 14 0 Z "
                   "M322 180 h14 v-26 a7 7 0 0 0 -14 0 Z", c) +
            detail("M60 80 a30 30 0 1 0 0.1 0 Z", c, 0.7))


def mesas(c):
    return (ground(f"M0 250 H40 L70 150 H150 L180 250 H240 L262 190 H330 L352 250 H440 {BASE}", c) +
            detail("M380 70 l5 12 l13 2 l-10 8 l3 13 l-11 -7 l-11 7 l3 -13 l-10 -8 l13 -2 Z", c, 0.8))


def fields(c):
    mill = "M290 270 V170 l14 -12 l14 12 V270 Z"
    blades = "M304 160 L250 120 L256 112 Z M304 160 L360 196 L352 204 Z M304 160 L268 214 L260 208 Z M304 160 L338 104 L346 110 Z"
    return ground(f"M0 270 Q220 240 440 270 {BASE}", c) + ground(mill, c) + ground(blades, c)


def forest(c):
    trees = "".join(f"M{x} {y} l{s} {s * 2.2} h-{s * 2} Z" for x, y, s in
                    ((60, 120, 40), (140, 90, 52), (230, 130, 38), (310, 80, 56), (395, 125, 40)))
    return ground(trees + f" M0 300 H440 {BASE}", c)


def red_hills(c):
    trees = "".join(f"M{x} {y} a22 22 0 1 1 0.1 0 Z M{x - 4} {y + 20} h8 v30 h-8 Z" for x, y in ((120, 160), (300, 150)))
    return ground(f"M0 250 Q90 180 200 240 Q300 170 440 230 {BASE}", c) + detail(trees, c, 0.75)


def frost(c):
    flakes = "".join(f"M{x} {y} m-3 0 a3 3 0 1 0 6 0 a3 3 0 1 0 -6 0" for x, y in
                     ((40, 60), (120, 100), (210, 50), (300, 90), (390, 40), (350, 140), (80, 150)))
    pines = "".join(f"M{x} 150 l34 70 h-20 l26 50 h-80 l26 -50 h-20 Z" for x in (110, 330))
    return detail(flakes, c, 0.9) + ground(pines + f" M0 290 Q220 270 440 290 {BASE}", c)


def clock_tower(c):
    """Mountains and a clock tower; the face's centre is where the scene hangs the pointer."""
    cx, cy = round(0.538 * W, 1), 0.5 * H
    tower = f"M{cx - 46} {H} V{cy - 52} L{cx} {cy - 110} L{cx + 46} {cy - 52} V{H} Z"
    ticks = "".join(f'<rect x="{cx - 2}" y="{cy - 36}" width="4" height="8" rx="2" fill="{colour(c, "dark")}" '
                    f'transform="rotate({30 * i} {cx} {cy})"/>' for i in range(12))
    return (ground(f"M0 240 L90 120 L170 220 L240 150 L330 230 L380 170 L440 220 {BASE}", c) + ground(tower, c) +
            f'<circle cx="{cx}" cy="{cy}" r="40" fill="{colour(c, "light")}"/>' + ticks +
            f'<circle cx="{cx}" cy="{cy}" r="5" fill="{colour(c, "dark")}"/>')


def city(c):
    blocks = "".join(f"M{x} {H} V{y} h{w} V{H} Z" for x, y, w in
                     ((10, 170, 60), (80, 110, 50), (140, 190, 40), (190, 80, 64), (264, 150, 44), (318, 120, 54),
                      (380, 180, 50)))
    rain = "".join(f"M{x} {y} l-8 22 l3 1 l8 -22 Z" for x, y in ((50, 30), (130, 50), (230, 20), (330, 40), (410, 60)))
    return detail(rain, c, 0.7) + ground(blocks, c)


def train(c):
    cars = "M30 220 h110 v50 h-110 Z M150 220 h110 v50 h-110 Z M270 200 h90 l40 30 v40 h-130 Z M330 170 h24 v30 h-24 Z"
    wheels = "".join(f"M{x} 276 a12 12 0 1 0 0.1 0 Z" for x in (55, 115, 175, 235, 300, 370))
    stars = "".join(f"M{x} {y} l3 7 l7 1 l-5 5 l1 7 l-6 -3 l-6 3 l1 -7 l-5 -5 l7 -1 Z" for x, y in ((70, 60), (200, 90), (360, 50)))
    return detail(stars, c, 0.85) + ground(cars + wheels + f" M0 300 H440 {BASE}", c)


def lighthouse(c):
    tower = "M196 290 L208 110 H232 L244 290 Z M200 100 h40 v-16 l-20 -14 l-20 14 Z"
    beam = "M240 92 L440 40 V140 Z"
    return detail(beam, c, 0.45) + ground(tower + f" M0 290 Q110 270 220 290 T440 290 {BASE}", c)


def pyramids(c):
    return ground(f"M20 {H} L140 140 L260 {H} Z M200 {H} L300 190 L400 {H} Z", c) + detail("M360 70 a26 26 0 1 0 0.1 0 Z", c, 0.7)


def castle(c):
    walls = f"M40 {H} V190 h20 v-16 h20 v16 h20 v-16 h20 v16 h20 V{H} Z M300 {H} V190 h20 v-16 h20 v16 h20 v-16 h20 v16 h20 V{H} Z"
    keep = f"M150 {H} V120 h24 v-20 h24 v20 h24 v-20 h24 v20 h24 V{H} Z"
    return ground(walls + keep, c) + detail("M205 180 a15 15 0 0 1 30 0 v40 h-30 Z", c, 0.7)


def old_tree(c):
    trunk = f"M200 {H} C205 250 190 200 205 170 L235 170 C250 200 235 250 240 {H} Z"
    crown = "M220 40 a90 70 0 1 0 0.1 0 Z M120 120 a60 50 0 1 0 0.1 0 Z M320 120 a60 50 0 1 0 0.1 0 Z"
    return ground(trunk + crown, c) + ground(f"M0 300 H440 {BASE}", c)


def lanterns(c):
    strings = "".join(f"M{x - 1.5} 44 h3 v54 h-3 Z" for x in (90, 150, 290, 350))
    pairs = "".join(f"M{x} 96 a18 24 0 1 0 0.1 0 Z" for x in (90, 150, 290, 350))
    return (ground(f"M40 40 H400 V48 H40 Z {strings}", c) + detail(pairs, c, 0.85) +
            ground(f"M0 260 Q220 200 440 260 {BASE}", c))


def magic_board(c):
    cells = "".join(f"M{130 + 62 * i} {150 + 62 * j} h56 v56 h-56 Z" for i in range(3) for j in range(2) if (i + j) % 2 == 0)
    sparks = "".join(f"M{x} {y} l4 10 l10 4 l-10 4 l-4 10 l-4 -10 l-10 -4 l10 -4 Z" for x, y in ((110, 80), (330, 60), (250, 110)))
    return detail(sparks, c, 0.9) + ground(f"M110 150 h186 v124 h-186 Z M0 280 Q220 250 440 280 {BASE}", c) + detail(cells, c, 0.7)


def arches(c):
    row = "".join(f"M{x} {H} V170 a40 40 0 0 1 80 0 V{H} h-16 V172 a24 24 0 0 0 -48 0 V{H} Z" for x in (30, 180, 330))
    return ground(row + f" M0 150 H440 V162 H0 Z", c)


def spikes(c):
    teeth = "".join(f"M{x} 270 L{x + 20} 210 L{x + 40} 270 Z" for x in range(0, 440, 40))
    return ground(teeth + f" M0 270 H440 {BASE}", c) + detail("M200 60 h40 v40 h-40 Z", c, 0.5)


def columns(c):
    cols = "".join(f"M{x} {H} V130 h-8 v-14 h56 v14 h-8 V{H} Z" for x in (50, 170, 290, 390 - 20))
    return ground(cols + " M20 110 H420 L220 40 Z", c)


def gears(c):
    def gear(cx, cy, r, teeth):
        points = []
        for i in range(teeth * 2):
            rr = r if i % 2 == 0 else r * 0.8
            a = math.pi * i / teeth
            points.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
        return f'<polygon points="{" ".join(points)}" fill="{{{{ink}}}}"/>'
    return (gear(150, 180, 90, 12) + gear(300, 230, 62, 9) + detail("M150 180 m-26 0 a26 26 0 1 0 52 0 a26 26 0 1 0 -52 0", c, 0.7) +
            ground(f"M0 300 H440 {BASE}", c))


def maze(c):
    walls = ("M20 120 H420 V140 H40 V300 H20 Z M80 180 H360 V200 H100 V300 H80 Z M140 240 H420 V260 H160 V300 H140 Z "
             "M400 140 H420 V340 H400 Z")
    return ground(walls + f" M0 320 H440 {BASE}", c)


def flames_tower(c):
    tower = f"M170 {H} V120 L220 60 L270 120 V{H} Z"
    flames = "".join(f"M{x} 300 C{x - 20} 260 {x + 10} 240 {x} 200 C{x + 30} 240 {x + 30} 270 {x + 20} 300 Z" for x in (60, 330, 380))
    return detail(flames, c, 0.8) + ground(tower + f" M0 300 H440 {BASE}", c)


# Mode 1 follows the chapters' stories; chapter 9 has the clock whose pointer turns.
MOTIFS = {
    1: [moon_hills, sea, dunes, mesas, fields, forest, red_hills, frost, clock_tower, city, train],
    2: [magic_board, lighthouse, pyramids, castle, fields, old_tree],
    3: [lanterns, arches, spikes, columns, gears, maze, flames_tower],
}
FALLBACK = [moon_hills, forest, city, castle, gears, maze]


def silhouette(mode: int, chapter: int) -> str:
    motifs = MOTIFS.get(mode, FALLBACK)
    draw = motifs[chapter - 1] if chapter <= len(motifs) else FALLBACK[chapter % len(FALLBACK)]
    # One shade over the whole picture, so overlapping shapes stay one flat shape;
    # rounded ends, so the land ends in a slope and not at the picture's edge.
    clip = f'<clipPath id="ends"><rect width="{W}" height="{H}" rx="{H // 2}" ry="{H // 3}"/></clipPath>'
    return svg(W, H, f'{clip}<g opacity="0.38" clip-path="url(#ends)">{draw(chapter)}</g>')


def pointer() -> str:
    """The chapter-9 pointer, hung from its top (the clock's centre), pointing down at 0 degrees."""
    return svg(12, 36, f'<rect x="2" y="0" width="8" height="34" rx="4" fill="{colour(9, "dark")}"/>')


def silhouette_sheets(tables: dict) -> dict:
    early, late = {}, {}
    for mode, levels in tables.items():
        for c in range(1, len(levels) + 1):
            name = f"silhouette_{c}.png" if mode == 1 else f"silhouette{mode}_{c}.png"
            (early if mode == 1 and c <= 9 else late)[name] = silhouette(mode, c)
    early["silhouette_9_2.png"] = pointer()
    return {"silhouette1~9": early, "silhouette10~": late}


# ---- the generator ----

def read_tables(src: Path) -> dict:
    """Mode -> levels of each chapter, from the level table (the build fails on a damaged one)."""
    table = json.loads((src / "json" / "levelNumber.json").read_text(encoding="utf-8"))
    tables = {}
    for mode in LAYOUTS:
        row = table.get(f"game{mode}")
        if not isinstance(row, list) or not row or not all(isinstance(n, int) and n >= 0 for n in row) \
                or row[0] + 1 != len(row):
            raise SystemExit(f"select_maps: levelNumber.json: game{mode} must be [C, levels of chapter 1, ..., C]")
        tables[mode] = row[1:]
    return tables


def make_select_maps(src: Path, dest: Path, build) -> None:
    """build: the asset build's module (its palette, sheet packer and staleness test)."""
    table = src / "json" / "levelNumber.json"
    if not table.exists():
        return
    palette, palette_files = build.load_palette(src)
    sources = [table, Path(__file__), *palette_files, *build.picture_tool_files(), *build.sheet_packer_files()]
    layouts = [dest / "layouts" / f"{name}.layout.json" for name in LAYOUTS.values()]
    sheets = ["checkpoint", "silhouette1~9", "silhouette10~"]
    outputs = layouts + [dest / "res" / "texture" / f"{s}{ext}" for s in sheets for ext in (".png", ".sheet.json")]
    if not any(build.is_stale(out, *sources) for out in outputs):
        return
    tables = read_tables(src)
    for mode, levels in tables.items():
        write_layout(map_layout(mode, levels), dest / "layouts" / f"{LAYOUTS[mode]}.layout.json")
    frames = {"checkpoint": checkpoint_frames(tables), **silhouette_sheets(tables)}
    for sheet, pictures in frames.items():
        texts = {name: build.fill_palette(text, palette, table) for name, text in pictures.items()}
        folder = dest / "res" / "texture"
        # A map shows a few silhouettes of a sheet at a time, and holds the whole sheet.
        build.pack_sheet(texts, folder / f"{sheet}.png", folder / f"{sheet}.sheet.json", build.WORK / "maps" / sheet,
                         smallest=sheet.startswith("silhouette"))
