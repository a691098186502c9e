#!/usr/bin/env bash
# Fails when a source file includes a header from a layer above its own, or from a sibling it
# must stay apart from. The layers, lowest first:
#   platform/base < platform/core < the platform's services (audio, bundles, device, files,
#   input, java, json, net, physics, prefs, tween) < render, ui, gui < platform/backends
#   < sdk/core < sdk/events | sdk/analytics (two SDKs that never include each other)
#   < localization < template < startup < remote < bonus
#   < game/core (the pieces game/'s features share: modes, the hub's declaration, ChangeAction)
#   < game's features (game/drone, game/flight, ...) < game/'s root (the hub's definition, the
#   mode screens, the start script)
#   < content < app | tools | bench (three tops that never include each other)
# Within one layer includes go sideways freely.
# Usage: includes.sh [ROOT]   (default: the tree this script lives in)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$root"

# level PATH: prints "LEVEL GROUP" of a file or include path, nothing when it is outside the tree's
# layers (a library header, a test's support file). GROUP tells apart siblings that must not meet.
level() {
  case "$1" in
    platform/base/*) echo "0 -" ;;
    platform/core/*) echo "1 -" ;;
    platform/render/* | platform/ui/* | platform/gui/*) echo "3 -" ;;
    platform/backends/*) echo "4 -" ;;
    platform/*) echo "2 -" ;;
    sdk/core/*) echo "5 -" ;;
    sdk/events/*) echo "6 events" ;;
    sdk/analytics/*) echo "6 analytics" ;;
    localization/*) echo "7 -" ;;
    template/*) echo "8 -" ;;
    startup/*) echo "9 -" ;;
    remote/*) echo "10 -" ;;
    bonus/*) echo "11 -" ;;
    game/core/*) echo "12 -" ;;
    game/*/*) echo "13 -" ;;
    game/*) echo "14 -" ;;
    content/*) echo "15 -" ;;
    app/*) echo "16 app" ;;
    tools/*) echo "16 tools" ;;
    bench/*) echo "16 bench" ;;
  esac
}

dirs=()
for d in platform sdk localization template startup remote bonus game content app tools bench; do
  [ -d "$d" ] && dirs+=("$d")
done

status=0
while IFS= read -r -d '' file; do
  read -r mine mygroup <<<"$(level "$file")" || continue
  [ -n "${mine:-}" ] || continue
  while IFS=: read -r line include; do
    target="${include#*\"}"
    target="${target%%\"*}"
    read -r theirs group <<<"$(level "$target")" || continue
    [ -n "${theirs:-}" ] || continue
    if [ "$theirs" -gt "$mine" ]; then
      echo "$file:$line: includes \"$target\", which is above its layer" >&2
      status=1
    elif [ "$theirs" -eq "$mine" ] && [ "$group" != "-" ] && [ "$group" != "$mygroup" ]; then
      echo "$file:$line: includes \"$target\", a sibling it must stay apart from" >&2
      status=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  unset mine mygroup theirs group
done < <(find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null)
if [ "$status" -eq 0 ]; then echo "includes: every include points down or sideways"; fi
exit "$status"
