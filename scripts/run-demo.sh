#!/usr/bin/env bash
# Sets up the machine, builds the demo program (preset `default`) and runs it with the
# arguments given, in the directory the script was called from, so that relative paths in them
# (--form myform.vxf) mean what they say. vxdemo opens a real window when a display is present,
# else runs headless. JOBS sets the build's parallelism (default: the number of processors).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${JOBS:-$(nproc)}
bash "$root/scripts/deps.sh"

# The build runs in the source tree (the presets live there) and prints to stderr, so that the
# program's own output on stdout is the demo's alone.
(
  cd "$root"
  cmake --preset default --log-level=WARNING >/dev/null
  if [[ ! -f build/default/vxdemo-path.txt ]]; then
    echo "run-demo.sh: the build defines no vxdemo program yet (apps/demo)" >&2
    exit 1
  fi
  cmake --build --preset default -j "$jobs" --target vxdemo >&2
)
exec "$(cat "$root/build/default/vxdemo-path.txt")" "$@"
