# Turns a lead sheet (a melody with chord symbols) into a score for the whole band; see docs/audio.md.
# usage: awk -f arrange.awk instruments.txt grooves.txt SONG.abc

BEGIN {
    #    name      channel  dB   pan  lowest note
    seat("lead",   1,       0,   64)
    seat("double", 2,       -7,  78)
    seat("bass",   3,       -3,  64,  33)
    seat("left",   4,       -10, 24,  53)
    seat("right",  5,       -10, 104, 57)
    seat("pad",    6,       -14, 56,  55)
    seat("drum",   10,      -8,  64)
    LOWEST_POWER_CHORD = 43
    STRUM_TICKS = 8 # between one string and the next, of 480 to a quarter note
    MELODY_REVERB = 60
    MELODY_ACCENTS = "106 102 96 2" # the velocities of a bar's first note, its other strong ones and the rest

    INTERVALS[""] = "0 4 7"
    INTERVALS["m"] = "0 3 7"
    INTERVALS["7"] = "0 4 7 10"
    INTERVALS["m7"] = "0 3 7 10"
    INTERVALS["dim"] = "0 3 6"
    INTERVALS["sus4"] = "0 5 7"
    split("=C ^C =D ^D =E =F ^F =G ^G =A ^A =B", SPELLING)
}

function seat(role, channel, decibels, pan, lowest) {
    CHANNEL[role] = channel
    DECIBELS[role] = decibels
    PAN[role] = pan
    LOWEST[role] = lowest
}

function fail(message) {
    print FILENAME ": " message >"/dev/stderr"
    failed = 1
    exit 1
}

/^#/ || /^% / || NF == 0 { next }

FILENAME ~ /instruments.txt$/ {
    midiNumber[$1] = $2
    level[$1] = $3
    next
}

FILENAME ~ /grooves.txt$/ {
    if ($1 == "groove" || $1 == "fill") {
        block = $2
        fillOf[block] = $3
    } else {
        player = $1 " " $2
        players[block, ++playerCount[block]] = player
        pattern[block, player, "Verse"] = $3
        pattern[block, player, "Chorus"] = $4
    }
    next
}

/^R:/ { groove = substr($0, 3); next }
/^P:/ { part = substr($0, 3); startsPart[bars + 1] = 1; next }
/^M:/ { split(substr($0, 3), meter, "/"); sixteenthsPerBar = 16 * meter[1] / meter[2] }
/^Q:/ { split(substr($0, 3), tempo, "[/=]"); sixteenthsPerMinute = 16 * tempo[1] / tempo[2] * tempo[3] }
/^[A-Z]:/ { print; next }

/^%%(lead|double) / {
    role = substr($1, 3)
    isPlaying[role] = 1
    tune[role] = tune[role] takeUp(role, $2) midi("transpose " 12 * $3)
    next
}

{
    tune["lead"] = tune["lead"] $0 "\n"
    startsLine[bars + 1] = 1
    count = split($0, barTexts, "|") - 1
    for (i = 1; i <= count; i++) {
        readBar(barTexts[i])
    }
    tune["double"] = tune["double"] (isPlaying["double"] ? $0 : "Z" count "|") "\n"
}

END {
    if (failed) {
        exit 1
    }
    if (!(groove in playerCount)) {
        fail("no groove is called \"" groove "\"")
    }
    startsPart[bars + 1] = 1
    printf "%% seconds %.6f\n", 60 * bars * sixteenthsPerBar / sixteenthsPerMinute
    printMelody("lead")
    printMelody("double")
    printPlayers(groove)
    printPlayers(fillOf[groove])
}

# The chords of a bar share it equally; a bar without one keeps the last.
function readBar(text,    pieces, count, i) {
    partOf[++bars] = part
    count = split(text, pieces, "\"")
    for (i = 2; i < count; i += 2) {
        chords[bars, ++chordCount[bars]] = lastChord = pieces[i]
    }
    if (count == 1) {
        chords[bars, ++chordCount[bars]] = lastChord
    }
}

function chordAt(bar, fraction) {
    return chords[bar, 1 + int(fraction * chordCount[bar])]
}

function takeUp(role, instrument,    program, decibels) {
    if (!(instrument in midiNumber)) {
        fail("no instrument is called \"" instrument "\"")
    }
    program = role == "drum" ? 0 : midiNumber[instrument]
    decibels = DECIBELS[role] + (role == "drum" ? 0 : level[instrument])
    # A channel's loudness goes with the square of its volume control.
    return midi("program " program) midi("control 7 " int(127 * 10 ^ (decibels / 40))) midi("control 10 " PAN[role]) \
        midi("chordattack " (instrument ~ /guitar|banjo/ ? STRUM_TICKS : 0))
}

function midi(command) {
    return "%%MIDI " command "\n"
}

# A voice would otherwise inherit the last one's transposition.
function startVoice(channel) {
    printf "V:%d\n%s", ++voices, midi("channel " channel) midi("gchordoff") midi("transpose 0")
}

function printMelody(role) {
    startVoice(CHANNEL[role])
    printf "%s", midi("control 91 " MELODY_REVERB) midi("beat " MELODY_ACCENTS) tune[role]
}

