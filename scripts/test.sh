#!/usr/bin/env bash
# Sets up the machine and runs every test:
#   1. preset `default`  (g++, RelWithDebInfo): build everything, run ctest;
#   2. preset `sanitize` (g++, ASan + UBSan): build, run ctest; any sanitizer report fails;
#   3. preset `fuzz`     (clang, libFuzzer): run every fuzz target over its seed corpus, then
#      fuzz it for VXOUT_FUZZ_SECONDS (15) seconds; any finding fails.
# Build directories under build/ are reused, so later runs are incremental. Every stage runs
# even when an earlier one failed; the exit status is non-zero if anything failed. JOBS sets the
# parallelism of builds and tests (default: the number of processors).
set -uo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/deps.sh || exit 1

jobs=${JOBS:-$(nproc)}
fuzz_seconds=${VXOUT_FUZZ_SECONDS:-15}
log_dir=build/logs
mkdir -p "$log_dir"

passed=0
failed=0
report=()

note() { printf '\n==== %s\n' "$*"; }

# Configures and builds one preset; on failure records it and returns non-zero.
build_preset() {
  local preset=$1
  note "$preset: configure and build ($jobs jobs)"
  if ! cmake --preset "$preset"; then
    report+=("$preset: configure FAILED")
    failed=$((failed + 1))
    return 1
  fi
  if ! cmake --build --preset "$preset" -j "$jobs"; then
    report+=("$preset: build FAILED")
    failed=$((failed + 1))
    return 1
  fi
}

# Builds a preset and runs its tests, counting them from ctest's closing line.
test_preset() {
  local preset=$1 start=$SECONDS
  build_preset "$preset" || return 0
  note "$preset: ctest"
  local log=$log_dir/ctest-$preset.log
  ctest --preset "$preset" -j "$jobs" --timeout 300 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  local total=0 failures=0 line
  line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [[ -n "$line" ]]; then
    failures=$(sed -E 's/.* ([0-9]+) tests? failed out of.*/\1/' <<<"$line")
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
  fi
  if ((status != 0 && failures == 0)); then
    failures=1  # ctest failed without a test failing (no tests found, a crash of ctest ...)
  fi
  local ok=$((failures < total ? total - failures : 0))
  passed=$((passed + ok))
  failed=$((failed + failures))
  local verdict="ok"
  ((status == 0)) || verdict="FAILED"
  report+=("$preset: $ok of $total tests passed, $verdict ($((SECONDS - start)) s)")
}

# Shows the report of a fuzzer run from its first error line (or the log's end).
show_finding() {
  local log=$1 first
  first=$(grep -n -m 1 -E 'ERROR:|runtime error:|deadly signal' "$log" | cut -d: -f1)
  if [[ -n "$first" ]]; then
    sed -n "$((first > 5 ? first - 5 : 1)),$((first + 40))p" "$log"
  else
    tail -n 40 "$log"
  fi
}

# Runs one fuzz target over its seed corpus, then fuzzes from a working copy of the corpus.
fuzz_one() {
  local name=$1 program=$2 seeds=$3
  local work=build/fuzz/corpus-work/$name findings=build/fuzz/findings/$name
  local log=$log_dir/fuzz-$name.log
  mkdir -p "$work" "$findings"
  : >"$log"
  local options=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/")
  [[ -f fuzz/$name.dict ]] && options+=(-dict="fuzz/$name.dict")

  local seed_dirs=()
  if [[ -d "$seeds" ]] && [[ -n "$(ls -A "$seeds" 2>/dev/null)" ]]; then
    seed_dirs=("$seeds")
  else
    echo "fuzz_$name: warning: no seed corpus in $seeds"
  fi

  if ((${#seed_dirs[@]})) && ! "$program" "${options[@]}" -runs=0 "${seed_dirs[@]}" >"$log" 2>&1; then
    show_finding "$log"
    echo "fuzz_$name: FAILED on its seed corpus (log: $log, findings: $findings)"
    return 1
  fi
  if ! "$program" "${options[@]}" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
      "$work" "${seed_dirs[@]}" >>"$log" 2>&1; then
    show_finding "$log"
    echo "fuzz_$name: FAILED while fuzzing (log: $log, findings: $findings)"
    return 1
  fi
  echo "fuzz_$name: clean ($(grep -E '^stat::number_of_executed_units' "$log" | tail -n 1 | awk '{print $2}') runs)"
}

fuzz_all() {
  local start=$SECONDS
  build_preset fuzz || return 0
  note "fuzz: seed corpora and ${fuzz_seconds} s of fuzzing per target"
  local list=build/fuzz/fuzz-targets.txt
  if [[ ! -f "$list" ]]; then
    report+=("fuzz: FAILED, $list was not written")
    failed=$((failed + 1))
    return 0
  fi
  local count=0 bad=0 name program seeds
  while IFS=$'\t' read -r name program seeds; do
    [[ -n "$name" ]] || continue
    count=$((count + 1))
    if fuzz_one "$name" "$program" "$seeds" </dev/null; then
      passed=$((passed + 1))
    else
      bad=$((bad + 1))
      failed=$((failed + 1))
    fi
  done <"$list"
  ((count > 0)) || echo "fuzz: no fuzz targets defined yet"
  local verdict="ok"
  ((bad == 0)) || verdict="FAILED"
  report+=("fuzz: $((count - bad)) of $count targets clean, $verdict ($((SECONDS - start)) s)")
}

export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

test_preset default
test_preset sanitize
fuzz_all

note "summary"
printf '%s\n' "${report[@]}"
if ((failed == 0)); then
  echo "test.sh: everything passed"
else
  echo "test.sh: FAILURES, see above"
fi
echo "summary: $passed passed, $failed failed"
((failed == 0))
