#!/usr/bin/env bash
# Tests scripts/check-layers.sh on small trees: a clean tree that uses every permitted kind of
# include passes; each planted fault alone fails and is named by file and line; a links file
# that does not match the includes fails; a tree with nothing to check fails.
# Usage: check_layers_test.sh CHECK_LAYERS_SCRIPT
set -uo pipefail

check=${1:?usage: check_layers_test.sh CHECK_LAYERS_SCRIPT}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
output=""
status=0

# put TREE FILE LINE... writes FILE in TREE with these lines.
put() {
  local tree=$1 file=$2
  shift 2
  mkdir -p "$(dirname "$tree/$file")"
  printf '%s\n' "$@" >"$tree/$file"
}

run() {
  output=$(bash "$check" "$@" 2>&1)
  status=$?
}

fail() {
  echo "FAILED: $*"
  printf '%s\n' "$output" | sed 's/^/    /'
  failures=$((failures + 1))
}

# expect_pass NAME ARGS...
expect_pass() {
  local name=$1
  shift
  run "$@"
  if ((status == 0)); then echo "ok: $name"; else fail "$name: the check failed"; fi
}

# expect_fault NAME WANTED ARGS...: fails, with exactly one fault, whose line holds WANTED.
expect_fault() {
  local name=$1 wanted=$2
  shift 2
  run "$@"
  if ((status == 0)); then
    fail "$name: the check passed"
  elif ! grep -qF -- "$wanted" <<<"$output"; then
    fail "$name: no line with '$wanted'"
  elif ! grep -q '^check-layers: 1 fault(s)' <<<"$output"; then
    fail "$name: not exactly one fault"
  else
    echo "ok: $name"
  fi
}

# A tree in which every module includes the ones it may: each host module the one below it,
# the backends windows, vxout the highest host module, the application everything.
clean=$work/clean
put "$clean" host/include/host/core/object.h '#pragma once' '#include <string>'
put "$clean" host/src/core/object.cpp '#include "host/core/object.h"'
put "$clean" host/include/host/graphics/dc.h '#include "host/core/object.h"'
put "$clean" host/src/graphics/png.cpp '#include <png.h>' '#include <ft2build.h>' \
  '#include <fontconfig/fontconfig.h>' '#include "host/graphics/dc.h"'
put "$clean" host/include/host/windows/window.h '#  include   "host/graphics/dc.h"'
put "$clean" host/include/host/controls/control.h '#include <host/windows/window.h>'
put "$clean" host/include/host/stdctrls/edit.h '#include "host/controls/control.h"'
put "$clean" host/include/host/listview/list.h '#include "host/stdctrls/edit.h"'
put "$clean" host/include/host/shell/icons.h '#include "host/listview/list.h"'
put "$clean" host/include/host/design/editors.h '#include "host/shell/icons.h"'
put "$clean" host/include/host/backend/headless.h '#include "host/windows/window.h"'
put "$clean" host/include/host/backend/sdl.h '#include "host/windows/window.h"'
put "$clean" host/src/backend/sdl_keys.cpp '#include <SDL.h>' '#include "host/backend/sdl.h"' \
  '#include "host/core/object.h"'
put "$clean" vxout/include/vxout/bar.h '#include "host/design/editors.h"'
put "$clean" vxout/src/bar.cpp '#include "vxout/bar.h"' '#include "host/core/object.h"'
put "$clean" apps/demo/main.cpp '#include "host/backend/headless.h"' \
  '#include "host/backend/sdl.h"' '#include "vxout/bar.h"' '#include "local.h"'

# What each module of the clean tree includes, as the build writes it.
put "$work" links.txt 'core' 'graphics core' 'windows graphics' 'controls windows' \
  'stdctrls controls' 'listview stdctrls' 'shell listview' 'design shell' \
  'backend_headless windows' 'backend_sdl windows core' 'vxout design core' \
  'apps/demo backend_headless backend_sdl vxout'

expect_pass "a tree that keeps to the layers" "$clean"
expect_pass "a tree that links exactly what it includes" "$clean" "$work/links.txt"
if ! grep -q '16 files, 19 includes' <<<"$output"; then
  fail "the clean tree: not every file and include counted"
fi

# planted NAME FILE LINE WANTED: the clean tree with one more file whose second line is LINE.
planted() {
  local name=$1 file=$2 line=$3 wanted=$4 tree=$work/planted
  rm -rf "$tree"
  cp -r "$clean" "$tree"
  put "$tree" "$file" '// planted' "$line"
  expect_fault "$name" "$file:2: $wanted" "$tree"
}

planted "core including graphics" host/src/core/bad.cpp '#include "host/graphics/dc.h"' \
  'core includes host/graphics/dc.h: a lower module never includes a higher one'
planted "a header including a higher module, in angle brackets" \
  host/include/host/controls/bad.h '#include <host/stdctrls/edit.h>' \
  'controls includes host/stdctrls/edit.h'
planted "an include spaced out" host/src/windows/bad.cpp '  #  include "host/controls/control.h"' \
  'windows includes host/controls/control.h'
planted "shell including design" host/src/shell/bad.cpp '#include "host/design/editors.h"' \
  'shell includes host/design/editors.h'
planted "host including vxout" host/src/design/bad.cpp '#include "vxout/bar.h"' \
  'design includes vxout/bar.h: host never includes vxout'
