#!/bin/bash
# `make run` builds only what it runs: every build command it gives names its
# targets, and in a fresh release tree those targets compile and link the
# game, its libraries and its runtime folder, no test program, harness, tool
# or benchmark. A second `make run` with nothing changed does no work of its
# own before the game starts: the check of the packages asks dpkg-query once
# for all of them and installs only what is missing, and the runtime folder
# is laid out again only when an asset or the layout changed, or when the
# folder (with its stamp) is gone; a layout never touches the player's
# settings, saves or history there.
set -u
work="$KORI_BINARY_DIR/e2e_make_run_targets"
rm -rf "$work"
mkdir -p "$work"
fail=0

commands=$(make -s -n -C "$KORI_SOURCE_DIR" run JOBS=1 2>"$work/make.err")
[ -n "$commands" ] || { echo "FAIL: make -n run said nothing"; cat "$work/make.err"; exit 1; }
builds=$(printf '%s\n' "$commands" | grep -E '^cmake --build ')
[ -n "$builds" ] || { echo "FAIL: make run builds nothing with cmake --build"; exit 1; }
targets=
while read -r line; do
    case "$line" in
    *--target*) targets="$targets ${line##*--target }" ;;
    *) echo "FAIL: '$line' builds every target"; fail=1 ;;
    esac
done <<<"$builds"
[ "$fail" = 0 ] || exit 1

# What those targets build in a fresh tree: the targets they depend on, read
# off the rules cmake writes (CMakeFiles/Makefile2), all the way down. The
# tree is one of a copy of the sources, where an asset is changed below
# (never in the checkout).
src="$work/src"
mkdir -p "$src"
(cd "$KORI_SOURCE_DIR" && tar --exclude=./build --exclude=./.git -cf - .) | tar -xf - -C "$src"
cmake -S "$src" -B "$work/tree" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DKORI_RUNTIME_DIR="$work/game" >"$work/cmake.out" 2>&1 || { echo "FAIL: configure"; cat "$work/cmake.out"; exit 1; }
rules="$work/tree/CMakeFiles/Makefile2"
built=
todo=$targets
while [ -n "${todo// /}" ]; do
    set -- $todo
    t=$1
    shift
    todo="$*"
    case " $built " in *" $t "*) continue ;; esac
    grep -q "^CMakeFiles/$t\.dir/all:" "$rules" || { echo "FAIL: no target $t"; fail=1; continue; }
    built="$built $t"
    todo="$todo $(sed -n "s|^CMakeFiles/$t\.dir/all: CMakeFiles/\(.*\)\.dir/all\$|\1|p" "$rules" | tr '\n' ' ')"
done
for t in $built; do
    case "$t" in
    korimaru2 | kgame | kplatform_sdl | kplatform_common | runtime) ;;
    *) echo "FAIL: make run builds $t"; fail=1 ;;
    esac
done
printf '%s\n' $built | grep -qx korimaru2 || { echo "FAIL: make run does not build the game"; fail=1; }
printf '%s\n' $built | grep -qx runtime || { echo "FAIL: make run does not lay out the runtime folder"; fail=1; }

# ---- the runtime folder, laid out in that tree.
game="$work/game"
stamp="$game/.laid_out"

# layout NAME: builds the runtime folder; 1 when its layout ran.
layout() {
    timeout 120 cmake --build "$work/tree" --target runtime >"$work/$1.out" 2>&1 ||
        { echo "FAIL: $1: the build failed"; cat "$work/$1.out"; fail=1; }
    grep -q "Laying out the runtime folder" "$work/$1.out"
}
layout first || { echo "FAIL: a fresh tree did not lay out the runtime folder"; fail=1; }
[ -f "$game/title.jpg" ] && [ -d "$game/data/kako/ekiden01" ] ||
    { echo "FAIL: the runtime folder is not laid out"; exit 1; }

# The player's own files: a setting changed, a save, a history file.
printf '\000' >"$game/settei/windowmode.dat"
echo save >"$game/save/save.dat"
echo history >"$game/data/kako/ekiden01/history.dat"
player_sums() { (cd "$game" && md5sum settei/windowmode.dat save/save.dat data/kako/ekiden01/history.dat); }
player_sums >"$work/player.sum"

before=$(stat -c %.9Y "$stamp" 2>/dev/null)
layout second && { echo "FAIL: nothing changed, yet the layout ran again"; fail=1; }
[ -n "$before" ] && [ "$(stat -c %.9Y "$stamp")" = "$before" ] ||
    { echo "FAIL: nothing changed, yet the layout's stamp is missing or moved"; fail=1; }

# An asset changed: laid out again, the new bytes in the folder, the
# player's files as they were.
asset=$(cd "$src/assets" && find data -type f | sort | head -1)
echo changed >>"$src/assets/$asset"
layout asset_changed || { echo "FAIL: an asset changed ($asset), yet the layout did not run"; fail=1; }
cmp -s "$src/assets/$asset" "$game/$asset" || { echo "FAIL: the changed asset $asset is not in the folder"; fail=1; }
player_sums | cmp -s - "$work/player.sum" || { echo "FAIL: the layout touched the player's files"; fail=1; }

# The folder removed: laid out anew.
rm -rf "$game"
layout folder_gone || { echo "FAIL: the runtime folder was removed, yet the layout did not run"; fail=1; }
[ -f "$game/title.jpg" ] || { echo "FAIL: the removed runtime folder was not laid out anew"; fail=1; }

# ---- the packages: dpkg-query, apt-get and sudo stand-ins that log their
# calls; dpkg-query reports every package installed but those in $MISSING.
mkdir -p "$work/bin"
cat >"$work/bin/dpkg-query" <<'SH'
#!/bin/bash
echo "dpkg-query $*" >>"$CALLS"
for p in "$@"; do
    case "$p" in -*) continue ;; esac
    case " $MISSING " in *" $p "*) echo "dpkg-query: no packages found matching $p" >&2 ;; *) echo "install ok installed $p" ;; esac
done
SH
cat >"$work/bin/apt-get" <<'SH'
#!/bin/bash
echo "apt-get $*" >>"$CALLS"
SH
cat >"$work/bin/sudo" <<'SH'
#!/bin/bash
"$@"
SH
chmod +x "$work/bin"/*
export CALLS="$work/calls"

# deps MISSING: `make deps` with those packages missing; its calls in $calls.
deps() {
    : >"$CALLS"
    MISSING="$1" PATH="$work/bin:$PATH" timeout 60 make -s -C "$KORI_SOURCE_DIR" deps >"$work/deps.out" 2>&1 ||
        { echo "FAIL: make deps with '$1' missing failed"; cat "$work/deps.out"; fail=1; }
    calls=$(cat "$CALLS")
}
deps ""
[ "$(grep -c '^dpkg-query' <<<"$calls")" = 1 ] ||
    { echo "FAIL: with nothing missing, the packages were checked by $(grep -c '^dpkg-query' <<<"$calls") dpkg-query calls"; fail=1; }
grep -q '^apt-get' <<<"$calls" && { echo "FAIL: with nothing missing, apt-get ran: $calls"; fail=1; }
deps "xdotool libpng-dev"
grep -qx 'apt-get install -y -qq libpng-dev xdotool' <<<"$calls" ||
    { echo "FAIL: with two packages missing, apt-get was not asked for just those: $calls"; fail=1; }

[ "$fail" = 0 ] && rm -rf "$work"
exit $fail
