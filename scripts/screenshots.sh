#!/usr/bin/env bash
# Draws every screen of the game headless with build/flippath, in Chinese and in
# English, on the design's own shape (640x1136) and on a tall phone (637x1380),
# into DIR (default build/screenshots/), to look at before a change lands:
#   scripts/screenshots.sh [DIR]
# Each screen is one run on a fresh writable folder; the taps of a replay are
# the points a player would touch on that screen, in design coordinates.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
program="$ROOT/build/flippath"
out="${1:-$ROOT/build/screenshots}"
[ -x "$program" ] || { echo "build the desktop program first: scripts/build.sh play" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Online parameters with ads on (the menu's quit dialog) and outside links offered
# (the settings' about and more-games buttons, the rating prompt), for this
# build's channel.
printf '{ "CFG_XIAOMI": { "ad_enable": "1", "follow_enable": "1" } }\n' >"$work/online.json"

# shot NAME FRAMES [OPTIONS...]: one run on a fresh folder (or $writable when set),
# a picture at each of FRAMES (space-separated) as NAME_fFRAME.png.
shot() {
  local name=$1 frames=$2 shots=() last=0 folder
  shift 2
  for f in $frames; do shots+=(--screenshot "$f=$out/${lang}_${size}_${name}_f$f.png"); last=$f; done
  folder=${writable:-$(mktemp -d -p "$work")}
  if ! "$program" --headless "$last" "${size_option[@]}" --lang "$lang" --writable "$folder" \
      "${shots[@]}" "$@" >"$work/last.log" 2>&1; then
    echo "failed: $name ($lang $size)" >&2
    tail -5 "$work/last.log" >&2
  fi
}

# replay FILE LINES...: a replay script of these lines.
replay() {
  local file=$1
  shift
  printf '%s\n' "$@" >"$file"
}

# tap T X Y: the two lines of a tap at T seconds.
tap() { echo "$1 down $2 $3"; awk -v t="$1" -v x="$2" -v y="$3" 'BEGIN { printf "%.2f up %s %s\n", t + 0.05, x, y }'; }

# The way of a returning player from the launch to the menu (the splash's
# button, a tap that skips the intro; the menu takes taps from about 4.5 s),
# and on to the map of the menu's page (ready from about 9 s).
to_menu() { tap 0.60 $splash_start; tap 2.50 $((W / 2)) $((H / 2)); }
to_map() { to_menu; tap 4.80 $menu_start; }

# A returning player's folder (every mode played, so the intro can be skipped) whose
# settings say the mode played last, the menu's page at start; with "passed",
# every level of the mode is solved in its progress file; with "rating", the
# rating prompt is due.
folder_for_mode() {
  local folder
  folder=$(mktemp -d -p "$work")
  # Every mode entered: the splash writes a fresh progress file for a mode never entered.
  printf '{ "isOncePlay": false, "isOncePlay_22": false, "isOncePlay_3": false, "lastGameModle": %d }\n' "$1" \
    >"$folder/UserDefault.json"
  if [ "${2:-}" = rating ]; then
    # The rating prompt armed for this version long ago: due at the first menu.
    printf '{ "isOncePlay": false, "lastGameModle": %d, "KEY_RATE_VERSION": "%s", "KEY_RATE_ENABLE": true, "KEY_RATE_LAST_RATE_TIME": 0 }\n' \
      "$1" "$(sed -n 's/.*GAME_VERSION_NAME="\([^"]*\)".*/\1/p' "$ROOT/cmake/GameLibrary.cmake")" >"$folder/UserDefault.json"
  fi
  if [ "${2:-}" = passed ]; then
    python3 - "$ROOT/build/assets/json/levelNumber.json" "$1" "$folder" <<'PY'
import json, sys
table, mode, folder = sys.argv[1], int(sys.argv[2]), sys.argv[3]
counts = json.load(open(table))["game%d" % mode]
records = [{"bigLevel": c, "smallLevel": l, "status": 2}
           for c in range(1, counts[0] + 1) for l in range(1, counts[c] + 1)]
# After the last level, level 1 of the chapter past it, open: the mode is cleared.
records.append({"bigLevel": counts[0] + 1, "smallLevel": 1, "status": 1})
records[1]["succeedAllLevel"] = len(records)
name = "succeedLevel" if mode == 1 else "game%d_succeedLevel" % mode
json.dump(records, open(folder + "/" + name, "w"))
PY
  fi
  echo "$folder"
}

for size in 640x1136 637x1380; do
  if [ "$size" = 640x1136 ]; then
    size_option=(--size 640x1136)
    W=640 H=1136
    buy="448 273"
    cleared="320 936"
    solved="320 250"
    splash_start="320 318" menu_start="320 114" menu_setup="576 1072" menu_right="591 636"
    map_key="369 140" map_back="58 1079" story_go="320 182" quit_stay="440 455"
    setup_music="150 528" setup_help="490 528" setup_about="112 718" rate_yes="320 277" rate_no="320 186"
    # Level 1-2 of each mode: a first move that loses it (from a start cell, off its solution).
    fail=("166 722 474 722" "320 363 115 363" "525 363 320 363")
  else
    size_option=()
    W=637 H=1380
    buy="446 331"
    cleared="319 1181"
    solved="318 304"
    splash_start="318 386" menu_start="318 138" menu_setup="573 1316" menu_right="588 773"
    map_key="368 139" map_back="58 1311" story_go="318 221" quit_stay="438 577"
    setup_music="148 650" setup_help="488 650" setup_about="110 840" rate_yes="318 337" rate_no="318 226"
    fail=("166 843 471 843" "318 486 115 486" "522 486 318 486")
  fi
  for lang in zh en; do
    writable=""
    # The splash (the launch picture, then the ask for headphones), and a very
    # first start: the intro, which no tap skips, played to its end, then the
    # menu with no pages to turn yet.
    shot "splash" "30 150 240"
    { tap 0.60 $splash_start; tap 8.00 $((W / 2)) $((H / 2)); } >"$work/first.txt"
    shot "first_start" "150 240 420 660 900 1100 1300 1500 1600" --replay "$work/first.txt"
    for mode in 1 2 3; do
      # A returning player's menu on the mode's page, turning to the next page;
      # the mode's map with its opening scroll under way and over; its chapter key
      # into the chapter's story; and the map's back button to the menu.
      { to_menu; tap 5.50 $menu_right; } >"$work/menu.txt"
      writable=$(folder_for_mode "$mode") shot "menu$mode" "290 340 370 420" --replay "$work/menu.txt"
      { to_map; tap 9.50 $map_key; tap 12.00 $story_go; } >"$work/map.txt"
      writable=$(folder_for_mode "$mode") shot "map$mode" "440 540 580 620 700 760" --replay "$work/map.txt"
      { to_map; tap 9.50 $map_back; } >"$work/back.txt"
      writable=$(folder_for_mode "$mode") shot "map${mode}_back" "600 640 700" --replay "$work/back.txt"
      # Every level solved: the map scrolled to its top, and the end-of-mode dialog
      # from the all-cleared button there.
      { to_map; printf '%s\n' "9.50 down $((W / 2)) 900" "9.60 move $((W / 2)) 700" \
        "9.70 move $((W / 2)) 500" "9.75 up $((W / 2)) 500"; tap 12.00 $cleared; } >"$work/cleared.txt"
      writable=$(folder_for_mode "$mode" passed) shot "map${mode}_passed" "560 710 780 850" \
        --replay "$work/cleared.txt"
      # The first level, and the largest board.
      shot "level${mode}_1_1" "90" --level "$mode" 1 1
      case $mode in 1) largest="11 9" ;; 2) largest="6 9" ;; 3) largest="7 9" ;; esac
      # shellcheck disable=SC2086  # chapter and level, two words
      shot "level${mode}_largest" "90" --level "$mode" $largest
      # A level being played, then solved, with its dialog.
      shot "level${mode}_1_2" "75 130 400 600" --level "$mode" 1 2 --autoplay
      # The first level solved, and its dialog's way back to the map, which opens the next level.
      replay "$work/back.txt" "7.00 down $solved" "7.05 up $solved"
      shot "level${mode}_1_1_back_to_map" "440 480 540 620 720" --level "$mode" 1 1 --autoplay --replay "$work/back.txt"
      # A hint spent: its guide shows the solution's first move.
      replay "$work/hint.txt" "1.20 down $((W / 2)) $((H - 40))" "1.25 up $((W / 2)) $((H - 40))"
      shot "level${mode}_1_2_hint" "110" --level "$mode" 1 2 --replay "$work/hint.txt"
      # A losing move and the failed dialog.
      read -r x1 y1 x2 y2 <<<"${fail[$((mode - 1))]}"
      replay "$work/fail.txt" "1.20 down $x1 $y1" "1.30 move $(((x1 + x2) / 2)) $(((y1 + y2) / 2))" \
        "1.40 move $x2 $y2" "1.50 up $x2 $y2"
      shot "level${mode}_1_2_failed" "400" --level "$mode" 1 2 --replay "$work/fail.txt"
      # The pause dialog (the back key), and the hint dialog from its hint button.
      replay "$work/pause.txt" "1.20 key back" "2.40 down $buy" "2.45 up $buy"
      shot "level${mode}_1_2_pause" "140 260" --level "$mode" 1 2 --replay "$work/pause.txt"
    done
    # The tutorials: captions, the demonstration of a move, the boards.
    for tutorial in 1 2; do
      shot "tutorial$tutorial" "40 120 240 420 700" --tutorial "$tutorial"
    done
    # The first-level guides of the cells a mode brings in.
    for level in "1 9 1" "2 5 1" "3 1 1" "3 3 1" "3 5 1"; do
      # shellcheck disable=SC2086  # mode, chapter and level
      shot "guide_${level// /_}" "90" --level $level
    done
    # With ads on the menu's back key asks first: the quit dialog, and its stay button.
    { to_menu; echo "5.50 key back"; tap 7.00 $quit_stay; } >"$work/quit.txt"
    writable=$(folder_for_mode 1) shot "quit_dialog" "340 400 440" --replay "$work/quit.txt" --online "$work/online.json"
    # The settings, with the music switched off; the about dialog rolling up and
    # after a tap has skipped its roll; the tutorial choice.
    { to_menu; tap 5.50 $menu_setup; tap 7.00 $setup_music; } >"$work/setup.txt"
    writable=$(folder_for_mode 1) shot "settings" "360 400 440" --replay "$work/setup.txt" --online "$work/online.json"
    { to_menu; tap 5.50 $menu_setup; tap 7.00 $setup_about; tap 9.00 $((W / 2)) $((H / 2)); } >"$work/about.txt"
    writable=$(folder_for_mode 1) shot "about" "470 530 600 660" --replay "$work/about.txt" --online "$work/online.json"
    { to_menu; tap 5.50 $menu_setup; tap 7.00 $setup_help; } >"$work/choice.txt"
    writable=$(folder_for_mode 1) shot "tutorial_choice" "470 520" --replay "$work/choice.txt" --online "$work/online.json"
    # The rating prompt, due over the menu: its question, then each answer's page.
    for answer in yes no; do
      [ "$answer" = yes ] && at=$rate_yes || at=$rate_no
      { to_menu; tap 6.50 $at; } >"$work/rate.txt"
      writable=$(folder_for_mode 1 rating) shot "rating_$answer" "330 380 420" --replay "$work/rate.txt" \
        --online "$work/online.json"
    done
    # The promotion pop-ups with their switches on, and the leaderboard screens.
    for popup in update install; do
      shot "popup_$popup" "60 120" --popup "$popup" --online "$ROOT/tools/online-switches-on.json"
    done
    writable=$(mktemp -d -p "$work")
    shot "popup_follow_first_launch" "2" --popup follow --online "$ROOT/tools/online-switches-on.json"
    shot "popup_follow" "60 120" --popup follow --online "$ROOT/tools/online-switches-on.json"
    writable=""
    # The share-for-hints gift dialogs, and one given its hints by a share.
    replay "$work/share.txt" "2.00 key space"
    for gift in level select; do
      shot "gift_$gift" "60 100" --gifts "$gift"
      shot "gift_${gift}_shared" "150 200" --gifts "$gift" --replay "$work/share.txt"
    done
    shot "leaderboard" "60" --leaderboard
    # The developer scenes.
    shot "test_scene" "30" --test-scene
    shot "encrypt_tool" "30" --encrypt-tool
  done
done
echo "$(find "$out" -name '*.png' | wc -l) screens in $out"
