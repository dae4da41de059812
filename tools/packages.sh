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
    libchipmunk-dev libcurl4-openssl-dev nlohmann-json3-dev libcli11-dev libcpp-httplib-dev libsqlite3-dev
    ca-certificates
    # Rendering the songs and effects
    abcmidi fluidsynth timgm6mb-soundfont lame sox
)
if [[ ${1:-} == --tests ]]; then
    packages+=(libgtest-dev libgmock-dev libssl-dev clang-format libegl1 libegl-mesa0 xvfb xdotool)
fi

if ! command -v dpkg-query >/dev/null; then
    echo "This is not Debian, so nothing is installed. The build needs the likes of: ${packages[*]}" >&2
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

echo "Missing packages: ${missing[*]}" >&2
# The commands that install them, printed as they stand for whoever has to run them by hand.
update=(apt-get update -qq)
install=(env DEBIAN_FRONTEND=noninteractive apt-get install -qq --yes --no-install-recommends "${missing[@]}")
as_root=()
if ((EUID != 0)); then
    # Without a terminal nobody is there to type a password.
    if command -v sudo >/dev/null && { sudo -n true 2>/dev/null || { [[ -t 0 ]] && sudo -v; }; }; then
        as_root=(sudo)
    else
        echo "Have an administrator run: ${update[*]} && ${install[*]}" >&2
        exit 1
    fi
fi
"${as_root[@]}" "${update[@]}" >&2
"${as_root[@]}" "${install[@]}" >&2 </dev/null
