# What a build and a run of the tests print, as ./run and ./run-tests show it: on a terminal, the progress is
# one line that changes, as ninja's own is; elsewhere, a line a step. Errors and summaries show whole.
#   source tools/progress.sh
#   cmake --build build 2>&1 | show_build
#   ctest --test-dir build 2>&1 | show_tests

# Sets `width` to the terminal's width on standard output, or to 0 when that is not a terminal.
progress_width() {
    local size
    width=0
    if [[ -t 1 ]]; then
        { size=$(stty size <&3 2>/dev/null) || size='24 80'; } 3>&1
        width=${size#* }
    fi
}

# Shows a step: on a terminal, in place of the one before.
progress_step() {
    if ((width > 0)); then
        printf '\r\e[K%s' "${1:0:width-1}"
        mid_line=1
    else
        printf '%s\n' "$1"
    fi
}

# Shows a line for good, below the progress.
progress_line() {
    printf '%s%s\n' "${mid_line:+$'\n'}" "$1"
    mid_line=''
}

progress_end() {
    if [[ -n $mid_line ]]; then
        printf '\n'
    fi
}

# Shows what the build prints, less ninja's check of the source folders, which it makes on every run, its word
# that there was nothing to do, and the step in which one build has another make its sounds, whose own steps
# show: with everything up to date, nothing shows.
show_build() {
    local line width mid_line=''
    progress_width
    while IFS= read -r line; do
        case $line in
            '['*'] Re-checking globbed directories...' | 'ninja: no work to do.') ;;
            '['[0-9]*'/'[0-9]*'] cd '*' && '*' --build '*' --target '*) ;;
            '['[0-9]*'/'[0-9]*'] '*) progress_step "$line" ;;
            *) progress_line "$line" ;;
        esac
    done
    progress_end
}

# What the tests in the build folder $1 said of why they were skipped, on one line: the text that gtest gives
# after "Skipped".
skip_reason() {
    awk -v name="$2" '
        /^[0-9]+\/[0-9]+ Test: / { inside = substr($0, index($0, ": ") + 2) == name; reading = 0 }
        inside && /: Skipped$/ { reading = 1; next }
        reading && /^\[  SKIPPED \]/ { exit }
        reading && NF { printf "%s%s", sep, $0; sep = " " }
    ' "$1/Testing/Temporary/LastTest.log" 2>/dev/null
}

# Shows what ctest prints with a line a test, without the dots that pad every name to the longest and without
# the word for a test that passed, and with the reason of each skipped test under the list of those that did
# not run. A test that failed stays on a
# terminal too, with its output; ctest's summary shows as it is.
show_tests() {
    local line width mid_line='' folder='' reason total
    local result='^ *([0-9]+/[0-9]+) Test +#[0-9]+: (.*[^. ]) \.+ *(\*\*\*)?(.*[^ ]) +([0-9.]+) sec$'
    local skipped='^'$'\t''[0-9]+ - (.*) \(Skipped\)$'
    progress_width
    while IFS= read -r line; do
        if [[ $line =~ ^' '*'Start '+[0-9]+': ' ]]; then
            continue
        elif [[ $line =~ $result ]]; then
            total=${BASH_REMATCH[1]#*/}
            line=$(printf '%*s %6s s  %s' $((${#total} * 2 + 1)) "${BASH_REMATCH[1]}" "${BASH_REMATCH[5]}" \
                "${BASH_REMATCH[2]}")
            case ${BASH_REMATCH[4]} in
                Passed) progress_step "$line" ;;
                Skipped) progress_step "$line  (skipped)" ;;
                *) progress_line "$line  ***${BASH_REMATCH[4]}" ;;
            esac
        elif [[ $line =~ $skipped ]]; then
            progress_line "$line"
            reason=$(skip_reason "$folder" "${BASH_REMATCH[1]}")
            if [[ -n $reason ]]; then
                progress_line $'\t'"      $reason"
            fi
        else
            if [[ $line =~ ^'Test project '(.*)$ ]]; then
                folder=${BASH_REMATCH[1]}
            fi
            progress_line "$line"
        fi
    done
    progress_end
}
