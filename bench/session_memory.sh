#!/usr/bin/env bash
# Peak memory (maximum resident set size) of whole korven sessions on the shipped world, the
# launcher and the engine it loads together, measured by GNU time:
#   first run      an empty install folder: unpacking, stamping, START, QUIT
#   short session  the install folder current: START, QUIT
#   long session   START, then COMMANDS scripted commands on a pipe (a walk over the surface with
#                  LOOK, examining, the screens, unknown words and empty lines), then the end of
#                  input
# The short and the long session differ only in the commands played, so their difference is what
# playing costs. Budget: every figure under 16 MiB.
#
# usage: bench/session_memory.sh [KORVEN_EXECUTABLE] [COMMANDS]
set -euo pipefail

korven=$(realpath "${1:-build/korven}")
commands=${2:-10000}
budget_kib=$((16 * 1024))
[[ -x $korven ]] || { echo "no executable at $korven (build it first)" >&2; exit 2; }
if [[ ! -x /usr/bin/time ]] || ! /usr/bin/time -v true >/dev/null 2>&1; then
    echo "GNU time is needed at /usr/bin/time: install it with 'apt-get install time'" >&2
    exit 2
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One round of the walk; it starts and ends in the camp. Two of its lines are empty.
round=(
    "LOOK" "LOOK CRATE" "N" "LOOK" "W" "D" "LOOK HATCH" "LOOK THORNBRUSH" "S" "E"
    "LOOK CORPSE" "LOOK IN CORPSE" "LOOK DAGGER" "" "W" "INVENTORY" "STATUS" "HELP" "HELP LOOK"
    "BAG" "XYZZY" "" "LOOK ME"
)
{
    echo START
    for ((i = 0; i < commands; i++)); do
        printf '%s\n' "${round[i % ${#round[@]}]}"
    done
} >"$scratch/long.txt"
printf 'START\nQUIT\n' >"$scratch/short.txt"

# Runs korven on the input file with the install folder given; sets `peak_kib` and keeps the
# session's output in $scratch/output.txt.
measure() {  # input-file install-folder
    LOCALAPPDATA="$2" /usr/bin/time -f '%M' -o "$scratch/time.txt" \
        "$korven" <"$1" >"$scratch/output.txt" 2>&1
    peak_kib=$(tail -n 1 "$scratch/time.txt")
}

# A session that stopped early (a content fault, a crash) would look frugal: check its end.
expect_quit() {
    if [[ $(grep -v '^$' "$scratch/output.txt" | tail -n 1) != *QUIT. ]]; then
        echo "the session did not end as expected; its last lines:" >&2
        tail -n 5 "$scratch/output.txt" >&2
        exit 1
    fi
}

report() {  # name kib
    awk -v name="$1" -v kib="$2" -v budget="$budget_kib" 'BEGIN {
        verdict = kib < budget ? "within" : "OVER"
        printf "%-40s %8d KiB  %6.2f MiB  (budget 16 MiB: %s)\n", name, kib, kib / 1024, verdict
    }'
}

install="$scratch/install"
mkdir "$install"
measure "$scratch/short.txt" "$install"
expect_quit
first_kib=$peak_kib
measure "$scratch/short.txt" "$install"
expect_quit
short_kib=$peak_kib
measure "$scratch/long.txt" "$install"
expect_quit
long_kib=$peak_kib
prompts=$(grep -o '^> ' "$scratch/output.txt" | wc -l)
if ((prompts != commands + 2)); then
    echo "expected $((commands + 2)) prompts in the long session, saw $prompts" >&2
    exit 1
fi

echo "korven: $korven, shipped content, peak resident memory"
report "first run with unpacking" "$first_kib"
report "short session (START, QUIT)" "$short_kib"
report "long session ($commands commands)" "$long_kib"
echo "playing $commands commands added $((long_kib - short_kib)) KiB"
