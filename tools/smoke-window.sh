#!/bin/bash
# Runs the game in a real window on a virtual display for a few seconds, then asks it to
# quit (SIGTERM becomes the window's quit event) and checks it closed cleanly, with no
# error line on the console. Then the frame trace and quit-after in the same real window:
# the run screen in queue play for a few frames, its trace read back.
set -uo pipefail
game="${1:-build/app/quillmore}"
seconds="${2:-5}"
log="$(mktemp)"
export XDG_DATA_HOME="$(mktemp -d)"
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" xvfb-run -a -s "-screen 0 1280x720x24" \
  bash -c "\"$game\" & pid=\$!; sleep $seconds; kill -TERM \$pid; wait \$pid" >"$log" 2>&1
rc=$?
cat "$log"
if [ $rc -ne 0 ]; then
  echo "smoke: the game exited with status $rc"
  exit 1
fi
if grep -i -E "error|assert|sanitizer|segmentation" "$log" >/dev/null; then
  echo "smoke: the game printed an error line"
  exit 1
fi
echo "smoke: window ran ${seconds}s and closed cleanly"
xvfb-run -a -s "-screen 0 1280x720x24" "$(dirname "$0")/trace-check.sh" "$game" 60 queue || exit 1
