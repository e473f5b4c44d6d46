#!/usr/bin/env bash
# Draws a fixed set of frames headless with build/flippath, to tell a change to the
# drawing apart from a change to what the player sees:
#   scripts/frames.sh render DIR        the frames into DIR (PNG)
#   scripts/frames.sh compare OLD NEW   every frame of OLD against NEW, pixel by pixel
# Render before the change, render after, compare. The set: the largest board of each
# mode and the first level (with its guide), played by their stored solutions (entry, a
# path being dragged, flips, ripples and the end), at the tall default zoom and at zoom
# 1; the layout samples; the drawing sample.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
program="$ROOT/build/flippath"

render() {
  local out=$1
  mkdir -p "$out"
  [ -x "$program" ] || { echo "build the desktop program first: scripts/build.sh play" >&2; exit 1; }
  local frames=(20 64 66 70 80 150 240 420)
  local boards=("1 11 9" "2 6 9" "3 7 9" "1 1 1")
  for zoom in 1.89 1; do
    for board in "${boards[@]}"; do
      local name="mode${board// /_}_zoom$zoom" shots=() writable
      for f in "${frames[@]}"; do shots+=(--screenshot "$f=$out/${name}_$f.png"); done
      writable=$(mktemp -d)
      # shellcheck disable=SC2086  # the board is three words on purpose
      "$program" --headless "${frames[-1]}" --zoom "$zoom" --lang en --writable "$writable" \
        --level $board --autoplay "${shots[@]}" >/dev/null 2>&1
      rm -rf "$writable"
    done
    "$program" --headless 90 --zoom "$zoom" --sample --screenshot "30=$out/sample_zoom${zoom}_30.png" \
      --screenshot "90=$out/sample_zoom${zoom}_90.png" >/dev/null 2>&1
  done
  "$program" --layout copy_layer.csb --layout-out "$out/layout_copy_layer.png" >/dev/null 2>&1
  for f in 0 12 25; do
    "$program" --layout samples/sample_dialog.csb --layout-animation In --layout-frame "$f" \
      --layout-out "$out/layout_sample_dialog_in$f.png" >/dev/null 2>&1
  done
  "$program" --layout samples/sample_dialog.csb --layout-size 640x1380 \
    --layout-out "$out/layout_sample_dialog_tall.png" >/dev/null 2>&1
  echo "$(find "$out" -name '*.png' | wc -l) frames in $out"
}

case "${1:-}" in
  render) [ $# -eq 2 ] || { echo "usage: $0 render DIR" >&2; exit 2; }; render "$2" ;;
  compare) [ $# -eq 3 ] || { echo "usage: $0 compare OLD NEW" >&2; exit 2; }; python3 "$ROOT/scripts/pngdiff.py" "$2" "$3" ;;
  *) echo "usage: $0 render DIR | compare OLD NEW" >&2; exit 2 ;;
esac
