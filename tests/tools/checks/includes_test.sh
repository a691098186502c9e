#!/usr/bin/env bash
# The include check on small trees: an upward include is named and fails, downward ones pass.
set -euo pipefail
check="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

mk() { mkdir -p "$tmp/$1/$(dirname "$2")"; printf '%s\n' "$3" > "$tmp/$1/$2"; }
# case name, file, its include, expected status
run() {
  rm -rf "${tmp:?}/$1"
  mk "$1" "$2" "#include \"$3\""
  set +e
  out="$("$check" "$tmp/$1" 2>&1)"
  got=$?
  set -e
  if [ "$got" -ne "$4" ]; then
    echo "case $1: $2 including $3 gave status $got, expected $4: $out" >&2
    exit 1
  fi
  if [ "$4" -ne 0 ] && ! grep -q "$2:1: includes \"$3\"" <<<"$out"; then
    echo "case $1: the report does not name $2 and $3: $out" >&2
    exit 1
  fi
}
run platform_to_game platform/core/A.h game/drone/B.h 1
run platform_to_sdk platform/net/A.cpp sdk/core/B.h 1
run base_to_core platform/base/A.h platform/core/B.h 1
run sdk_to_template sdk/analytics/A.cpp template/utils/B.h 1
run sdk_to_game sdk/core/A.h game/ContentManager.h 1
run game_to_content game/flight/A.cpp content/B.h 1
run game_to_app game/A.h app/B.h 1
run template_to_game template/panels/A.h game/B.h 1
run game_to_sdk game/flight/A.cpp sdk/analytics/B.h 0
run content_to_game content/A.cpp game/drone/B.h 0
run core_to_base platform/core/A.h platform/base/B.h 0
run app_to_content app/A.cpp content/B.h 0
run services_to_render platform/net/A.cpp platform/render/B.h 1
run render_to_backends platform/render/A.h platform/backends/sdl_gl/B.h 1
run backends_to_render platform/backends/sdl_gl/A.cpp platform/ui/B.h 0
run services_sideways platform/files/A.cpp platform/net/B.h 0
run sdk_core_to_events sdk/core/A.h sdk/events/B.h 1
run events_to_analytics sdk/events/A.cpp sdk/analytics/B.h 1
run analytics_to_core sdk/analytics/A.cpp sdk/core/B.h 0
run template_to_startup template/panels/A.h startup/B.h 1
run startup_to_remote startup/A.cpp remote/balancer/B.h 1
run remote_to_startup remote/interstitial/A.cpp startup/B.h 0
run remote_to_bonus remote/A.h bonus/B.h 1
run localization_to_template localization/A.cpp template/utils/B.h 1
run app_to_tools app/A.cpp tools/common/B.h 1
run bench_to_app bench/city/A.cpp app/B.h 1
run tools_to_content tools/adshots/A.cpp content/B.h 0
run feature_to_game_root game/flight/A.cpp game/StartGame.h 1
run game_core_to_feature game/core/A.h game/drone/B.h 1
run game_core_to_game_root game/core/A.cpp game/B.h 1
run bonus_to_game_core bonus/offers/A.h game/core/B.h 1
run game_root_to_content game/A.cpp content/B.h 1
run feature_to_game_core game/garage/A.h game/core/Modes.h 0
run game_root_to_feature game/A.cpp game/flight/B.h 0
run feature_sideways game/missions/A.cpp game/passengers/B.h 0
run game_core_to_bonus game/core/A.cpp bonus/offers/B.h 0
run library_header platform/base/A.h vector 0
echo "include check: all cases as expected"
