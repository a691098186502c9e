#!/usr/bin/env bash
# Fails when a source file includes a header from a layer above its own. The layers, lowest
# first: platform/base, platform, sdk, the framework (localization, template, remote, startup,
# bonus), game, content, app. Each rule below names what a folder may NOT include.
# Usage: includes.sh [ROOT]   (default: the tree this script lives in)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$root"

framework="localization template remote startup bonus"
# folder : forbidden include prefixes (first match of the folder wins, so the narrower first)
rules=(
  "platform/base:platform/core platform/device platform/prefs platform/tween platform/json platform/net platform/files platform/java platform/gui platform/physics platform/audio platform/ui platform/render platform/input platform/bundles platform/backends sdk $framework game content app"
  "platform:sdk $framework game content app"
  "sdk:$framework game content app"
  "localization:game content app"
  "template:game content app"
  "remote:game content app"
  "startup:game content app"
  "bonus:game content app"
  "game:content app"
  "content:app"
)

status=0
while IFS= read -r -d '' file; do
  rule=""
  for r in "${rules[@]}"; do
    folder="${r%%:*}"
    if [[ "$file" == "$folder/"* ]]; then rule="${r#*:}"; break; fi
  done
  [ -n "$rule" ] || continue
  while IFS=: read -r line include; do
    target="${include#*\"}"
    target="${target%%\"*}"
    for bad in $rule; do
      if [[ "$target" == "$bad/"* ]]; then
        echo "$file:$line: includes \"$target\", which is above its layer" >&2
        status=1
      fi
    done
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find platform sdk localization template remote startup bonus game content \
              -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null)
if [ "$status" -eq 0 ]; then echo "includes: every include points down or sideways"; fi
exit "$status"
