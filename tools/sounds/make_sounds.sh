#!/bin/sh
# Synthesises the game's sound clips (mono, 16-bit, 22050 Hz WAV) with sox.
#
# Usage: tools/sounds/make_sounds.sh [output folder]   (default: assets/resources/Sound)
#
# Every clip is built from plain tones, so the output is the same on every run and the files
# stay small. Rerun after changing a recipe and commit the clips with the script.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-"$root/assets/resources/Sound"}
command -v sox >/dev/null 2>&1 || { echo "make_sounds.sh: sox is not installed" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=22050
# -D: no dither, -R: fixed random seed; both keep the clips byte-identical between runs.
synth() {
    file=$1
    shift
    sox -D -R -n -r "$rate" -c 1 -b 16 "$file" synth "$@"
}

# One struck note: a tone plus a quieter upper partial that dies away.
# note <file> <seconds> <frequency> <partial frequency>
note() {
    synth "$1" "$2" sine "$3" sine mix "$4" fade q 0.004 "$2" "$(echo "$2" | awk '{print $1 * 0.85}')"
}

# Helix: the rotor hum. Only whole-hertz tones and a whole-hertz blade flutter, so every second
# of the signal is the same; rendering three seconds and keeping the middle one drops the filter's
# start-up and leaves a clip that loops without a seam.
synth "$work/helix_long.wav" 3 sawtooth 110 sine mix 55 sine mix 220 \
    tremolo 18 35 lowpass 700
sox -D "$work/helix_long.wav" "$out/Helix.wav" trim "${rate}s" "${rate}s" gain -n -6

# Notify: a two-tone chime.
note "$work/notify_a.wav" 0.12 1318.5 2637
note "$work/notify_b.wav" 0.33 1975.5 3951
sox -D "$work/notify_a.wav" "$work/notify_b.wav" "$work/notify.wav"
sox -D "$work/notify.wav" "$out/Notify.wav" gain -n -4

# Finish: a rising major arpeggio, the last note held.
note "$work/finish_1.wav" 0.18 523.25 1046.5
note "$work/finish_2.wav" 0.18 659.25 1318.5
note "$work/finish_3.wav" 0.18 783.99 1568
note "$work/finish_4.wav" 0.46 1046.5 2093
sox -D "$work/finish_1.wav" "$work/finish_2.wav" "$work/finish_3.wav" "$work/finish_4.wav" \
    "$work/finish.wav"
sox -D "$work/finish.wav" "$out/Finish.wav" gain -n -3

# Money: two bright metallic clinks; the inharmonic partials make them sound like a coin.
note "$work/money_a.wav" 0.07 1975.5 5270
note "$work/money_b.wav" 0.28 2637 7040
sox -D "$work/money_a.wav" "$work/money_b.wav" "$work/money.wav"
sox -D "$work/money.wav" "$out/Money.wav" gain -n -4

# Upgrade: an exponential sweep up two octaves with a fifth above it.
synth "$out/Upgrade.wav" 0.6 sine 300/1200 sine mix 450/1800 fade q 0.02 0.6 0.15 gain -n -4

# Click: a very short, quickly damped blip.
synth "$out/Click.wav" 0.03 sine 1800 sine mix 3600 fade q 0.001 0.03 0.028 gain -n -5

# Traffic: the low hum of the streets far below, made like the rotor hum (whole-hertz tones and a
# whole-hertz swell, the middle two seconds kept) so it loops without a seam.
synth "$work/traffic_long.wav" 4 sawtooth 48 sine mix 96 sine mix 61 tremolo 1 40 lowpass 320
sox -D "$work/traffic_long.wav" "$out/Traffic.wav" trim "${rate}s" "$((rate * 2))s" gain -n -12

for f in Helix Notify Finish Money Upgrade Click Traffic; do
    printf '%s.wav: %ss\n' "$f" "$(soxi -D "$out/$f.wav")"
done
