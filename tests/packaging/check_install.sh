#!/bin/sh
# Installs the build into a temporary prefix, compares the installed files with
# the list of what an installed copy holds, and starts the installed program
# from a folder of its own: it must find its description texts through its own
# location, whatever the working directory.
#
#   check_install.sh <cmake> <build folder> <installed_files.txt> <configured data folder>
#
# The program is started with TAVRIN_SPI_CHECK_START, so it writes its messages
# to standard error and ends once its window is up.
set -eu
cmake=$1
build=$2
list=$3
configured_data=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || {
    cat "$work/install.log" >&2
    fail "cmake --install failed"
}

(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort) >"$work/installed"
grep -v '^#' "$list" | LC_ALL=C sort >"$work/expected"
diff -u "$work/expected" "$work/installed" >&2 || fail "the installed files differ from $list"

mkdir "$work/elsewhere"
cd "$work/elsewhere"
start() {
    TAVRIN_SPI_CHECK_START=1 "$prefix/bin/tavrin-spi" 2>"$work/stderr"
}
not_found="Az adott fájl nem található!"

start || {
    cat "$work/stderr" >&2
    fail "the installed program did not start cleanly from $PWD"
}
if grep -q "$not_found" "$work/stderr"; then
    fail "the installed program did not find its description texts"
fi

# The same start without the installed texts must report them missing, or the
# check above proves nothing. A copy installed system-wide at the configured
# data folder would be found instead, so the counter-check needs its absence.
if [ -d "$configured_data/inf" ]; then
    echo "note: $configured_data/inf exists on this machine; the start without texts is not checked"
else
    mv "$prefix/share/tavrin-spi/inf" "$work/inf-moved"
    if start; then
        fail "the installed program started without its texts and reported nothing"
    fi
    grep -q "$not_found" "$work/stderr" || {
        cat "$work/stderr" >&2
        fail "the start without texts did not report them missing"
    }
fi

"$prefix/bin/tavrin-spi-cli" byte 0xA5 | grep -qx "HEX A5h" || fail "the installed tavrin-spi-cli does not run"
head -c 5 "$prefix/share/tavrin-spi/tavrin-spi-sugo.pdf" | grep -q "%PDF-" || fail "the installed guide is not a PDF file"
echo "installed to $prefix and started from $PWD: texts found"