function printPlayers(block,    i, player, words, bar) {
    for (i = 1; i <= playerCount[block]; i++) {
        player = players[block, i]
        if (player in printed) {
            continue
        }
        printed[player] = 1
        split(player, words)
        startVoice(CHANNEL[words[1]])
        print takeUp(words[1], words[2]) "L:1/16"
        for (bar = 1; bar <= bars; bar++) {
            print playBar(words[1], words[2], bar, stepsFor(player, bar)) "|"
        }
    }
}

# The steps that a player has in a bar.
function stepsFor(player, bar,    isDrum, column, steps, cycle, count) {
    isDrum = player ~ /^drum/
    column = partOf[bar] == "Bridge" ? (isDrum ? "Verse" : "Chorus") : partOf[bar]
    if (player == "drum crash") {
        steps = startsPart[bar] || (startsLine[bar] && column == "Chorus") ? pattern[groove, player, column] : ""
    } else if (isDrum && startsPart[bar + 1]) {
        steps = pattern[fillOf[groove], player, column]
    } else {
        steps = pattern[groove, player, column]
    }
    count = split(steps, cycle, "|")
    return count ? cycle[(bar - 1) % count + 1] : "."
}

function playBar(role, instrument, bar, steps,    total, at, step, held, chord, text) {
    total = length(steps)
    for (at = 0; at < total; at += held) {
        if (substr(steps, at + 1, 1) != "-") {
            step = substr(steps, at + 1, 1)
        }
        # A held note is struck again when the chord changes under it.
        chord = chordAt(bar, at / total)
        held = 1
        while (substr(steps, at + held + 1, 1) == "-" && chordAt(bar, (at + held) / total) == chord) {
            held++
        }
        if (step == ".") {
            text = text "z"
        } else if (role == "drum") {
            text = text strike(step, level[instrument]) spell(midiNumber[instrument])
        } else {
            text = text strike(step, 104) notesFor(step, role, chord, chords[bar % bars + 1, 1])
        }
        text = text held * sixteenthsPerBar / total
    }
    return text
}

function strike(step, velocity) {
    velocity = int(velocity * (step == "o" ? 0.6 : step ~ /[xp]/ ? 0.82 : 1))
    return "[I:MIDI=beat " velocity " " velocity " " velocity " 1]"
}

function notesFor(step, role, chord, nextChord,    tones, count, root, voicing, i, text) {
    count = intervalsOf(chord, tones)
    root = rootOf(chord, step ~ /[Pp]/ ? LOWEST_POWER_CHORD : LOWEST[role])
    if (step ~ /[Pp]/) {
        return "[" spell(root) spell(root + tones[3]) spell(root + 12) "]"
    }
    if (step ~ /[13568v]/) {
        return spell(root + degree(step, tones))
    }
    # Keeping every chord within the same octave moves each voice as little as possible.
    voice(root, tones, count, LOWEST[role], voicing)
    if (step == ">") {
        return spell(neighbour(voicing, rootOf(nextChord, LOWEST[role])))
    }
    if (step ~ /[a-d]/) {
        return spell(voicing[index("abcd", step)])
    }
    for (i = 1; i <= count; i++) {
        text = text spell(voicing[i])
    }
    return "[" text "]"
}

function degree(step, tones) {
    if (step == 6) {
        return tones[2] == 3 ? 10 : 9 # a minor chord's seventh stays in the key where its sixth may not
    }
    return step == 3 ? tones[2] : step == 5 ? tones[3] : step == "v" ? tones[3] - 12 : step == 8 ? 12 : 0
}

# The chord's first four notes from `lowest` upwards.
function voice(root, tones, count, lowest, voicing,    pitch, found, i) {
    for (pitch = lowest; found < 4; pitch++) {
        for (i = 1; i <= count; i++) {
            if ((pitch - root - tones[i]) % 12 == 0) {
                voicing[++found] = pitch
            }
        }
    }
}

# The note of a voicing that is closest to `target` without being it.
function neighbour(voicing, target,    i, best) {
    for (i = 1; i <= 4; i++) {
        if (voicing[i] != target && (voicing[i] - target) ^ 2 < (best - target) ^ 2) {
            best = voicing[i]
        }
    }
    return best
}

function intervalsOf(chord, tones,    kind) {
    kind = chord
    if (!sub(/^[A-G][#b]?/, "", kind) || !(kind in INTERVALS)) {
        fail("no chord is called \"" chord "\"")
    }
    return split(INTERVALS[kind], tones)
}

function rootOf(chord, lowest,    pitchClass) {
    pitchClass = index("C.D.EF.G.A.B", substr(chord, 1, 1)) - 1 + (chord ~ /^.#/) - (chord ~ /^.b/)
    return lowest + (pitchClass + 120 - lowest) % 12
}

function spell(pitch,    name, octave) {
    name = SPELLING[pitch % 12 + 1]
    octave = int(pitch / 12) - 5 # counted from middle C
    return octave > 0 ? tolower(name) substr("'''", 1, octave - 1) : name substr(",,,", 1, -octave)
}
