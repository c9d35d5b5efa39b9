#!/bin/sh
# Every launch of `horde demo` draws its own task board, and one given the same --seed draws the
# same board again. Usage: demo_seeds.sh path/to/horde
horde="$1"

# The seed line and the board line of one launch.
launch() { "$horde" demo --seconds 2 "$@" | grep -E '^(seed|  tasks:)'; }
board() { launch "$@" | grep '^  tasks:'; }

first=$(launch) || { echo "a demo launch failed"; exit 1; }
seed=$(echo "$first" | sed -n 's/^seed \([0-9]*\) .*/\1/p')
[ -n "$seed" ] || { echo "no seed reported at start-up: $first"; exit 1; }
drawn=$(echo "$first" | grep '^  tasks:')
[ -n "$drawn" ] || { echo "no task board reported: $first"; exit 1; }

# Four kinds of task: twelve launches all drawing the first one's board would be one chance in 4^11.
differs=no
for try in 1 2 3 4 5 6 7 8 9 10 11 12; do
    [ "$(board)" != "$drawn" ] && { differs=yes; break; }
done
[ $differs = yes ] || { echo "twelve launches all drew '$drawn'"; exit 1; }

for again in 1 2 3; do
    [ "$(board --seed "$seed")" = "$drawn" ] || { echo "--seed $seed did not draw '$drawn' again"; exit 1; }
done
echo "fresh boards per launch; --seed $seed repeats '$drawn'"
