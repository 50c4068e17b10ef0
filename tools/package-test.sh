#!/bin/sh
# Builds the Debian package of a built tree, unpacks it into a temporary root with dpkg -x and
# runs the game installed there, from another working directory and without RG_ASSET_DIR: the
# data check and a headless bot level. Then the desktop entry and the AppStream metadata go
# through their checkers. Exit 77 (skipped) when the packaging tools are missing.
#   tools/package-test.sh build/release
set -eu

build=$(cd "$1" && pwd)
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: '$tool' is not installed (it comes with cmake and dpkg-dev)"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "package test: $*" >&2
    exit 1
}

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack could not build the package"
fi
deb=$(ls "$work"/out/*.deb)
echo "built $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libsdl2 libsdl2-mixer libsdl2-ttf libpng16 libbox2d libfontconfig fonts-wqy-microhei; do
    case "$depends" in
        *"$needed"*) ;;
        *) fail "the package does not depend on $needed" ;;
    esac
done

dpkg-deb -x "$deb" "$work/root"
for file in usr/games/railguard usr/share/railguard/data/levels.json usr/share/railguard/data/skeletons/bosses.json \
            usr/share/applications/org.railguard.Railguard.desktop \
            usr/share/icons/hicolor/256x256/apps/org.railguard.Railguard.png \
            usr/share/metainfo/org.railguard.Railguard.metainfo.xml \
            usr/share/man/man6/railguard.6.gz usr/share/doc/railguard/copyright; do
    [ -f "$work/root/$file" ] || fail "$file is missing from the package"
done

game="$work/root/usr/games/railguard"
mkdir "$work/elsewhere"
cd "$work/elsewhere"
unset RG_ASSET_DIR
# A sanitizer build is packaged too; its leak report is not the package's business.
export ASAN_OPTIONS=detect_leaks=0
"$game" --check-data >"$work/check.log" 2>&1 || { cat "$work/check.log" >&2; fail "--check-data failed"; }
grep -q "$work/root/usr/share/railguard/data/" "$work/check.log" || {
    cat "$work/check.log" >&2
    fail "--check-data did not read the installed data"
}
"$game" --headless --autoplay --levels 1 --seed 7 --data-dir "$work/home" >"$work/bot.log" 2>&1 || {
    cat "$work/bot.log" >&2
    fail "the installed game did not win a headless level"
}
grep "^level 1: won" "$work/bot.log"

if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$work/root/usr/share/applications/org.railguard.Railguard.desktop" ||
        fail "desktop-file-validate found problems"
fi
if command -v appstreamcli >/dev/null 2>&1; then
    appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.railguard.Railguard.metainfo.xml" ||
        fail "appstreamcli found problems"
fi
echo "package test passed"
