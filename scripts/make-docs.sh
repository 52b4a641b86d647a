#!/usr/bin/env bash
# Regenerates the component pages under docs/components from their examples: the pictures (each
# page's form file played with its event script), the example and input shown on the page, and
# the property and event tables (vxdemo --describe), then the index of the pages; and the README's
# pictures of the demo's built-in form (docs/screenshot.png and those of docs/demo.events).
#
#   scripts/make-docs.sh VXDEMO [OUTDIR]
#
# Without OUTDIR the pages and pictures are rewritten in place; with it they are written there
# (OUTDIR/<page>.md, OUTDIR/README.md, OUTDIR/pictures/, the README's in OUTDIR/readme/), which
# the docs test compares with the committed ones.
#
# docs/components/pages.list names the pages, one a line: the page's name, then the classes its
# tables describe. A page <name> is made from forms/<name>.vxf and forms/<name>.events; the
# pictures are those the script's shot and frame commands write (relative names, into
# pictures/), each captioned by the comment line just above its command. Between the markers
# <!-- generated: pictures|example|reference|index --> and <!-- end generated --> a page is
# rewritten; the rest is its own text. A page that does not exist yet is started with a title
# and the three generated parts.
set -euo pipefail

if (($# < 1 || $# > 2)); then
  echo "usage: make-docs.sh VXDEMO [OUTDIR]" >&2
  exit 1
fi
vxdemo=$(realpath "$1")
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
docs=$root/docs/components
out=${2:-$docs}
mkdir -p "$out/pictures"
out=$(realpath "$out")
readme_out=$root/docs
if (($# == 2)); then
  readme_out=$out/readme
  mkdir -p "$readme_out"
fi
parts=$(mktemp -d)
trap 'rm -rf "$parts"' EXIT

fail() {
  echo "make-docs.sh: $*" >&2
  exit 1
}

# The pictures of one form and script, written into OUTDIR/pictures. --check first: a form that
# does not read fails here with its position.
play() {
  local form=$1 events=$2
  "$vxdemo" --check "$form" >/dev/null || fail "$form does not read"
  # The classic colours, which the components' own figures use.
  (cd "$out/pictures" &&
    "$vxdemo" --headless --colors classic --form "$form" --events "$events") >/dev/null ||
    fail "$events does not play"
}

# The pictures a script makes, as a Markdown table of four a row: caption, then picture.
pictures_part() {
  awk '
    BEGIN { n = 0 }
    /^[ \t]*#/ { caption = $0; sub(/^[ \t]*#[ \t]*/, "", caption); next }
    $1 == "shot" || $1 == "frame" {
      file = $NF
      names[n] = (caption == "" ? file : caption); files[n] = file; n++
    }
    { caption = "" }
    END {
      for (start = 0; start < n; start += 4) {
        end = start + 4 < n ? start + 4 : n
        head = "|"; rule = "|"; row = "|"
        for (i = start; i < end; i++) {
          head = head " " names[i] " |"; rule = rule " --- |"
          row = row " ![" names[i] "](pictures/" files[i] ") |"
        }
        if (start > 0) print ""
        print head; print rule; print row
      }
    }' "$1"
}

example_part() {
  local name=$1
  printf 'The form file (`forms/%s.vxf`):\n\n```\n' "$name"
  cat "$docs/forms/$name.vxf"
  printf '```\n\nThe input that made the pictures (`forms/%s.events`, a `vxdemo --events` script):\n\n```\n' "$name"
  cat "$docs/forms/$name.events"
  printf '```\n'
}

reference_part() {
  local first=1 class
  for class in "$@"; do
    ((first)) || echo
    first=0
    printf '### %s\n\n' "$class"
    "$vxdemo" --describe "$class" || fail "cannot describe $class"
  done
}

# Copies page SRC to DEST with each generated part replaced by $parts/<kind>.md.
fill() {
  awk -v parts="$parts" '
    match($0, /^<!-- generated: [a-z]+ -->$/) {
      print
      kind = $3
      file = parts "/" kind ".md"
      while ((getline line < file) > 0) print line
      close(file)
      skipping = 1
      next
    }
    /^<!-- end generated -->$/ { skipping = 0 }
    !skipping { print }' "$1" >"$2.new"
  mv "$2.new" "$2"
}

skeleton() {
  printf '# %s\n\n## Pictures\n\n<!-- generated: pictures -->\n<!-- end generated -->\n\n' "$1"
  printf '## Example\n\n<!-- generated: example -->\n<!-- end generated -->\n\n'
  printf '## Properties and events\n\n<!-- generated: reference -->\n<!-- end generated -->\n'
}

index=$parts/index.md
: >"$index"
while read -r name classes; do
  [[ -z $name || $name == \#* ]] && continue
  form=$docs/forms/$name.vxf
  events=$docs/forms/$name.events
  [[ -f $form && -f $events ]] || fail "page $name needs $form and $events"
  read -ra class_list <<<"$classes"
  ((${#class_list[@]})) || fail "page $name names no class in pages.list"
  play "$form" "$events"
  pictures_part "$events" >"$parts/pictures.md"
  example_part "$name" >"$parts/example.md"
  reference_part "${class_list[@]}" >"$parts/reference.md"
  page=$docs/$name.md
  if [[ ! -f $page ]]; then
    page=$parts/skeleton.md
    skeleton "${class_list[0]}" >"$page"
  fi
  fill "$page" "$out/$name.md"
  title=$(sed -n '1s/^# //p' "$page")
  printf -- '- [%s](%s.md)\n' "$title" "$name" >>"$index"
done <"$docs/pages.list"

# The gallery: every component in one form, the overview picture of the index.
play "$docs/forms/gallery.vxf" "$docs/forms/gallery.events"
fill "$docs/README.md" "$out/README.md"

# The README's pictures: the built-in form as it opens and as docs/demo.events drives it, in the
# colours the demo shows by default.
(cd "$readme_out" &&
  "$vxdemo" --headless --colors modern --screenshot screenshot.png &&
  "$vxdemo" --headless --colors modern --events "$root/docs/demo.events") >/dev/null ||
  fail "the README's pictures of the demo cannot be made"
