#!/bin/bash
# compare-window.sh [BUILD] [WIDTH HEIGHT]: the game's frames against the bare window's,
# under Xvfb, both windows WIDTH x HEIGHT. The game shows the run screen in queue play
# (QUILLMORE_SCENE=queue, sized by QUILLMORE_WINDOW); the bare window draws 200 rectangles
# and 50 labels stepping through a fixed set of texts (bench/bare_window.cpp). Both run
# uncapped (no vsync, no 120 fps cap) with a frame trace: first a warm-up of each, then
# RUNS runs of each, taking turns, each asked to quit after SKIP+WINDOW seconds (as a
# window manager closes a window: SDL's quit event). Frames after SKIP seconds (the game
# needs them to boot and deal its first hand) are measured. Each trace notes the sizes its
# window really drew at; a run that drew at any other size than asked stops the script
# (exit 3), so no figure compares unlike sizes. Prints each run's figures, then the median of each
# figure beside its ratio game / bare, then the goals. Peak memory is the resident
# high-water mark (VmHWM) of each run. The game's first present is taken from runs of
# their own per turn, the game started as a player starts it (the title, windowed at
# WIDTH x HEIGHT by its settings): once with the audio device SDL finds, as a player has
# it (first_present_ms), once with SDL's dummy audio driver (first_present_dummy_ms). The
# frame runs use the dummy driver. The bare window opens no audio: its first present is
# the same figure for both.
set -euo pipefail
build="${1:-build}"
width="${2:-1920}"
height="${3:-1080}"
game="$build/app/quillmore"
bare="$build/bench/bare_window"
skip_s="${SKIP:-10}"
window_s="${WINDOW:-10}"
runs="${RUNS:-5}"
# The sizes both programs open at (a window smaller or larger is not made).
if ! [[ "$width" =~ ^[0-9]+$ && "$height" =~ ^[0-9]+$ ]] ||
   [ "$width" -lt 320 ] || [ "$width" -gt 7680 ] || [ "$height" -lt 180 ] || [ "$height" -gt 4320 ]; then
  echo "compare-window: cannot open a window of ${width}x${height} (320x180 to 7680x4320)"
  exit 2
fi
for exe in "$game" "$bare"; do
  [ -x "$exe" ] || { echo "compare-window: build $exe first (cmake --build $build)"; exit 2; }
