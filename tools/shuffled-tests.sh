#!/bin/sh
# Runs every test binary of a build once as a single process, its tests in shuffled
# order, so a test that leans on another's leftovers (a service, a table, a file) fails
# here even though ctest, one process per test, passes. The run's seed is printed first;
# QM_TEST_SEED=<n> replays a run with that seed.
#   tools/shuffled-tests.sh build          QM_TEST_SEED=4242 tools/shuffled-tests.sh build
set -eu
build=${1:-build}
# gtest takes seeds from 1 to 99999.
seed=${QM_TEST_SEED:-$(( $(od -An -N4 -tu4 /dev/urandom) % 99999 + 1 ))}
echo "shuffled tests: seed $seed"
status=0
for test in "$build"/tests/test_eng_core "$build"/tests/test_eng_io "$build"/tests/test_eng_text \
            "$build"/tests/test_eng_render "$build"/tests/test_eng_audio "$build"/tests/test_eng_ui \
            "$build"/tests/test_eng_input "$build"/tests/test_eng_platform "$build"/tests/test_game \
            "$build"/tests/test_autoplay; do
  [ -x "$test" ] || { echo "shuffled tests: $test is missing" >&2; status=1; continue; }
  log=$(mktemp)
  if SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
       "$test" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$log" 2>&1; then
    echo "shuffled tests: $(basename "$test"): $(grep -E '^\[==========\]' "$log" | tail -n 1)"
  else
    # The failures and the summary; the game's console lines around them stay in the log.
    grep -E '^\[  FAILED  \]|Failure|ERROR: AddressSanitizer|runtime error|^\[==========\]' "$log" | head -n 60
    echo "shuffled tests: $(basename "$test") FAILED with seed $seed" \
         "(replay: QM_TEST_SEED=$seed tools/shuffled-tests.sh $build)"
    status=1
  fi
  rm -f "$log"
done
exit $status
