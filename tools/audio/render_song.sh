#!/bin/bash
# usage: render_song.sh SCORE TRACK_NUMBER OUTPUT.mp3
set -euo pipefail
tools=$(dirname "$0")
source "$tools/common.sh"
readonly score=$1 track=$2 output=$3 assets=$tools/../../assets

readonly LOUDNESS_DB=-27.5 # once the game has applied the track's volume
readonly MIX_DB=-22        # where the limiter expects a mix
# Rounds off the drums' peaks, so that a track with a low volume in the game can be recorded loud enough.
readonly LIMITER=(compand 0.0003,0.05 2:-60,-60,-14,-14,0,-12 0 -20 0.002)

awk -f "$tools/arrange.awk" "$assets/music/instruments.txt" "$assets/music/grooves.txt" "$score" >"$work/band.abc"
perform "$work/band.abc" "$work/take.wav"

# level_to DECIBELS WAV: prints the gain that brings a recording to that loudness.
level_to() {
    awk "BEGIN { print $1 - ($(measure "RMS lev dB" "$2")) }"
}

sox "$work/take.wav" "$work/mix.wav" gain "$(level_to $MIX_DB "$work/take.wav")" highpass 45 "${LIMITER[@]}"

# What rings on after the last bar sounds over the first, as it would if the band played on.
samples=$(awk -v rate=$RATE '/^% seconds/ { printf "%.0f", $3 * rate }' "$work/band.abc")
sox "$work/mix.wav" "$work/tail.wav" trim "${samples}s"
sox -m -v 1 "$work/mix.wav" -v 1 "$work/tail.wav" "$work/loop.wav" trim 0 "${samples}s"

loudness=$(awk "NR == $track { print $LOUDNESS_DB - 20 * log(\$1) / log(10) }" "$assets/data/track_volumes.txt")
sox "$work/loop.wav" -e signed -b 16 "$work/master.wav" gain "$(level_to "$loudness" "$work/loop.wav")"

# LAME's tag tells the player how much padding to drop; without it the loop has a gap.
lame --quiet -V 4 --resample 44.1 "$work/master.wav" "$output"