done
command -v xvfb-run >/dev/null || { echo "compare-window: needs xvfb-run (apt-get install xvfb)"; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Inside one virtual display: runs a program with a trace, prints "cpu_s frames".
cat >"$work/one.sh" <<'ONE'
#!/bin/bash
# one.sh TRACE QUIT_AFTER SECONDS PROGRAM [ARGS...]; SECONDS > 0 asks it to quit then.
trace="$1"; frames="$2"; seconds="$3"; shift 3
export QUILLMORE_TRACE="$trace" QUILLMORE_UNCAPPED=1
# AUDIO=device leaves SDL to find the sound device as on a player's machine.
if [ "${AUDIO:-dummy}" = device ]; then unset SDL_AUDIODRIVER; else export SDL_AUDIODRIVER=dummy; fi
export XDG_DATA_HOME="$(mktemp -d)"
# The game's settings for this run (its window size and mode), when given.
if [ -n "${SETTINGS_JSON:-}" ]; then
  mkdir -p "$XDG_DATA_HOME/quillmore"
  echo "$SETTINGS_JSON" >"$XDG_DATA_HOME/quillmore/settings_demo.save"
fi
[ "$frames" -gt 0 ] && export QUILLMORE_QUIT_AFTER="$frames"
"$@" >/dev/null 2>&1 &
pid=$!
# Polls the program's peak resident memory (VmHWM only grows, so the last reading before
# it exits is its peak) with builtins, so the polling adds little to the CPU measured.
peak_kb=0
start=$SECONDS
while kill -0 "$pid" 2>/dev/null; do
  while read -r key value _; do
    [ "$key" = "VmHWM:" ] && peak_kb="$value"
  done <"/proc/$pid/status" 2>/dev/null || true
  if [ "$seconds" -gt 0 ] && [ $((SECONDS - start)) -ge "$seconds" ]; then
    kill -TERM "$pid" 2>/dev/null || true
  fi
  sleep 0.2
done
wait "$pid" || true
echo "$peak_kb" >"$trace.rss"
# The CPU time of this shell's children (the program; sleep and mktemp are noise).
times >"$trace.times"  # in this shell: a pipe would run it in a fresh one
tail -n 1 "$trace.times" | sed -E 's/([0-9]+)m([0-9.]+)s/\1 \2/g' |
  awk '{ printf "%.3f\n", $1 * 60 + $2 + $3 * 60 + $4 }' >"$trace.cpu"
rm -rf "$XDG_DATA_HOME"
ONE
chmod +x "$work/one.sh"

# figures TRACE SKIP_MS: mean p50 p99 max work_ms cpu_ms first_present_ms
# first_present_dummy_ms peak_rss_mb frames
figures() {
  local trace="$1" skip_ms="$2"
  awk -v skip="$skip_ms" '/^frame / && $2 >= skip { print $3 }' "$trace" | sort -g >"$trace.sorted"
  awk -v skip="$skip_ms" -v cpu="$(cat "$trace.cpu")" -v rss_kb="$(cat "$trace.rss")" \
    -v sorted="$trace.sorted" '
    /^startup / { split($2, kv, "="); first = kv[2]; if (dummy == "") dummy = first }
    /^title_startup / { first = $2 }
    /^title_dummy_startup / { dummy = $2 }
    /^frame / {
      all++
      if ($2 < skip) next
      n++; sum += $3; work += $4 + $5 + $6 + $7
    }
    END {
      if (n == 0) { print "none"; exit }
      for (i = 1; (getline v < sorted) > 0; i++) ms[i] = v
      p50 = ms[int(0.50 * n + 0.999999)]; p99 = ms[int(0.99 * n + 0.999999)]
      printf "%.3f %.3f %.3f %.3f %.3f %.3f %.1f %.1f %.1f %d\n", sum / n, p50, p99, ms[n], work / n,
             cpu * 1000 / all, first, dummy, rss_kb / 1024, n
    }' "$trace"
}

run_all() {
  local w="$1" h="$2" skip_s="$3" window_s="$4" runs="$5" game="$6" bare="$7" work="$8"
  local total_s=$((skip_s + window_s))
  echo "warm-up: ${total_s}s of each"
  QUILLMORE_WINDOW="${w}x${h}" "$work/one.sh" "$work/warm-game" 0 "$total_s" "$game"
  "$work/one.sh" "$work/warm-bare" 0 "$total_s" "$bare" "$w" "$h"
  # Each run lasts the same time rather than the warm-up's frame count: a run that went
  # faster than the warm-up ended before the measured window and gave no figures.
  for i in $(seq 1 "$runs"); do
    QUILLMORE_WINDOW="${w}x${h}" "$work/one.sh" "$work/game-$i" 0 "$total_s" "$game"
    "$work/one.sh" "$work/bare-$i" 0 "$total_s" "$bare" "$w" "$h"
    # The game as a player starts it (boot scene, then the title), windowed at the bare
    # one's size by its settings: its first present is the one measured, with the sound
    # device a player's machine has and with the dummy driver.
    local settings="{\"fullscreen\": false, \"screen_res_x\": $w, \"screen_res_y\": $h}"
    QUILLMORE_SCENE= SETTINGS_JSON="$settings" AUDIO=device "$work/one.sh" "$work/title-$i" 5 0 "$game"
    QUILLMORE_SCENE= SETTINGS_JSON="$settings" "$work/one.sh" "$work/title-dummy-$i" 5 0 "$game"
  done
}
export QUILLMORE_SCENE=queue  # the bare window ignores it
xvfb-run -a -s "-screen 0 ${width}x${height}x24" bash -c "$(declare -f run_all); run_all $width $height $skip_s $window_s $runs '$game' '$bare' '$work'"
unset QUILLMORE_SCENE

# Every run must have drawn at the size asked, from its first frame to its last (each
# trace notes the size its window draws at, at the opening and on every change).
for trace in "$work"/warm-game "$work"/warm-bare "$work"/game-* "$work"/bare-* "$work"/title-*; do
  case "$(basename "$trace")" in *.*) continue ;; esac  # the runs' side files
  sizes="$(sed -nE 's/^# window ([0-9]+x[0-9]+) from frame [0-9]+$/\1/p' "$trace" | sort -u | tr '\n' ' ')"
  if [ "$sizes" != "${width}x${height} " ]; then
    echo "compare-window: $(basename "$trace") drew at ${sizes:-an unknown size}, not ${width}x${height}; no figures"
    exit 3
  fi
