#!/usr/bin/env bash
# scripts/run-demo.sh and scripts/test.sh in a scratch copy of the tree whose deps.sh, cmake and
# ctest are stand-ins that log how they were called, so that nothing is rebuilt:
#   scripts_test.sh SOURCE_DIR VXDEMO
# run-demo.sh, called from another directory, hands relative paths to vxdemo unchanged and runs
# it there; both scripts pass JOBS on to the build.
set -uo pipefail

source_dir=${1:?source dir}
vxdemo=${2:?vxdemo}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  echo "---- output"
  cat "$work/out" 2>/dev/null
  echo "---- errors"
  cat "$work/err" 2>/dev/null
  echo "---- tool calls"
  cat "$work/calls" 2>/dev/null
  exit 1
}

root=$work/tree
mkdir -p "$root/scripts" "$root/build/default" "$work/bin" "$work/elsewhere/forms"
cp "$source_dir/scripts/run-demo.sh" "$source_dir/scripts/test.sh" "$root/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$root/scripts/deps.sh"
echo "$vxdemo" >"$root/build/default/vxdemo-path.txt"
for tool in cmake ctest; do
  cat >"$work/bin/$tool" <<TOOL
#!/bin/sh
echo "$tool \$* (in \$(pwd))" >>"$work/calls"
[ "$tool" = ctest ] && echo "100% tests passed, 0 tests failed out of 1"
exit 0
TOOL
  chmod +x "$work/bin/$tool"
done
export PATH="$work/bin:$PATH" DISPLAY= WAYLAND_DISPLAY= VXOUT_COLORS=classic

cat >"$work/elsewhere/forms/my.vxf" <<'FORM'
object Mine: TForm
  Width = 120
  Height = 80
end
FORM

cd "$work/elsewhere" || fail "no scratch directory"
JOBS=3 bash "$root/scripts/run-demo.sh" --check forms/my.vxf >"$work/out" 2>"$work/err" ||
  fail "run-demo.sh --check forms/my.vxf failed from another directory"
grep -qxF "object Mine: TForm" "$work/out" || fail "vxdemo did not print the form"
grep -qxF "cmake --build --preset default -j 3 --target vxdemo (in $root)" "$work/calls" ||
  fail "run-demo.sh did not build in the tree with JOBS=3"

JOBS=3 bash "$root/scripts/run-demo.sh" --headless --form forms/my.vxf --screenshot shot.png \
  >"$work/out" 2>"$work/err" || fail "run-demo.sh --form forms/my.vxf failed from another directory"
[[ -s "$work/elsewhere/shot.png" ]] || fail "the screenshot was not written where the caller is"

: >"$work/calls"
JOBS=3 VXOUT_FUZZ_SECONDS=0 bash "$root/scripts/test.sh" >"$work/out" 2>"$work/err"
for preset in default sanitize fuzz; do
  grep -qxF "cmake --build --preset $preset -j 3 (in $root)" "$work/calls" ||
    fail "test.sh did not build preset $preset with JOBS=3"
done
grep -qF "ctest --preset default -j 3 " "$work/calls" || fail "test.sh did not run ctest with JOBS=3"
echo "ok"
