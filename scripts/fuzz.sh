#!/usr/bin/env bash
# Builds the fuzz preset and runs every libFuzzer target in fuzz/ for a while.
#   scripts/fuzz.sh                 30 s per target (what CI runs)
#   scripts/fuzz.sh 3600            an hour per target
#   scripts/fuzz.sh 600 fuzz_levels only the targets named
#   FUZZ_JOBS=4 scripts/fuzz.sh ... that many fuzzing processes per target
# New inputs collect in build/fuzz/corpus/<target>/ (the seeds in fuzz/corpus/ stay as they are); a
# crash is written to build/fuzz/findings/ and the script exits non-zero. To replay one:
#   build/fuzz/fuzz/<target> build/fuzz/findings/<target>-crash-...
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true
scripts/deps.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${FUZZ_BUILD_JOBS:-$(nproc)}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

jobs=${FUZZ_JOBS:-1}
mkdir -p build/fuzz/findings
failed=()
for t in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$t
  mkdir -p "$corpus"
  echo "fuzz: $t for ${seconds} s (${jobs} job(s))"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="build/fuzz/findings/$t-")
  if [ "$jobs" -gt 1 ]; then args+=(-fork="$jobs"); fi
  if ! "build/fuzz/fuzz/$t" "${args[@]}" "$corpus" "fuzz/corpus/$t" 2>"build/fuzz/$t.log"; then
    failed+=("$t")
    tail -40 "build/fuzz/$t.log" >&2
  fi
  grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "build/fuzz/$t.log" | tail -2 || true
done

echo "fuzz: $((${#targets[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (see build/fuzz/findings/)" >&2
  exit 1
fi
