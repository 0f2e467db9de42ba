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

# The default full-screen request on a 1920x1080 display, once granted by a window manager
# and once refused for want of one: either way the whole picture is on the display and a
# click where SETTINGS is drawn opens the settings panel, whose frame then covers a blank
# patch of the picture in its own colour. The captures stay in SMOKE_SHOTS to look at.
shots="${SMOKE_SHOTS:-$(mktemp -d)}"
mkdir -p "$shots"
# On the display: look at the title, click where SETTINGS is drawn, look again and read
# the colours of a blank patch of the panel. Points of the 1920x1080 picture are placed
# through the window's real box.
inner="$shots/look.sh"
cat >"$inner" <<'LOOK'
#!/bin/bash
# look.sh GAME SECONDS WM OUT
game="$1" seconds="$2" wm="$3" out="$4"
at() {
  eval "$(xdotool search --name QUILLMORE getwindowgeometry --shell | head -6)"
  local bw=$WIDTH bh=$(( WIDTH * 1080 / 1920 ))
  if [ "$bh" -gt "$HEIGHT" ]; then bh=$HEIGHT; bw=$(( HEIGHT * 1920 / 1080 )); fi
  echo "$(( X + (WIDTH - bw) / 2 + $1 * bw / 1920 )) $(( Y + (HEIGHT - bh) / 2 + $2 * bh / 1080 ))"
}
[ "$wm" = none ] || { openbox >/dev/null 2>&1 & sleep 1; }
"$game" >"$out.log" 2>&1 & pid=$!
sleep "$seconds"
xdotool search --name QUILLMORE getwindowgeometry >"$out.geometry"
xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$out-title.png"
read -r sx sy <<<"$(at 1797 1029)"
xdotool mousemove "$sx" "$sy" click 1
sleep 2
read -r px py <<<"$(at 1000 770)"
read -r qx qy <<<"$(at 1080 786)"
xwd -root -silent | xwdtopnm 2>/dev/null | pnmdepth 255 >"$out-settings.pnm"
pnmcut -left "$px" -top "$py" -width $((qx - px)) -height $((qy - py)) "$out-settings.pnm" |
  ppmhist -noheader >"$out.patch"
pnmtopng "$out-settings.pnm" >"$out-settings.png"
kill -TERM $pid
wait $pid
LOOK
chmod +x "$inner"
for wm in openbox none; do
  data="$(mktemp -d)"
  # The screen effects off but the saturation, which is never off: the patch is then one
  # colour, the panel's (16, 20, 28) saturated by 1.2 to (15, 20, 29).
  mkdir -p "$data/quillmore"
  echo '{"filter": false, "noise": false, "glow": false}' >"$data/quillmore/settings_demo.save"
  XDG_DATA_HOME="$data" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
    xvfb-run -a -s "-screen 0 1920x1080x24" "$inner" "$game" "$seconds" "$wm" "$shots/$wm" \
    >"$shots/$wm.out" 2>&1
  rc=$?
  rm -rf "$data"
  cat "$shots/$wm.geometry" 2>/dev/null
  if [ $rc -ne 0 ] || grep -i -E "error|assert|sanitizer|segmentation" "$shots/$wm.log" >/dev/null; then
    cat "$shots/$wm.out" "$shots/$wm.log"
    echo "smoke: the full-screen window with window manager $wm failed"
    exit 1
  fi
  # One colour, the panel's, over the whole patch.
  if [ "$(wc -l <"$shots/$wm.patch")" -ne 1 ] || ! grep -q -E "^ *15 +20 +29" "$shots/$wm.patch"; then
    cat "$shots/$wm.patch"
    echo "smoke: with window manager $wm a click on SETTINGS did not open the panel (see $shots)"
    exit 1
  fi
  echo "smoke: full screen with window manager $wm: the picture fits and SETTINGS opens its panel"
done
xvfb-run -a -s "-screen 0 1280x720x24" "$(dirname "$0")/trace-check.sh" "$game" 60 queue || exit 1
