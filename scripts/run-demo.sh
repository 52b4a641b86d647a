#!/usr/bin/env bash
# Sets up the machine, builds the demo program (preset `default`) and runs it with the
# arguments given. vxdemo opens a real window when a display is present, else runs headless.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/deps.sh

cmake --preset default --log-level=WARNING >/dev/null
path_file=build/default/vxdemo-path.txt
if [[ ! -f "$path_file" ]]; then
  echo "run-demo.sh: the build defines no vxdemo program yet (apps/demo)" >&2
  exit 1
fi
cmake --build --preset default -j "$(nproc)" --target vxdemo
exec "$(cat "$path_file")" "$@"
