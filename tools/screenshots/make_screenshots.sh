#!/usr/bin/env bash
# Makes the README's screenshots with the game itself, on a virtual display:
#   docs/first-seconds.png   a fresh install after 90 frames
#   docs/question-panel.png  the autopilot (seed 7) reaching its first group
# Run from anywhere after a build: tools/screenshots/make_screenshots.sh [build dir]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bin="${1:-$root/build}/bin/skyfare"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
shot() {
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" \
    "$bin" --width 1280 --height 720 --data-dir "$data/$1" "${@:2}" >/dev/null 2>&1
}
shot fresh --frames 90 --screenshot "$root/docs/first-seconds.png"
# With seed 7 the question panel of the first group is open from frame 4580 to 4604.
shot ride --autopilot --seed 7 --frames 4595 --screenshot "$root/docs/question-panel.png"
echo "wrote docs/first-seconds.png and docs/question-panel.png"
