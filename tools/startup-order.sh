#!/bin/sh
# Lists the game's functions that run up to its first shown frame (sorted, so a new list diffs
# well), for the linker to lay out first and side by side (src/app/startup.order): start-up then maps a few contiguous pages of
# code instead of nearly the whole binary. Needs valgrind and xvfb-run. Run it on a release
# build after large changes to start-up; a stale list is harmless, only less effective.
#   sh tools/startup-order.sh [build/release/src/app/railguard] [src/app/startup.order]
set -eu
game=${1:-build/release/src/app/railguard}
out=${2:-src/app/startup.order}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A first run from a fresh data folder, one frame long.
xvfb-run -a -s "-screen 0 1080x1920x24" valgrind --tool=callgrind --demangle=no \
    --callgrind-out-file="$scratch/calls" "$game" --data-dir "$scratch/data" --seconds 0.001 \
    >"$scratch/log" 2>&1 || { cat "$scratch/log" >&2; exit 1; }
# Callgrind names each object and function once, as "ob=(id) name", then by "(id)" alone.
binary=$(basename "$game")
awk -v binary="/$binary" '
    function define(line, table,    id, rest) {
        id = substr(line, index(line, "(") + 1)
        id = substr(id, 1, index(id, ")") - 1)
        rest = substr(line, index(line, ")") + 2)
        if (index(line, ") ")) table[id] = rest
        return id
    }
    /^c?ob=\(/ { id = define($0, objects); if ($0 ~ /^ob=/) current = objects[id]; next }
    /^c?fn=\(/ {
        id = define($0, functions)
        if ($0 !~ /^fn=/ || substr(current, length(current) - length(binary) + 1) != binary) next
        name = functions[id]
        sub(/\.cold$/, "", name)
        if (name !~ /^(0x|\()/) print name
    }' "$scratch/calls" | LC_ALL=C sort -u >"$out"
echo "$out: $(wc -l <"$out") functions"
