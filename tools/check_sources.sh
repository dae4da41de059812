#!/bin/bash
# Checks the layout of the code and the rules of docs/architecture.md that a search can check.
set -uo pipefail
cd "$(dirname "$0")/.." || exit

# A folder includes only itself and those before it.
layers=(platform runtime toolkit state services actors shell minigames shop rewards challenges tournaments app)
status=0

# forbid RULE PATTERN FOLDER...: reports the lines, outside comments, that match the Perl pattern.
forbid() {
    local rule=$1 pattern=$2 found
    shift 2
    found=$(grep -rnsP --include='*.[ch]pp' "^(?:(?!//)[^\"]|\"(?:[^\"\\\\]|\\\\.)*\")*?(?:$pattern)" "$@")
    if [[ -n $found ]]; then
        printf '%s:\n%s\n\n' "$rule" "$found" >&2
        status=1
    fi
}

# The source folders from the given layer on.
folders_from() {
    printf 'src/%s\n' "${layers[@]}" | sed -n "\\|^src/$1\$|,\$p"
}

allowed=''
for layer in "${layers[@]}"; do
    allowed+="${allowed:+|}$layer/"
    case $layer in
        actors) allowed+='|app/main\.hpp' ;;
        app) allowed+='|backend/' ;;
    esac
    forbid "src/$layer may include only $allowed" "#include \"(?!$allowed)" "src/$layer"
done
forbid 'The backend includes nothing of the game' '#include "(?!backend/)' src/backend

mapfile -t above_platform < <(folders_from runtime)
mapfile -t game < <(folders_from toolkit)
forbid 'Only src/platform names SDL or curl' '\b(SDL_|Mix_|curl_|CURL)|<(SDL|curl/)|#include "platform/sdl' \
    "${above_platform[@]}" src/backend
forbid 'Only src/runtime names librsvg, Pango or Chipmunk' \
    '\b(rsvg_|Rsvg|pango_|Pango|cp[A-Z][a-z])|<(librsvg|pango|chipmunk)' src/platform "${game[@]}" src/backend
forbid 'Game code has no new and no delete: use make<T>() and Ref<T>' \
    '\bnew\s+[\w(:]|\bdelete(\[\])?\s+[\w(*]' "${game[@]}"
forbid 'No lambda in game code keeps this: use {this, &Class::method}' '\[([^][]*,\s*)?\*?this\s*[],]' "${game[@]}"

find src tests tools bench -name '*.[ch]pp' -print0 2>/dev/null |
    xargs -0 -P "$(nproc)" -n 20 clang-format --dry-run --Werror
((PIPESTATUS[1] == 0)) || status=1

exit $status
