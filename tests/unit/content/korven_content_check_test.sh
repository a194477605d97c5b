#!/usr/bin/env bash
# korven-content check: OK and a summary for a good folder, the exact first fault for a broken one,
# warnings after the summary and the statuses --strict gives them, one line for bad input.
# Usage: korven_content_check_test.sh KORVEN_CONTENT_BINARY FIXTURES_DIR
set -uo pipefail
tool=$1
fixtures=$2
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
work=$(cd "$work" && pwd -P)

# expect NAME WANTED_STATUS WANTED_OUTPUT ARGS...
expect() {
    local name=$1 wanted_status=$2 wanted_output=$3
    shift 3
    local output status
    output=$("$tool" "$@" 2>&1)
    status=$?
    if [[ $status -ne $wanted_status || "$output" != "$wanted_output" ]]; then
        printf 'FAIL %s\n  wanted status %s, output:\n%s\n  got status %s, output:\n%s\n' \
            "$name" "$wanted_status" "$wanted_output" "$status" "$output"
        failures=$((failures + 1))
    fi
}

expect "good folder" 0 $'OK\n2 floors, 4 rooms, 2 containers, 1 enemy, 9 items, 1 vendor' \
    check "$fixtures/minimal"

cp -r "$fixtures/minimal" "$work/no_weapons"
echo '{}' >"$work/no_weapons/weapons.json"
expect "validation fault" 1 "EXPECTED AT LEAST ONE WEAPON" check "$work/no_weapons"

cp -r "$fixtures/minimal" "$work/missing"
rm "$work/missing/rooms.json" "$work/missing/settings.json"
expect "missing file" 1 "MISSING CONTENT FILE: $work/missing/rooms.json" check "$work/missing"

cp -r "$fixtures/minimal" "$work/bad_json"
printf '{\n  "RAT": {\n    "hp": 3,\n  }\n}\n' >"$work/bad_json/enemies.json"
expect "invalid JSON" 1 \
    "INVALID JSON IN $work/bad_json/enemies.json: Illegal trailing comma before end of object: line 3 column 12 (char 24)" \
    check "$work/bad_json"

cp -r "$fixtures/minimal" "$work/slip"
sed -i 's/"dark": true/"dakr": true/' "$work/slip/rooms.json"
slip=$'OK\n2 floors, 4 rooms, 2 containers, 1 enemy, 9 items, 1 vendor
rooms.json:69:9: unknown key `dakr` in room r1; did you mean `dark`?'
expect "warning after the summary" 0 "$slip" check "$work/slip"
expect "warning under --strict" 1 "$slip" check "$work/slip" --strict
expect "--strict before the folder" 1 "$slip" check --strict "$work/slip"
expect "no warning under --strict" 0 $'OK\n2 floors, 4 rooms, 2 containers, 1 enemy, 9 items, 1 vendor' \
    check "$fixtures/minimal" --strict

expect "missing folder" 2 "korven-content check: no content folder at $work/nowhere" \
    check "$work/nowhere"
expect "a file for a folder" 2 "korven-content check: no content folder at $work/slip/rooms.json" \
    check "$work/slip/rooms.json"
expect "unknown option" 2 "korven-content check: unknown argument --fast" \
    check "$fixtures/minimal" --fast
expect "two folders" 2 "korven-content check: unknown argument $work/slip" \
    check "$fixtures/minimal" "$work/slip"
expect "no folder" 2 "usage: korven-content check DIR [--strict]" check --strict

usage=$'usage: korven-content check DIR [--strict]
       korven-content map DIR [--floor ID]
       korven-content solve DIR [--goal FLOOR/ROOM] [--every-room] [--max-states N] [--fair]
       korven-content balance DIR [--seeds N] [--json]
       korven-content coverage DIR [--strict]'
expect "no arguments" 2 "$usage"
expect "unknown command" 2 "$usage" lint "$fixtures/minimal"

[[ $failures -eq 0 ]] && echo "all korven-content checks passed"
exit $((failures > 0))
