#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing.
# Usage: scripts/bootstrap.sh [--fuzz]
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config clang-format
  nlohmann-json3-dev libzip-dev libssl-dev libedit-dev libutf8proc-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
# `--fuzz`: what the fuzz build needs on top, clang and the runtime that holds libFuzzer and the
# sanitizers, so `make test` never asks for them.
if [[ "${1:-}" == "--fuzz" ]]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for pkg in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

export DEBIAN_FRONTEND=noninteractive
line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo -E apt-get update -qq
  sudo -E apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run this as root, then try again:" >&2
  echo "  $line" >&2
  exit 1
fi
