#!/bin/bash
# Installs whichever of the project's Debian packages are missing.
#   tools/packages.sh          what it takes to build and play the game
#   tools/packages.sh --tests  that, and what the tests need
set -euo pipefail

packages=(
    g++ cmake ninja-build pkgconf
    # Window, drawing and sound
    libsdl2-dev libsdl2-mixer-dev libgl1 libgl1-mesa-dri
    # Art and text
    librsvg2-dev libcairo2-dev libpango1.0-dev libpugixml-dev libjpeg-dev fonts-dosis fonts-noto-color-emoji
    # Physics, HTTP, JSON, arguments and the local backend
    libchipmunk-dev libcurl4-openssl-dev nlohmann-json3-dev libcli11-dev libboost-dev libsqlite3-dev
    ca-certificates
    # The sound and HTTP libraries that the game opens as it runs: it does not link them, so that nothing
    # else tells that it needs them (without them it is silent and offline)
    libsdl2-mixer-2.0-0 libcurl4
    # Rendering the songs and effects
    abcmidi fluidsynth timgm6mb-soundfont lame sox
)
if [[ ${1:-} == --tests ]]; then
    packages+=(libgtest-dev libgmock-dev libcpp-httplib-dev libssl-dev clang-format libegl1 libegl-mesa0 xvfb xdotool)
fi

# say HEADING WORD...: the words after the heading on standard error, wrapped to the terminal's width (or to
# 100 columns elsewhere), the lines after the first indented.
say() {
    local line=$1 width=100 word size
    shift
    if [[ -t 2 ]]; then
        { size=$(stty size <&3 2>/dev/null) || size='24 80'; } 3>&2
        width=${size#* }
    fi
    for word; do
        if ((${#line} + 1 + ${#word} >= width)) && [[ $line != '   ' ]]; then
            printf '%s\n' "$line" >&2
            line='   '
        fi
        line+=" $word"
    done
    printf '%s\n' "$line" >&2
}

if ! command -v dpkg-query >/dev/null; then
    say "This is not Debian, so nothing is installed. The build needs the likes of:" "${packages[@]}"
    exit 0
fi

installed=$(dpkg-query --show --showformat '${db:Status-Status} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for package in "${packages[@]}"; do
    [[ $'\n'$installed$'\n' == *$'\n'"installed $package"$'\n'* ]] || missing+=("$package")
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

say "Missing packages:" "${missing[@]}"
# The commands that install them, printed as they stand for whoever has to run them by hand.
update=(apt-get update -qq)
install=(env DEBIAN_FRONTEND=noninteractive apt-get install -qq --yes --no-install-recommends "${missing[@]}")
as_root=()
if ((EUID != 0)); then
    # Without a terminal nobody is there to type a password.
    if command -v sudo >/dev/null && { sudo -n true 2>/dev/null || { [[ -t 0 ]] && sudo -v; }; }; then
        as_root=(sudo)
    else
        # On a line of its own, however long, so that it can be pasted whole.
        echo "Have an administrator run this line:" >&2
        echo "${update[*]} && ${install[*]}" >&2
        exit 1
    fi
fi

# What apt and dpkg print goes to a file that stays, and each step shows as one line, which on a terminal
# follows apt's progress.
log=$(mktemp --tmpdir zorvane-packages.XXXXXX.log)
echo "The log of their installation: $log" >&2

# step TITLE COMMAND...: runs an apt-get command as root with its output in the log, or stops with the end
# of the log.
step() {
    local title=$1 line kind package percent rest status=0
    shift
    printf '%s' "$title" >&2
    "${as_root[@]}" "$@" -o APT::Status-Fd=1 </dev/null 2>>"$log" |
        while IFS= read -r line; do
            case $line in
                dlstatus:* | pmstatus:*)
                    if [[ -t 2 ]]; then
                        IFS=: read -r kind package percent rest <<<"$line"
                        [[ $kind == dlstatus ]] && kind=downloading || kind='unpacking and setting up'
                        printf '\r\e[K%s: %s, %s%%' "$title" "$kind" "${percent%%.*}" >&2
                    fi
                    ;;
                *) printf '%s\n' "$line" >>"$log" ;;
            esac
        done || status=$?
    if ((status != 0)); then
        printf '\n%s failed. The end of %s:\n' "$title" "$log" >&2
        tail -n 20 "$log" >&2
        exit "$status"
    fi
    if [[ -t 2 ]]; then
        printf '\r\e[K%s: done\n' "$title" >&2
    else
        printf '\n' >&2
    fi
}

step "Updating the package lists" "${update[@]}"
step "Installing them" "${install[@]}"
