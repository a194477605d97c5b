#!/usr/bin/env bash
# Installs a build into a scratch DESTDIR, as a packager does, and checks what lands there.
# usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

DESTDIR="$scratch/stage" cmake --install "$build" --prefix /usr >/dev/null
root="$scratch/stage/usr"
for file in bin/korven bin/korven-content share/man/man6/korven.6 share/man/man1/korven-content.1; do
    [[ -f $root/$file ]] || { echo "not installed: $file" >&2; exit 1; }
done
[[ -x $root/bin/korven && -x $root/bin/korven-content ]] || { echo "not executable" >&2; exit 1; }
# Nothing outside the prefix, and nothing in the real prefix.
[[ $(ls "$scratch/stage") == usr ]] || { echo "files outside the prefix" >&2; exit 1; }

# The installed game runs from where it was put.
LOCALAPPDATA="$scratch/data" "$root/bin/korven" --version | grep -q '^payload SHA-256 [0-9a-f]\{64\}$' \
    || { echo "installed korven does not answer --version" >&2; exit 1; }
printf 'QUIT\n' | LOCALAPPDATA="$scratch/data" "$root/bin/korven" | grep -q '^> QUIT\.$' \
    || { echo "installed korven does not play" >&2; exit 1; }
"$root/bin/korven-content" check "$scratch" >/dev/null 2>&1 && { echo "check of an empty folder passed" >&2; exit 1; }

# The pages are well-formed roff.
if command -v groff >/dev/null; then
    for page in man6/korven.6 man1/korven-content.1; do
        warnings=$(groff -man -Tutf8 -ww "$root/share/man/$page" 2>&1 >/dev/null)
        [[ -z $warnings ]] || { echo "$page: $warnings" >&2; exit 1; }
    done
fi
echo "installed under DESTDIR: OK"
