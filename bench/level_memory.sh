#!/usr/bin/env bash
# Peak memory of one automatic level run, as the kernel counts it (maximum
# resident set size), with its simulated game seconds.
#   bench/level_memory.sh [LEVEL] [SEED]     (build/orbchain by default)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${ORBCHAIN_BINARY:-$root/build/orbchain}"
level="${1:-10}"
seed="${2:-3}"
report="$(mktemp)"
trap 'rm -f "$report"' EXIT
line="$(/usr/bin/time -v -o "$report" "$binary" --autoplay --level "$level" --seed "$seed" | tail -n 1)"
peak_kb="$(awk -F': ' '/Maximum resident set size/ {print $2}' "$report")"
wall="$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$report")"
game="$(printf '%s' "$line" | sed -n 's/.*"game_seconds":\([0-9.]*\).*/\1/p')"
printf 'level %s seed %s: peak memory %.1f MB, %s s of game time in %s wall\n' \
  "$level" "$seed" "$(awk -v k="$peak_kb" 'BEGIN {print k / 1024}')" "$game" "$wall"
