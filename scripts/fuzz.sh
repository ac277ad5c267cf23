#!/usr/bin/env bash
# Builds the fuzz preset and runs every libFuzzer target in fuzz/ for a while.
#   scripts/fuzz.sh                 30 s per target (what CI runs)
#   scripts/fuzz.sh 3600            an hour per target
#   scripts/fuzz.sh 600 fuzz_levels only the targets named
#   FUZZ_JOBS=4 scripts/fuzz.sh ... that many fuzzing processes per target
#   FUZZ_PARALLEL=2 scripts/fuzz.sh that many targets at once (CI: one a core)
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
parallel=${FUZZ_PARALLEL:-1}
mkdir -p build/fuzz/findings

# One target, its log in build/fuzz/<target>.log; its figures or its finding printed when it ends.
fuzz_one() {
  local t=$1 corpus=build/fuzz/corpus/$1 status=0
  mkdir -p "$corpus"
  local args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
              -artifact_prefix="build/fuzz/findings/$t-")
  if [ "$jobs" -gt 1 ]; then args+=(-fork="$jobs"); fi
  "build/fuzz/fuzz/$t" "${args[@]}" "$corpus" "fuzz/corpus/$t" 2>"build/fuzz/$t.log" || status=$?
  {
    echo "fuzz: $t"
    if [ "$status" -ne 0 ]; then tail -40 "build/fuzz/$t.log"; fi
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "build/fuzz/$t.log" | tail -2 || true
  } >&2
  return "$status"
}

echo "fuzz: ${#targets[@]} target(s), ${seconds} s each, ${parallel} at a time, ${jobs} job(s) each"
declare -A running=()
failed=()
# Waits for one running target to end and notes it when it failed.
reap() {
  local pid status=0
  wait -n -p pid "${!running[@]}" || status=$?
  if [ "$status" -ne 0 ]; then failed+=("${running[$pid]}"); fi
  unset "running[$pid]"
}
for t in "${targets[@]}"; do
  while [ ${#running[@]} -ge "$parallel" ]; do reap; done
  fuzz_one "$t" &
  running[$!]=$t
done
while [ ${#running[@]} -gt 0 ]; do reap; done

echo "fuzz: $((${#targets[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (see build/fuzz/findings/)" >&2
  exit 1
fi
