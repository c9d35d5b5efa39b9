#!/bin/sh
# Every launch of `horde demo` plays a game of its own, and one given the same --seed plays the
# same game again. Usage: demo_seeds.sh path/to/horde
horde="$1"

# The seed line and the level line of a one-level demo: a sniper level, which always ends.
launch() { "$horde" demo --levels 1 --level 2 "$@" | grep -E '^(seed|level) '; }
level() { launch "$@" | grep '^level '; }

first=$(launch) || { echo "a demo launch failed"; exit 1; }
seed=$(echo "$first" | sed -n 's/^seed \([0-9]*\) .*/\1/p')
[ -n "$seed" ] || { echo "no seed reported at start-up: $first"; exit 1; }
played=$(echo "$first" | grep '^level ')
[ -n "$played" ] || { echo "no level line: $first"; exit 1; }

# 64-bit seeds drawn afresh: two launches on the same one would be a broken draw.
other=$(launch | sed -n 's/^seed \([0-9]*\) .*/\1/p')
[ -n "$other" ] && [ "$other" != "$seed" ] || { echo "two launches both drew seed $seed"; exit 1; }

for again in 1 2; do
    [ "$(level --seed "$seed")" = "$played" ] || { echo "--seed $seed did not play '$played' again"; exit 1; }
done
echo "fresh seeds per launch; --seed $seed repeats '$played'"
