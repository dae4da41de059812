#!/bin/bash
# usage: render_effect.sh RECIPE OUTPUT.wav
# A recipe is an ABC score, or a .sox file in which each line is a chain of SoX effects that makes one layer.
set -euo pipefail
source "$(dirname "$0")/common.sh"
readonly recipe=$1 output=$2

readonly LOUDNESS_DB=-18 # of the loudest twentieth of a second
readonly CEILING_DB=-6.2 # the game plays some effects at twice their level

mix_layers() {
    local chain layers=()
    while read -ra chain; do
        layers+=("$work/layer${#layers[@]}.wav")
        sox -r $RATE -n "${FLOAT[@]}" "${layers[-1]}" "${chain[@]}"
    done < <(grep -v '^#' "$1")
    if ((${#layers[@]} > 1)); then
        sox -m "${layers[@]}" "$2"
    else
        mv "${layers[0]}" "$2"
    fi
}

if [[ $recipe == *.abc ]]; then
    perform "$recipe" "$work/mix.wav"
else
    mix_layers "$recipe" "$work/mix.wav"
fi

# Reversed, so that the silence at the end can be cut off and what is left faded.
sox "$work/mix.wav" "$work/cut.wav" remix - highpass 50 norm -1 reverse silence 1 0.001 -48d fade h 0.01 reverse

loudness=$(measure "RMS Pk dB" "$work/cut.wav" pad 0.5 0.5) # the meter needs a run-up
peak=$(measure "Pk lev dB" "$work/cut.wav")
gain=$(awk "BEGIN { wanted = $LOUDNESS_DB - ($loudness); room = $CEILING_DB - ($peak)
                    print (wanted < room ? wanted : room) }")
sox "$work/cut.wav" -e signed -b 16 "$output" gain "$gain"
