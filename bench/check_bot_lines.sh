#!/bin/sh
# The bot's finished-level lines for seeds 1 to 5 on levels 1, 2 and 10, headless, against
# bench/bot_lines.golden: speed work must not change what the game does.
# usage: bench/check_bot_lines.sh [railguard binary]
bin=${1:-build/release/src/app/railguard}
here=$(dirname "$0")
out=$(mktemp)
for level in 1 2 10; do
  for seed in 1 2 3 4 5; do
    dir=$(mktemp -d)
    # Level 1 starts from a fresh profile (tutorial included); the others from a saved level.
    [ "$level" -ne 1 ] && echo "{\"TutorialShowed\": 1, \"CurrentLevel\": $level}" > "$dir/prefs.json"
    "$bin" --headless --autoplay --seed "$seed" --data-dir "$dir" 2>/dev/null | grep '^level' |
      sed "s/^/L$level seed $seed: /" >> "$out"
    rm -rf "$dir"
  done
done
if diff -u "$here/bot_lines.golden" "$out"; then
  echo "bot lines: same as bot_lines.golden ($(wc -l < "$out") lines)"
  rm -f "$out"
else
  echo "bot lines differ from bench/bot_lines.golden" >&2
  rm -f "$out"
  exit 1
fi
