#!/usr/bin/env bash
# Builds every libFuzzer target in the fuzz preset (all code instrumented) and runs each for the
# given number of seconds, at most JOBS at once. New inputs go to build/fuzz/corpus/<target>;
# the seed corpus in the tree is only read. Exits non-zero when a target finds a fault.
#
#   tools/run-fuzzers.sh [seconds (default 60)] [target ...]
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
jobs=${JOBS:-4}

[[ -f build/fuzz/build.ninja ]] || cmake --preset fuzz >/dev/null || exit 1
cmake --build --preset fuzz -j "${BUILD_JOBS:-6}" || exit 1

mkdir -p build/fuzz/corpus build/fuzz/logs
while read -r name binary seeds; do
  [[ -z "$name" ]] && continue
  if [[ $# -gt 0 ]] && [[ ! " $* " =~ " $name " ]]; then continue; fi
  mkdir -p "build/fuzz/corpus/$name"
  printf '%s %s %s\n' "$name" "$binary" "$seeds"
done < build/fuzz/fuzzers.txt | xargs -P "$jobs" -L 1 bash -c '
  name=$0 binary=$1 seeds=$2
  log=build/fuzz/logs/$name.log
  "$binary" -max_total_time='"$seconds"' -print_final_stats=1 -artifact_prefix="build/fuzz/logs/$name-" \
    "build/fuzz/corpus/$name" "$seeds" >"$log" 2>&1
  echo "$? $name" >"build/fuzz/logs/$name.status"'

status=0
printf '%-28s %8s %8s  %s\n' target edges features result
while read -r name _; do
  [[ -f "build/fuzz/logs/$name.status" ]] || continue
  read -r code _ <"build/fuzz/logs/$name.status"
  log=build/fuzz/logs/$name.log
  edges=$(grep -ao 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  features=$(grep -ao 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  result=clean
  [[ "$code" == 0 ]] || { result="FOUND (see $log)"; status=1; }
  printf '%-28s %8s %8s  %s\n' "$name" "${edges:-?}" "${features:-?}" "$result"
  rm -f "build/fuzz/logs/$name.status"
done < build/fuzz/fuzzers.txt
exit $status
