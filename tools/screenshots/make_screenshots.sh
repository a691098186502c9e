#!/usr/bin/env bash
# Makes the README's screenshots with the game itself, on a virtual display:
#   docs/loading.png          the start scene's loading screen
#   docs/bundle-loading.png   the download screen of --bundles, a 40 MB content bundle a third
#                             of the way in from skyfare-services (the city and a filler entry)
#   docs/welcome.png          the session's welcome window over the city
#   docs/first-seconds.png    the first seconds of a new player who has closed the welcome window
#                             (first_ride.txt: Return, then straight ahead towards the beam)
#   docs/arrow.png            the group on board: the arrow at the edge points to its destination
#   docs/destination.png      the ride turned towards the destination's green beam
#   docs/finish-panel.png     the first ride delivered: fare, tip and stars
#   docs/offer.png            the colour offer the game screen's Offer button opens
#                             (offer_button.txt: Return on the welcome window, then the button)
#   docs/question-panel.png   the first ride reaching its group
#   docs/minimap.png          the autopilot (seed 7) after its first delivery, a group waiting on
#                             the turned mini map
#   docs/garage-model.png     the garage showing the third model (garage_model.txt: Return on
#                             the welcome window, the garage button, then "next" twice)
#   docs/garage-bonus.png     the garage's daily bonus counting down after it was paid, the world
#                             clock served by skyfare-services (garage_bonus.txt: Return on the
#                             welcome window, then the garage button)
#   docs/traffic.png          cars driving the streets ahead of the drone in the first seconds
#   docs/pause.png            the pause popup over the city (pause.txt: Return on the welcome
#                             window, then Escape)
#   docs/level-grid.png       the template sample's level grid with a few levels won (the store
#                             is given its "levels" value first)
#   docs/look-low.png, look-medium.png, look-high.png   the city at each quality tier, as the
#                             autopilot flies over a park (--quality 0, 1, 2)
#   docs/consent.png          a fresh install: the ad network asks for consent
#   docs/interstitial.png     an interstitial of the desktop ad network over the game, as a
#                             returning player's ride's finish panel closes
#   docs/banner.png, docs/rewarded.png   the banner and a rewarded video, which only the SDK's
#                             debug menu raises: skyfare-adshots drives the SDK for them
# The ad network's settings come from this folder: ads_quiet.json (no consent dialog, no ads to
# show) and ads_now.json (no consent dialog, interstitials at every chance).
# Run from anywhere after a build: tools/screenshots/make_screenshots.sh [build dir]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
bindir="${1:-$root/build}/bin"
bin="$bindir/skyfare"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
shot() {
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" \
    "$bin" --width 1280 --height 720 --data-dir "$data/$1" "${@:2}" >/dev/null 2>&1
}
shot loading --frames 2 --ads-settings "$here/ads_quiet.json" --screenshot "$root/docs/loading.png"
# The content bundle, served from a copy of the streaming assets by skyfare-services.
mkdir -p "$data/bundle/content"
cp -r "$root/assets/city" "$root/assets/drones" "$root/assets/scenes" "$data/bundle/content/"
head -c 40000000 /dev/urandom > "$data/bundle/content/filler.bin"
cp -r "$root/assets/streaming" "$data/bundle/streaming"
"$bindir/skyfare-bundle" --root "$data/bundle/content" --out "$data/bundle/streaming/AssetBundles/Linux" \
  --version 1 scenes/city.json city/city.layout drones/models.json filler.bin
"$bindir/skyfare-services" --port 0 --streaming "$data/bundle/streaming" --log /dev/null \
  2>"$data/bundle/service.err" &
service=$!
for _ in $(seq 100); do
  url="$(grep -o 'http://127.0.0.1:[0-9]*' "$data/bundle/service.err" || true)"
  [ -n "$url" ] && break
  sleep 0.1
done
shot bundle --frames 60 --bundles --streaming-assets "$url" --ads-settings "$here/ads_quiet.json" \
  --screenshot "$root/docs/bundle-loading.png"
