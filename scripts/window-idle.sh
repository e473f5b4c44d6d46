#!/usr/bin/env bash
# Prints how much of a core the desktop program spends idling on the main menu in
# a real window, on a virtual display of its own (Xvfb):
#   scripts/window-idle.sh [SCREEN [OPTIONS...]]
# SCREEN is Xvfb's screen (default 1600x1600x24; the window is fitted to it);
# OPTIONS go to the program (--renderer accelerated, to compare). Needs Xvfb and
# the desktop program (scripts/build.sh play).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
program="$ROOT/build/flippath"
screen="${1:-1600x1600x24}"
shift || true
command -v Xvfb >/dev/null || { echo "needs Xvfb (apt-get install xvfb)" >&2; exit 1; }
[ -x "$program" ] || { echo "build the desktop program first: scripts/build.sh play" >&2; exit 1; }
work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=""
stop() {
  for pid in $game $xvfb; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap stop EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -1 "$work/display")"
# A returning player (the intro can be skipped): the splash's button, then a tap.
printf '{ "isOncePlay": false, "isOncePlay_22": false, "isOncePlay_3": false }\n' >"$work/UserDefault.json"
printf '0.60 down 318 386\n0.65 up 318 386\n2.50 down 320 690\n2.55 up 320 690\n' >"$work/menu.txt"
DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$program" --writable "$work" \
  --replay "$work/menu.txt" "$@" >/dev/null 2>"$work/log" &
game=$!
ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
sleep 8  # on the menu by then
before=$(ticks)
sleep 8
after=$(ticks)
grep -o "the window draws with SDL's [a-z0-9]* renderer" "$work/log" || true
awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "idle on the menu: %.1f%% of a core\n", 100 * t / hz / 8 }'
