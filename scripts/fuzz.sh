#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs each for FUZZ_SECONDS seconds (default 180). The growing corpus of each target is kept in
# the build folder, so a later run carries on where the last one stopped; a crash leaves its
# input under <build>/fuzz-artifacts/<target>/ and makes the script fail once every target ran.
# Copy such an input into tests/fuzz/<target>/regressions/ when the fault is fixed: the ordinary
# test suite replays it from then on.
#
# FUZZ_SECONDS   seconds per target
# FUZZ_RUNS      executions per target instead of a time (the long runs by hand)
# FUZZ_TARGETS   targets to run, separated by spaces (default: all)
# FUZZ_BUILD     build folder (default: build-fuzz)
# FUZZ_NICE      niceness of the fuzzing processes (default: 0)
# FUZZ_BUILD_TYPE  CMake build type of the fuzz build (default: RelWithDebInfo; CI reuses its
#                  Debug sanitizer build, which holds the targets too)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-180}
build=${FUZZ_BUILD:-build-fuzz}
content_kinds=(rooms containers enemies items helms armors accessories weapons vendors settings)
all_targets=(parser command "${content_kinds[@]/#/content_}" entry_path unpack)
if [[ -d tests/fuzz/save ]]; then all_targets+=(save); fi
read -r -a targets <<<"${FUZZ_TARGETS:-${all_targets[*]}}"

scripts/bootstrap.sh --fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${FUZZ_BUILD_TYPE:-RelWithDebInfo}" -DKORVEN_FUZZ=ON \
  -DKORVEN_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

# A smaller quarantine than the default still catches a use after free, and spares the fuzzer
# the page faults of recycling a quarter of a gigabyte.
# (intercept_tls_get_addr=0: see .ci/run.)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:malloc_context_size=8:quarantine_size_mb=16:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=()
for target in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$target"
  artifacts="$build/fuzz-artifacts/$target"
  log="$build/fuzz-logs/$target.log"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  seeds=()
  for dir in "tests/fuzz/$target/corpus" "tests/fuzz/$target/regressions"; do
    [[ -d "$dir" ]] && seeds+=("$dir")
  done
  dict="tests/fuzz/$target/$target.dict"
  if [[ "$target" == content_* ]]; then
    # A content target starts from the file of its kind in the small world it plays on, and the
    # shipped one.
    kind=${target#content_}
    mkdir -p "$build/fuzz-seeds/$target"
    cp "content/$kind.json" "$build/fuzz-seeds/$target/"
    cp "tests/fixtures/coverage_sampler/$kind.json" "$build/fuzz-seeds/$target/sampler_$kind.json"
    seeds+=("$build/fuzz-seeds/$target")
    dict="tests/fuzz/content/content.dict"
  fi
  limit=(-max_total_time="$seconds")
  [[ -n "${FUZZ_RUNS:-}" ]] && limit=(-runs="$FUZZ_RUNS")
  status=0
  nice -n "${FUZZ_NICE:-0}" "$build/tests/fuzz/fuzz_$target" "$corpus" "${seeds[@]}" \
    -dict="$dict" "${limit[@]}" -timeout=30 -rss_limit_mb=2560 \
    -artifact_prefix="$artifacts/" -print_final_stats=1 >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  echo "$target: ${runs:-?} executions, ${rate:-?} a second" | tee -a "$build/fuzz-stats.txt"
  if [[ $status -ne 0 ]]; then
    failed+=("$target")
    echo "  FAILED: see $log; the input is in $artifacts/" >&2
    grep -a -m 12 -E "ERROR|FAULT|SUMMARY|^    #[0-9] " "$log" >&2 || true
  fi
done

if [[ ${#failed[@]} -ne 0 ]]; then
  echo "Fuzz targets that failed: ${failed[*]}" >&2
  exit 1
fi