kill "$service"
wait "$service" || true
shot welcome --frames 90 --ads-settings "$here/ads_quiet.json" --screenshot "$root/docs/welcome.png"
ride() {
  shot "ride$1" --replay "$here/first_ride.txt" --frames "$1" --ads-settings "$here/ads_quiet.json" \
    --screenshot "$root/docs/$2.png"
}
# The first ride: the group straight ahead at frame 60, asking at 178, on board with the arrow
# pointing left at 225, the destination's beam ahead at 290, delivered at 780.
ride 60 first-seconds
ride 178 question-panel
ride 225 arrow
ride 290 destination
ride 780 finish-panel
shot offer --replay "$here/offer_button.txt" --frames 90 --ads-settings "$here/ads_quiet.json" \
  --screenshot "$root/docs/offer.png"
# With seed 7 the autopilot has delivered its first group and a new one waits at frame 3700.
shot minimap --autopilot --seed 7 --frames 3700 --ads-settings "$here/ads_quiet.json" \
  --screenshot "$root/docs/minimap.png"
shot garage --replay "$here/garage_model.txt" --frames 150 --ads-settings "$here/ads_quiet.json" \
  --screenshot "$root/docs/garage-model.png"
# The world clock on a port of its own, named in a copy of the assets' app_config.json.
clockerr="$data/clock.err"
"$bindir/skyfare-services" --port 0 --log "$data/clock.jsonl" 2>"$clockerr" &
clockpid=$!
trap 'kill "$clockpid" 2>/dev/null || true; rm -rf "$data"' EXIT
for _ in $(seq 100); do grep -q "listening on" "$clockerr" 2>/dev/null && break; sleep 0.05; done
clockurl="$(grep -o 'http://127.0.0.1:[0-9]*' "$clockerr")"
cp -r "$root/assets" "$data/assets"
sed -i "s|\"host\": \"[^\"]*\"|\"host\": \"$clockurl\"|" "$data/assets/streaming/app_config.json"
shot bonus --replay "$here/garage_bonus.txt" --frames 150 --assets "$data/assets" \
  --ads-settings "$here/ads_quiet.json" --screenshot "$root/docs/garage-bonus.png"
kill "$clockpid"
# With seed 3 the first cars drive the street ahead of the drone at frame 30.
shot traffic --seed 3 --replay "$here/close_welcome.txt" --frames 30 \
  --ads-settings "$here/ads_quiet.json" \
  --screenshot "$root/docs/traffic.png"
shot pause --replay "$here/pause.txt" --frames 90 --ads-settings "$here/ads_quiet.json" \
  --screenshot "$root/docs/pause.png"
shot grid --headless --scene template-sample-grid --frames 2
won="$(printf 'Template.Completed|%.0s' 1 2 3 4 5)Template.Golded|Template.Completed|Template.Completed|Template.Avaliable"
sqlite3 "$data/grid/prefs.sqlite" "INSERT OR REPLACE INTO prefs VALUES('levels','string','$won');"
shot grid --scene template-sample-grid --frames 40 --ads-settings "$here/ads_quiet.json" \
  --screenshot "$root/docs/level-grid.png"
# With seed 7 the autopilot crosses a park towards the first group at frame 700.
for tier in 0:low 1:medium 2:high; do
  shot "look-${tier#*:}" --quality "${tier%%:*}" --autopilot --seed 7 --frames 700 \
    --ads-settings "$here/ads_quiet.json" --screenshot "$root/docs/look-${tier#*:}.png"
done
shot consent --frames 60 --screenshot "$root/docs/consent.png"
# A player who has delivered before (a newcomer meets no interstitial before a first paid
# delivery and three minutes of play): the ride's finish panel closes at frame 791 and the
# game's clock resumes, and the network (interstitials at every chance) shows one.
shot ad --headless --scene template-sample-grid --frames 2
sqlite3 "$data/ad/prefs.sqlite" "INSERT OR REPLACE INTO prefs VALUES('DronPassengers','int',1);"
shot ad --replay "$here/first_ride.txt" --frames 830 --ads-settings "$here/ads_now.json" \
  --screenshot "$root/docs/interstitial.png"
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" \
  "$bindir/skyfare-adshots" "$root/assets" "$root/docs" >/dev/null 2>&1
echo "wrote docs/loading.png, bundle-loading.png, welcome.png, first-seconds.png, arrow.png," \
  "destination.png, finish-panel.png, offer.png, question-panel.png, minimap.png, garage-model.png," \
  "garage-bonus.png, traffic.png, pause.png, level-grid.png, look-low.png, look-medium.png, look-high.png," \
  "consent.png, interstitial.png, banner.png and rewarded.png"
