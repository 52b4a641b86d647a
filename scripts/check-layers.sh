#!/usr/bin/env bash
# Checks that every include in host/, vxout/ and apps/ goes down the layers:
#   host:  core < graphics < windows < controls < stdctrls < listview < shell < design
#          (a module includes only the ones before it), the backends only core, graphics and
#          windows, and nothing in host includes vxout;
#   vxout: the host modules, but no backend (the application picks one);
#   apps:  everything.
# Only the SDL2 backend includes SDL, only graphics includes FreeType, fontconfig and libpng.
# Given the build's links file (lines "<module> <linked module>...", or "<module> -" for a
# module this build leaves out; written by tests/layers/sources.cmake), it also checks that each
# module links exactly the modules it includes.
#
# Usage: scripts/check-layers.sh SOURCE_DIR [LINKS_FILE]
# Prints each fault as FILE:LINE: ... and exits 1; otherwise says how much it checked.
set -euo pipefail

root=${1:?usage: check-layers.sh SOURCE_DIR [LINKS_FILE]}
links=${2:-}
[[ -z $links ]] || links=$(realpath "$links")
cd "$root"

# Without host/ and vxout/ the check would pass on nothing.
for dir in host vxout; do
  if [[ ! -d $dir ]]; then
    echo "check-layers: $root has no $dir/ directory" >&2
    exit 1
  fi
done

files=()
while IFS= read -r -d '' file; do
  files+=("$file")
done < <(find host vxout apps -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \
  -o -name '*.cc' -o -name '*.inc' \) -print0 2>/dev/null | sort -z)
if ((${#files[@]} == 0)); then
  echo "check-layers: found no source files under $root/{host,vxout,apps}" >&2
  exit 1
fi

# The module of a file or of an included header: host/src/<module>/..., host/include/host/
# <module>/... and host/<module>/...; a backend's files are named after it (sdl.cpp, sdl.h,
# sdl_keys.cpp are backend_sdl); vxout; apps/<app>.
awk -v links="$links" '
function fault(message) { faults++; print message | "sort" }

function backend_of(name) {
  sub(/\..*$/, "", name)
  sub(/_.*$/, "", name)
  return "backend_" name
}

function module_of_file(path,   part, n, m) {
  n = split(path, part, "/")
  if (part[1] == "vxout") return "vxout"
  if (part[1] == "apps") return n >= 3 ? "apps/" part[2] : ""
  if (part[2] == "include" && part[3] == "host" && n >= 5) m = part[4]
  else if (part[2] == "src" && n >= 4) m = part[3]
  else return ""
  return m == "backend" ? backend_of(part[n]) : m
}

function module_of_include(header,   part, n) {
  n = split(header, part, "/")
  if (part[1] == "vxout") return "vxout"
  if (part[1] != "host") return ""
  if (n < 3) return "host"
  return part[2] == "backend" ? backend_of(part[n]) : part[2]
}

function known(m) { return (m in rank) || (m in backend) || m == "vxout" || m ~ /^apps\// }

# Why From may not include To, or "" when it may.
function refusal(from, to) {
  if (from == to || from ~ /^apps\//) return ""
  if (to == "vxout") return "host never includes vxout"
  if (to in backend) {
    if (from in backend) return "one backend never includes another"
    if (from == "vxout") return "the components pick no backend; the application does"
    return "only the applications pick a backend"
  }
  if (from == "vxout") return ""
  if (from in backend)
    return rank[to] <= rank["windows"] ? "" : "a backend sits on windows and includes nothing above it"
  if (rank[to] < rank[from]) return ""
  return "a lower module never includes a higher one (" layers ")"
}

# The module that alone may include an outside library header, or "".
function owner_of_outside(header) {
  if (header ~ /^SDL/) return "backend_sdl"
  if (header ~ /^(ft2build\.h|freetype2?\/|fontconfig\/|png\.h|pngconf\.h)/) return "graphics"
  return ""
}

BEGIN {
  layers = "core < graphics < windows < controls < stdctrls < listview < shell < design"
  n = split(layers, order, " < ")
  for (i = 1; i <= n; i++) rank[order[i]] = i
  backend["backend_headless"] = 1
  backend["backend_sdl"] = 1
  if (links != "") {
    while ((getline line < links) > 0) {
      n = split(line, word, " ")
      if (n == 0) continue
      if (word[2] == "-") {
        left_out[word[1]] = 1
        continue
      }
      built[word[1]] = 1
      for (i = 2; i <= n; i++) linked[word[1], word[i]] = 1
    }
    close(links)
  }
}

FNR == 1 {
  files++
  module = module_of_file(FILENAME)
  if (module == "")
    fault(FILENAME ": not in a module directory (host/src/<module>, host/include/host/<module>, vxout, apps/<app>)")
  else if (!known(module))
    fault(FILENAME ": unknown module " module "; add it to the layers in scripts/check-layers.sh")
  else
    has_files[module] = 1
}

module != "" && known(module) && /^[ \t]*#[ \t]*include[ \t]*[<"]/ {
  text = $0
  sub(/^[ \t]*#[ \t]*include[ \t]*/, "", text)
  closer = substr(text, 1, 1) == "<" ? ">" : "\""
  text = substr(text, 2)
  end = index(text, closer)
  if (end == 0) next
  header = substr(text, 1, end - 1)
  where = FILENAME ":" FNR ": " module " includes " header ": "

  owner = owner_of_outside(header)
  if (owner != "" && owner != module)
    fault(where "only " owner " talks to that library")

  target = module_of_include(header)
  if (target == "") next
  checked++
  if (!known(target)) {
    fault(where "unknown module " target)
    next
  }
  reason = refusal(module, target)
  if (reason != "") fault(where reason)
  if (target != module && !((module, target) in first_include))
    first_include[module, target] = FILENAME ":" FNR
}

END {
  if (links != "") {
    for (m in built) {
      modules++
      if (!(m in has_files)) fault(links ": " m " is built but has no files here")
    }
    if (modules == 0) fault(links ": names no module")
    for (m in has_files)
      if (!(m in built) && !(m in left_out))
        fault(links ": has no line for " m ", whose links are then unchecked")
    for (pair in linked) {
      split(pair, part, SUBSEP)
      if (!(pair in first_include)) fault(links ": " part[1] " links " part[2] " but includes nothing of it")
    }
    for (pair in first_include) {
      split(pair, part, SUBSEP)
      # A module left out of this build (the SDL2 backend without SDL2) has nothing to link.
      if ((part[1] in built) && !(part[2] in left_out) && !(pair in linked))
        fault(first_include[pair] ": " part[1] " includes " part[2] " but does not link it")
    }
  }
  if (faults > 0) {
    close("sort")
    print "check-layers: " faults " fault(s) in " files " files" > "/dev/stderr"
    exit 1
  }
  if (checked == 0) {
    print "check-layers: " files " files but not one include of host or vxout headers" > "/dev/stderr"
    exit 1
  }
  summary = "check-layers: " files " files, " checked " includes of host and vxout headers, all going down the layers"
  if (links != "") summary = summary "; " modules " modules link exactly what they include"
  print summary
}
' "${files[@]}"
