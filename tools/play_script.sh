#!/bin/bash
# Plays one of tests/scripts as a test, in a folder of its own; docs/scripts.md tells the conventions.
#   tools/play_script.sh ZORVANE-DRIVE WxH NAME.zds
set -euo pipefail
drive=$(realpath "$1")
screen=$2
first=$(realpath "$3")

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"

shopt -s nullglob
for script in "$first" "${first%.zds}".[2-9].zds; do
    echo "${script##*/}"
    sed -n '1s/^# options://p' "$script" | xargs "$drive" --data-dir data --screen "$screen" "$script"
done
