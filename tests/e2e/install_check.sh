#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what lands there.
#
# usage: install_check.sh files|desktop-entry CMAKE BUILD_DIR
#   files          the program in bin/, the desktop entry in share/applications/ and the icon in the
#                  hicolor theme at 32x32 and 256x256, each PNG of its folder's size; the entry's Exec and
#                  Icon name the installed program and icon
#   desktop-entry  desktop-file-validate accepts the installed desktop entry
# Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
set -euo pipefail

check=$1
cmake_command=$2
build_dir=$3

say() { printf 'install: %s\n' "$*"; }
failures=0
fault() {
    say "FAILED: $*"
    failures=$((failures + 1))
}

if [ "$check" = desktop-entry ] && ! command -v desktop-file-validate >/dev/null; then
    say "skipped: desktop-file-validate is missing (Debian package desktop-file-utils)"
    exit 77
fi

work=$(mktemp -d -t copertine-install.XXXXXX)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

if ! "$cmake_command" --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1; then
    say "FAILED: cmake --install:"
    cat "$work/install.log"
    exit 1
fi

entry="$prefix/share/applications/copertine.desktop"

# The width and height in a PNG file's header, as "WxH".
png_size() {
    local bytes
    bytes=$(od -An -tx1 -j0 -N24 "$1" | tr -d ' \n')
    [ "${bytes:0:16}" = 89504e470d0a1a0a ] || return 1
    echo "$((16#${bytes:32:8}))x$((16#${bytes:40:8}))"
}

# The value of a key in the [Desktop Entry] group.
entry_value() {
    sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$1"'=//p}' "$entry" | head -n1
}

case "$check" in
files)
    if [ ! -f "$prefix/bin/copertine" ] || [ ! -x "$prefix/bin/copertine" ]; then
        fault "bin/copertine is missing or not executable"
    fi
    [ -f "$entry" ] || fault "share/applications/copertine.desktop is missing"
    for size in 32x32 256x256; do
        icon="$prefix/share/icons/hicolor/$size/apps/copertine.png"
        if [ ! -f "$icon" ]; then
            fault "share/icons/hicolor/$size/apps/copertine.png is missing"
        elif ! got=$(png_size "$icon"); then
            fault "share/icons/hicolor/$size/apps/copertine.png is no PNG file"
        elif [ "$got" != "$size" ]; then
            fault "share/icons/hicolor/$size/apps/copertine.png is $got pixels"
        fi
    done
    if [ -f "$entry" ]; then
        exec_name=$(entry_value Exec)
        exec_name=${exec_name%% *}
        [ -x "$prefix/bin/$exec_name" ] || fault "the entry's Exec \"$exec_name\" is no installed program"
        icon_name=$(entry_value Icon)
        [ -f "$prefix/share/icons/hicolor/32x32/apps/$icon_name.png" ] ||
            fault "the entry's Icon \"$icon_name\" is no installed icon"
    fi
    ;;
desktop-entry)
    if [ ! -f "$entry" ]; then
        fault "share/applications/copertine.desktop is missing"
    elif ! out=$(desktop-file-validate "$entry" 2>&1) || [ -n "$out" ]; then
        # It prints hints and warnings even when it passes the entry; the entry should draw none.
        fault "desktop-file-validate finds fault with the entry:"
        printf '%s\n' "$out"
    fi
    ;;
*)
    say "unknown check \"$check\" (files or desktop-entry)"
    exit 1
    ;;
esac

[ "$failures" -eq 0 ] || exit 1
say "ok: $check"
