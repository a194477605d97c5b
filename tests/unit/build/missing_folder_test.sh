#!/usr/bin/env bash
# A tree whose every folder has a CMakeLists.txt but engine/combat stops the configuration with a
# message that names the missing folder, instead of dropping the subsystem from the build.
# Usage: missing_folder_test.sh CMAKE TOP_LEVEL_CMAKELISTS
set -uo pipefail
cmake=$1
top=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$top" "$work/CMakeLists.txt"
# Empty folders stand for the real ones: the configuration must stop before it reads any of them
# but the missing one matters.
for dir in engine/text engine/parser engine/presentation engine/content engine/world \
    engine/explore engine/objects engine/save engine/session engine/analysis engine/abi \
    tools launcher tests bench; do
    mkdir -p "$work/$dir"
    : >"$work/$dir/CMakeLists.txt"
done

output=$("$cmake" -S "$work" -B "$work/build" -G Ninja 2>&1)
status=$?
if [[ $status -eq 0 || "$output" != *"engine/combat"*"missing"* ]]; then
    printf 'FAIL: wanted the configuration to stop naming engine/combat; status %s, output:\n%s\n' \
        "$status" "$output"
    exit 1
fi
