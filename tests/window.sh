#!/usr/bin/env bash
# Plays the real program in a real window, with the mouse and the keys. Run it under Xvfb:
#   xvfb-run -a -s '-screen 0 1280x1100x24' tests/window.sh build/ruziravudored
set -euo pipefail
program=$(realpath "$1")
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT
export XDG_DATA_HOME=$scratch LANG=en_GB.UTF-8 LANGUAGE=en
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$scratch/sound
store=$scratch/ruziravudored/gamedataRuziRavudored.json
cd /

fail() {
    echo "window: $*" >&2
    cat "$scratch/log" >&2
    exit 1
}

# refuses TEXT COMMAND...: one clear line and a non-zero status.
refuses() {
    local text=$1
    shift
    ! "$@" >"$scratch/log" 2>&1 || fail "'$*' succeeded"
    grep -q "^ruziravudored: .*$text" "$scratch/log" || fail "'$*' didn't say '$text'"
}
refuses "no display" env -u DISPLAY -u WAYLAND_DISPLAY "$program"
refuses "portrait size" "$program" --size wide
refuses "not expected" "$program" --bogus

mkdir "$scratch/fontless"
cp "$program" "$(dirname "$program")"/*.so "$scratch/fontless"
refuses "missing font" "$scratch/fontless/ruziravudored"

# The screens take their time: each gesture is repeated until it has had its effect.
until_true() {
    local what=$1 check=$2
    shift 2
    for _ in $(seq 40); do
        "$@"
        sleep 0.5
        if eval "$check"; then return; fi
    done
    fail "$what"
}
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# Where the buttons are at this size, from the same application without a window.
centre() {
    printf 'wait 400\n%b\ndump\n' "$2" | "$(dirname "$program")/drive" 2>/dev/null | tail -n 1 |
        grep -oP "\"name\":\"$1\",\"class\":\"\w*\",\"box\":\[\K[^]]*" | tail -n 1 |
        awk -F, '{ printf "%d %d", $1 + $3 / 2, $2 + $4 / 2 }'
}
name_field=$(centre affPseudo "")
name_ok=$(centre btOk "")
bee=$(centre bt32 "")
play=$(centre btJouer "tap btCancel\nwait 30\ntap bt32\nwait 60")
quit_yes=$(centre btOui "tap btCancel\nwait 30\nback\nwait 60")

# No service answers on this port, and nothing leaves the machine.
echo '{"serviceHost": "127.0.0.1:1"}' >"$scratch/settings.json"
start() {
    "$program" --size 640x960 --settings "$scratch/settings.json" 2>"$scratch/log" &
    game=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name 'Ravidi Viziz') || fail "no window"
    xdotool windowfocus "$window"
}
start

enter_name() {
    click $name_field
    xdotool key BackSpace BackSpace BackSpace
    xdotool type Zoe
    click $name_ok
}
until_true "the name wasn't stored" "grep -q '\"Pseudo\": \"Zoe\"' '$store'" enter_name

leave() {
    xdotool key Escape
    sleep 0.8
    click $quit_yes || true
}
until_true "Escape and yes didn't quit" "! kill -0 $game 2>/dev/null" leave
wait "$game" || fail "the program ended with status $?"
[ "$(tr -d '\0' <"$SDL_DISKAUDIOFILE" | wc -c)" -gt 10000 ] || fail "no sound came out"

# Without a sound device this time, and closed in the middle of a run.
SDL_AUDIODRIVER=none start
for _ in $(seq 24); do
    click $bee
    click $play
    sleep 0.5
done
kill "$game"
wait "$game" || fail "closing gave status $?"
grep -q '"Bee": 1' "$store" || fail "the run was lost"
echo "window: ok"
