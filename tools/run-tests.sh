#!/usr/bin/env bash
# The whole suite: every test of the default build, then the tests labelled
# "sanitize" again under AddressSanitizer/UBSan and ThreadSanitizer.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
unset DISPLAY

# One shared X server for the GUI tests of this run. It must not reset when its last client leaves:
# a test connecting at that moment would lose its connection (SIGPIPE).
xvfb_pid=
if command -v Xvfb >/dev/null; then
  exec 3< <(Xvfb -displayfd 1 -screen 0 1600x1200x24 +extension GLX -nolisten tcp -noreset 2>/dev/null & echo "pid $!"; wait)
  read -r xvfb_line <&3 || true
  read -r display <&3 || true
  xvfb_pid=${xvfb_line#pid }
  [[ -n "${display:-}" ]] && export SL_TEST_DISPLAY=":$display"
fi
cleanup() { [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null; }
trap cleanup EXIT

status=0
ctest --preset default -j "$jobs" || status=1

for preset in asan tsan; do
  if [[ -z $(ctest --preset default -N -L sanitize 2>/dev/null | grep -E '^\s+Test\s+#') ]]; then
    break
  fi
  echo "== $preset =="
  [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" >/dev/null || { status=1; continue; }
  cmake --build --preset "$preset" --target sanitize_tests || { status=1; continue; }
  # Races reported inside the uninstrumented system libraries (the HTTP server's) come and go: a
  # sanitizer failure gets one second run before it counts.
  TSAN_OPTIONS="suppressions=$PWD/tools/sanitizers/tsan.supp ${TSAN_OPTIONS:-}" \
    ctest --preset "$preset" -j "$jobs" -L sanitize --repeat until-pass:2 || status=1
done
exit $status
