# What rendering an effect and rendering a song share. Sourced, not run.

readonly RATE=44100
readonly SOUND_FONT=/usr/share/sounds/sf2/TimGM6mb.sf2
# Sound in the making is floating point, and noise is the same in every build.
export SOX_OPTS="-R -V1"
readonly FLOAT=(-e floating-point -b 32)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# perform SCORE WAV: plays an ABC score. Any complaint about the score is an error.
perform() {
    abc2midi "$1" -o "$work/score.mid" >"$work/log"
    if grep -iE 'error|warning' "$work/log" >&2; then
        return 1
    fi
    fluidsynth -niq -f /dev/null -r $RATE -g 0.3 -O float -F "$2" \
        -o synth.reverb.room-size=0.5 -o synth.reverb.damp=0.4 -o synth.reverb.level=0.6 \
        "$SOUND_FONT" "$work/score.mid"
}

# measure FIGURE WAV [EFFECT...]: prints one figure of SoX's statistics, such as "Pk lev dB".
measure() {
    sox "$2" -n "${@:3}" stats 2>&1 | awk -v figure="$1" 'index($0, figure) == 1 { print $4 }'
}
