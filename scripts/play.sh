#!/usr/bin/env bash
# Installs what is missing, builds the desktop program and opens the game window.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/build.sh" play
exec "$ROOT/build/flippath" "$@"