done

names=(mean_ms p50_ms p99_ms max_ms work_ms cpu_ms_per_frame first_present_ms
       first_present_dummy_ms peak_rss_mb frames)
printf "%-6s %-4s" "run" "" ; printf " %16s" "${names[@]}"; printf "\n"
for who in game bare; do
  : >"$work/$who.all"
  for i in $(seq 1 "$runs"); do
    if [ $who = game ]; then  # the first presents of the title starts, not of the queue screen
      sed -nE 's/^startup first_present_ms=([0-9.]+).*/title_startup \1/p' "$work/title-$i" >>"$work/game-$i"
      sed -nE 's/^startup first_present_ms=([0-9.]+).*/title_dummy_startup \1/p' \
        "$work/title-dummy-$i" >>"$work/game-$i"
    fi
    f="$(figures "$work/$who-$i" "$([ $who = game ] && echo $((skip_s * 1000)) || echo 1000)")"
    echo "$f" >>"$work/$who.all"
    printf "%-6s %-4s" "$who" "$i"; printf " %16s" $f; printf "\n"
  done
done
median() {  # column of a figures file
  awk -v c="$2" '$c ~ /^[0-9.]+$/ {print $c}' "$1" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}
echo
echo "medians of $runs runs at ${width}x${height}, uncapped, under Xvfb; ratio = game / bare"
printf "%-22s %12s %12s %8s\n" figure game bare ratio
for c in 1 2 3 4 5 6 7 8 9; do
  g=$(median "$work/game.all" $c)
  b=$(median "$work/bare.all" $c)
  printf "%-22s %12s %12s %8s\n" "${names[$((c - 1))]}" "$g" "$b" "$(awk -v g="$g" -v b="$b" 'BEGIN { if (b > 0) printf "%.2f", g / b; else print "-" }')"
done

# The goals, each as the ratio it may reach, with the absolute figures it comes from.
echo
echo "goals at ${width}x${height} (load $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores at the end)"
printf "%-26s %12s %12s %8s %8s  %s\n" figure game bare ratio goal verdict
goal() {  # COLUMN NAME GOAL
  local g b
  g=$(median "$work/game.all" "$1")
  b=$(median "$work/bare.all" "$1")
  awk -v name="$2" -v goal="$3" -v g="$g" -v b="$b" 'BEGIN {
    if (b <= 0) { printf "%-26s %12s %12s %8s %8s  %s\n", name, g, b, "-", goal "x", "no figure"; exit }
    r = g / b
    verdict = r <= goal ? sprintf("met, %.0f%% to spare", (goal - r) / goal * 100) \
                        : sprintf("missed by %.0f%%", (r - goal) / goal * 100)
    printf "%-26s %12s %12s %8.2f %8s  %s\n", name, g, b, r, goal "x", verdict
  }'
}
goal 6 "cpu_ms_per_frame" 1.25
goal 7 "first_present_ms (device)" 1.25
goal 8 "first_present_ms (dummy)" 1.25
goal 9 "peak_rss_mb" 1.2
