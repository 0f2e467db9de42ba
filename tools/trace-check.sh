#!/bin/bash
# trace-check.sh GAME [FRAMES] [SCENE]: runs the game with a frame trace until it quits by
# itself after FRAMES presented frames (on whatever display SDL finds: a virtual one
# under xvfb-run, or SDL_VIDEODRIVER=offscreen), then reads the trace back: the start-up
# line with its phases, one line per frame, and the summary.
# TRACE_TIMEOUT (seconds, default 300) bounds the run: a sanitizer build draws slowly.
set -uo pipefail
game="${1:?usage: trace-check.sh GAME [FRAMES] [SCENE]}"
frames="${2:-5}"
scene="${3:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
trace="$work/trace.txt"
export XDG_DATA_HOME="$work/data"

QUILLMORE_TRACE="$trace" QUILLMORE_QUIT_AFTER="$frames" QUILLMORE_SCENE="$scene" \
  SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" timeout "${TRACE_TIMEOUT:-300}" "$game" >"$work/log" 2>&1
rc=$?
fail() {
  cat "$work/log"
  [ -f "$trace" ] && cat "$trace"
  echo "trace-check: $1"
  exit 1
}
[ $rc -eq 0 ] || fail "the game exited with status $rc"
[ -f "$trace" ] || fail "no trace was written"
grep -q -i -E "error|assert|sanitizer" "$work/log" && fail "the game printed an error line"

startup="$(grep '^startup ' "$trace")"
[ "$(grep -c '^startup ' "$trace")" -eq 1 ] || fail "want one start-up line"
for field in first_present_ms loading_ms services_ms window_ms fonts_ms synthesised_audio_ms first_scene_ms; do
  echo "$startup" | grep -q -E " $field=[0-9.]+" || fail "the start-up line has no $field"
done
# frame t_ms frame_ms input_ms advance_ms draw_ms present_ms draw_calls, times rising
awk -v want="$frames" '
  /^frame / {
    n++
    if (NF != 8) { print "a frame line without 7 fields: " $0; bad = 1 }
    if ($3 < 0 || $4 < 0 || $5 < 0 || $6 < 0 || $7 < 0 || $8 < 1) { print "odd frame: " $0; bad = 1 }
    if (n > 1 && $2 < last) { print "time runs back: " $0; bad = 1 }
    last = $2
  }
  END {
    if (n != want) { print "want " want " frame lines, found " n; bad = 1 }
    exit bad
  }' "$trace" || fail "the frame lines are wrong"
tail -n 1 "$trace" | grep -q -E "^summary frames=$frames mean_ms=[0-9.]+ p50_ms=[0-9.]+ p99_ms=[0-9.]+ max_ms=[0-9.]+ draw_calls=[0-9.]+$" ||
  fail "the last line is not the summary of $frames frames"
grep -q "frame trace: summary frames=$frames" "$work/log" || fail "the summary was not on the console"
echo "trace-check: $frames frames${scene:+ of $scene} traced; $startup"
