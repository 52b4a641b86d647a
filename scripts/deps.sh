#!/usr/bin/env bash
# Makes sure the Debian packages for building, testing, fuzzing and running vxout are
# installed. As root it installs what is missing; otherwise it prints the command to run and
# fails. Called by scripts/test.sh and scripts/run-demo.sh; can also be run on its own.
set -euo pipefail

VXOUT_PACKAGES=(
  # build
  g++ cmake ninja-build pkg-config
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # text and images
  libfreetype-dev libfontconfig-dev libpng-dev fonts-dejavu-core gettext
  # fuzzing: clang with libFuzzer
  clang libclang-rt-14-dev
  # real windows, and testing them in a virtual X server
  libsdl2-dev xvfb xdotool imagemagick
)

missing=()
for package in "${VXOUT_PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  if [[ "$status" != "installed" ]]; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

install_line="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
if [[ "$(id -u)" -ne 0 ]]; then
  echo "deps.sh: missing Debian packages: ${missing[*]}" >&2
  echo "deps.sh: run as root:" >&2
  echo "  $install_line" >&2
  exit 1
fi

echo "deps.sh: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