planted "a backend including controls" host/src/backend/headless_x.cpp \
  '#include "host/controls/control.h"' \
  'backend_headless includes host/controls/control.h: a backend sits on windows'
planted "one backend including another" host/src/backend/headless.cpp \
  '#include "host/backend/sdl.h"' \
  'backend_headless includes host/backend/sdl.h: one backend never includes another'
planted "a host module picking a backend" host/src/controls/bad.cpp \
  '#include "host/backend/headless.h"' \
  'controls includes host/backend/headless.h: only the applications pick a backend'
planted "the components picking a backend" vxout/src/bad.cpp '#include "host/backend/sdl.h"' \
  'vxout includes host/backend/sdl.h: the components pick no backend'
planted "SDL outside the SDL2 backend" host/src/backend/headless.cpp '#include <SDL.h>' \
  'backend_headless includes SDL.h: only backend_sdl talks to that library'
planted "libpng outside graphics" apps/demo/bad.cpp '#include <png.h>' \
  'apps/demo includes png.h: only graphics talks to that library'
planted "an include of an unknown module" host/src/core/bad.cpp '#include "host/nosuch/x.h"' \
  'core includes host/nosuch/x.h: unknown module nosuch'

tree=$work/planted
rm -rf "$tree"
cp -r "$clean" "$tree"
put "$tree" host/src/nosuch/x.cpp '#include "host/core/object.h"'
expect_fault "a file of an unknown module" "host/src/nosuch/x.cpp: unknown module nosuch" "$tree"
rm -rf "$tree/host/src/nosuch"
put "$tree" host/include/host/loose.h '#include "host/core/object.h"'
expect_fault "a file outside every module" "host/include/host/loose.h: not in a module" "$tree"

# links NAME WANTED LINE...: the clean tree checked against a links file of these lines.
links() {
  local name=$1 wanted=$2
  shift 2
  put "$work" bad-links.txt "$@"
  expect_fault "$name" "$wanted" "$clean" "$work/bad-links.txt"
}

links "a module linking one it does not include" \
  "vxout links backend_headless but includes nothing of it" \
  'core' 'graphics core' 'windows graphics' 'controls windows' 'stdctrls controls' \
  'listview stdctrls' 'shell listview' 'design shell' 'backend_headless windows' \
  'backend_sdl windows core' 'vxout design core backend_headless' \
  'apps/demo backend_headless backend_sdl vxout'
links "a module including one it does not link" \
  "host/src/backend/sdl_keys.cpp:3: backend_sdl includes core but does not link it" \
  'core' 'graphics core' 'windows graphics' 'controls windows' 'stdctrls controls' \
  'listview stdctrls' 'shell listview' 'design shell' 'backend_headless windows' \
  'backend_sdl windows' 'vxout design core' 'apps/demo backend_headless backend_sdl vxout'
links "a built module without files" "toolbar is built but has no files here" \
  'core' 'graphics core' 'windows graphics' 'controls windows' 'stdctrls controls' \
  'listview stdctrls' 'shell listview' 'design shell' 'backend_headless windows' \
  'backend_sdl windows core' 'vxout design core' 'apps/demo backend_headless backend_sdl vxout' \
  'toolbar'
links "a module the links file leaves out" "has no line for design, whose links are then unchecked" \
  'core' 'graphics core' 'windows graphics' 'controls windows' 'stdctrls controls' \
  'listview stdctrls' 'shell listview' 'backend_headless windows' \
  'backend_sdl windows core' 'vxout design core' 'apps/demo backend_headless backend_sdl vxout'
put "$work" bad-links.txt ''
run "$clean" "$work/bad-links.txt"
if ((status != 0)) && grep -q 'names no module' <<<"$output"; then
  echo "ok: a links file naming no module"
else
  fail "a links file naming no module"
fi

# A build without SDL2 has no backend_sdl: what includes it need not link it.
put "$work" no-sdl-links.txt 'core' 'graphics core' 'windows graphics' 'controls windows' \
  'stdctrls controls' 'listview stdctrls' 'shell listview' 'design shell' \
  'backend_headless windows' 'backend_sdl -' 'vxout design core' \
  'apps/demo backend_headless vxout'
expect_pass "a build without the SDL2 backend" "$clean" "$work/no-sdl-links.txt"

# Nothing to check is a failure, not a pass.
mkdir -p "$work/empty"
run "$work/empty"
if ((status != 0)) && grep -q 'has no host/ directory' <<<"$output"; then
  echo "ok: a tree without host/"
else
  fail "a tree without host/"
fi
mkdir -p "$work/empty/host/src/core" "$work/empty/vxout"
run "$work/empty"
if ((status != 0)) && grep -q 'found no source files' <<<"$output"; then
  echo "ok: a tree without sources"
else
  fail "a tree without sources"
fi
put "$work/empty" host/src/core/object.cpp '#include <string>'
run "$work/empty"
if ((status != 0)) && grep -q 'not one include of host or vxout headers' <<<"$output"; then
  echo "ok: a tree without host includes"
else
  fail "a tree without host includes"
fi

if ((failures > 0)); then
  echo "check_layers_test: $failures case(s) failed"
  exit 1
fi
echo "check_layers_test: every case passed"
