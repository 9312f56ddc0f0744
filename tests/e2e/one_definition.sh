#!/bin/bash
# Every function and table of the game library is defined once. A static
# library lets a stand-in and the real screen of the same name live side by
# side, and the linker then takes whichever member it meets first: this finds
# such pairs before they decide what the game runs.
set -u
lib="$KORI_BINARY_DIR/libkgame.a"
if [ ! -f "$lib" ]; then echo "0 passed, 1 failed"; exit 1; fi
# Mangled names are compared: a constructor's complete and base forms are two
# symbols of one definition, which demangle alike.
twice=$(nm --defined-only "$lib" 2>/dev/null |
    awk '/^[^ ]+\.o:$/ { obj = $1; next } $2 ~ /^[TDBR]$/ { $1 = ""; $2 = ""; print obj "\t" $0 }' |
    awk -F'\t' '{ n[$2]++; where[$2] = where[$2] " " $1 } END { for (s in n) if (n[s] > 1) print s ":" where[s] }')
if [ -n "$twice" ]; then
    echo "defined more than once:"; echo "$twice" | c++filt
    echo "0 passed, 1 failed"; exit 1
fi
echo "1 passed, 0 failed"
