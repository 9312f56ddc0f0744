#!/bin/bash
# `make run` builds only what it runs: every build command it gives names its
# targets, and in a fresh release tree those targets compile and link the
# game, its libraries and its runtime folder, no test program, harness, tool
# or benchmark.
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
# off the rules cmake writes (CMakeFiles/Makefile2), all the way down.
cmake -S "$KORI_SOURCE_DIR" -B "$work/tree" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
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
[ "$fail" = 0 ] && rm -rf "$work"
exit $fail
