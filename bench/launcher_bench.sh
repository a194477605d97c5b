#!/usr/bin/env bash
# Whole-process timings of the korven launcher against /bin/true, measured in the same run:
#   start-up   korven with a current stamp, from start to the first prompt (the game is given no
#              input, so it ends right after the prompt; the figure includes that ending)
#   first run  korven with an empty install folder: unpacking, stamping, then the same start
# Each figure is the median of RUNS interleaved runs. Budgets: start-up at most 3x /bin/true,
# first run at most 50x.
# Then, when the build has bench/first_prompt_bench, start to first prompt at a pseudo-terminal
# (where the line editor is loaded) and on a pipe, each against /bin/true started the same way.
#
# usage: bench/launcher_bench.sh [KORVEN_EXECUTABLE] [RUNS]
set -euo pipefail

korven=$(realpath "${1:-build/korven}")
runs=${2:-31}
[[ -x $korven ]] || { echo "no executable at $korven (build it first)" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
current="$scratch/current"
mkdir -p "$current"
LOCALAPPDATA="$current" "$korven" </dev/null >/dev/null 2>&1  # unpack once; later runs find it current

# Wall time of one run of "$@" with no input, in microseconds, into the variable `elapsed`.
# No command substitution here: a subshell per measurement would cost more than /bin/true.
time_once() {
    local start=${EPOCHREALTIME/./}
    "$@" </dev/null >/dev/null 2>&1 || true
    local end=${EPOCHREALTIME/./}
    elapsed=$((end - start))
}

true_times=() start_times=() first_times=()
for ((i = 0; i < runs; i++)); do
    time_once /bin/true
    true_times+=("$elapsed")
    LOCALAPPDATA="$current" time_once "$korven"
    start_times+=("$elapsed")
    fresh="$scratch/fresh-$i"
    mkdir "$fresh"
    LOCALAPPDATA="$fresh" time_once "$korven"
    first_times+=("$elapsed")
    rm -rf "$fresh"
done

median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

true_us=$(median "${true_times[@]}")
start_us=$(median "${start_times[@]}")
first_us=$(median "${first_times[@]}")

report() {  # name microseconds budget
    awk -v name="$1" -v us="$2" -v base="$true_us" -v budget="$3" 'BEGIN {
        ratio = us / base
        verdict = ratio <= budget ? "within" : "OVER"
        printf "%-28s %9.3f ms  %6.2fx /bin/true  (budget %dx: %s)\n", name, us / 1000, ratio, budget, verdict
    }'
}

echo "korven: $korven, median of $runs runs, load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-28s %9.3f ms\n' "/bin/true" "$(awk -v us="$true_us" 'BEGIN {print us / 1000}')"
report "start to first prompt" "$start_us" 3
report "first run with unpacking" "$first_us" 50

prompt_bench="$(dirname "$korven")/bench/first_prompt_bench"
if [[ -x $prompt_bench ]]; then
    LOCALAPPDATA="$current" "$prompt_bench" "$korven" "$runs"
fi
