#!/usr/bin/env sh
# Runs every fuzz target for SECONDS on a working copy of its seed corpus (taken from
# assets/data), at most JOBS at a time. A crash leaves its input in build/fuzz/crashes/<target>.
#   tests/fuzz/run.sh BUILD_DIR SECONDS [JOBS]
set -eu
build=$1
seconds=$2
jobs=${3:-3}
root=$(cd "$(dirname "$0")/../.." && pwd)
data=$root/assets/data

seeds() {
    case $1 in
        fuzz_prefs) echo "$root/tests/fuzz/seeds/prefs" ;;
        fuzz_game_tables) echo "$data/levels.json $data/trains.json $data/guns.json $data/train_exp.json $data/bosses.json" ;;
        fuzz_level_csv) echo "$data/LD.csv" ;;
        fuzz_settings) echo "$data/sounds.json $data/tuning.json $data/seeds.json $data/abilities.json $data/bat.json $data/enemies.json" ;;
        fuzz_skeletons) echo "$data/skeletons" ;;
        fuzz_services) echo "$data/remote_config.json $data/ad_network.json" ;;
        fuzz_replay) echo "$root/tests/fuzz/seeds/replay" ;;
        fuzz_strings) echo "$data/strings_en.json $data/strings_zh.json" ;;
    esac
}

run_one() {
    target=$1
    corpus=$build/corpus/$target
    crashes=$build/crashes/$target
    mkdir -p "$corpus" "$crashes"
    for seed in $(seeds "$target"); do
        if [ -d "$seed" ]; then cp "$seed"/* "$corpus"/; else cp "$seed" "$corpus"/; fi
    done
    log=$build/$target.log
    if "$build/tests/fuzz/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$crashes/" -print_final_stats=1 "$corpus" >"$log" 2>&1; then
        echo "$target: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs in ${seconds} s, no crash"
    else
        echo "$target: FAILED (see $log and $crashes)"
        tail -n 40 "$log"
        return 1
    fi
}

status=0
running=0
pids=""
for target in fuzz_prefs fuzz_game_tables fuzz_level_csv fuzz_settings fuzz_skeletons fuzz_services fuzz_replay \
    fuzz_strings; do
    run_one "$target" &
    pids="$pids $!"
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        for pid in $pids; do wait "$pid" || status=1; done
        pids=""
        running=0
    fi
done
for pid in $pids; do wait "$pid" || status=1; done
exit $status
