#!/usr/bin/env bash
# Installs the built program into a temporary root as `cmake --install` does
# and checks it with the desktop's own validators, then builds the .deb with
# CPack, unpacks it with dpkg-deb and checks what it holds and declares, and
# starts the unpacked program as the menu does.
#   package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
app=org.fairlark.Fairlark
work="$(mktemp -d "${TMPDIR:-/tmp}/fairlark-package-XXXXXX")"
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

png_size() { # prints "WIDTHxHEIGHT" of a PNG, from its header
    local b
    read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}

# What a desktop looks for under the prefix /usr of root.
check_tree() {
    local root="$1" what="$2"
    local entry="$root/usr/share/applications/$app.desktop"
    local metainfo="$root/usr/share/metainfo/$app.metainfo.xml"
    [ -x "$root/usr/bin/fairlark" ] || fail "$what: no program usr/bin/fairlark"
    if [ -f "$entry" ]; then
        desktop-file-validate "$entry" || fail "$what: the desktop entry does not validate"
        grep -qx 'Exec=fairlark' "$entry" || fail "$what: the entry does not start the installed program"
        grep -qx "Icon=$app" "$entry" || fail "$what: the entry does not name the icon"
    else
        fail "$what: no desktop entry usr/share/applications/$app.desktop"
    fi
    local size png
    for size in 16 32 48 64 128 256; do
        png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app.png"
        if [ ! -f "$png" ]; then
            fail "$what: no ${size}x${size} icon"
        elif [ "$(png_size "$png")" != "${size}x${size}" ]; then
            fail "$what: the ${size}x${size} icon is $(png_size "$png")"
        fi
    done
    grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/$app.svg" 2>/dev/null ||
        fail "$what: no scalable icon"
    if [ -f "$metainfo" ]; then
        appstreamcli validate --strict --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
            { cat "$work/appstream.log" >&2; fail "$what: the metainfo does not validate"; }
        grep -q "<id>$app</id>" "$metainfo" || fail "$what: the metainfo has another id"
        grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$metainfo" ||
            fail "$what: the metainfo does not name the desktop entry"
        grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" ||
            fail "$what: the metainfo does not name the licence"
    else
        fail "$what: no metainfo usr/share/metainfo/$app.metainfo.xml"
    fi
    local doc="$root/usr/share/doc/fairlark"
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" 2>/dev/null ||
        fail "$what: no machine-readable usr/share/doc/fairlark/copyright"
    gzip -dc "$doc/changelog.gz" 2>/dev/null | grep -q '^fairlark (' || fail "$what: no usr/share/doc/fairlark/changelog.gz"
    gzip -dc "$root/usr/share/man/man1/fairlark.1.gz" 2>/dev/null | grep -q '^\.TH FAIRLARK 1' ||
        fail "$what: no manual page usr/share/man/man1/fairlark.1.gz"
    # The chart windows' library, in a folder of the program's own, holds
    # nothing that the program does not give it.
    local charts
    charts="$(find "$root/usr/lib" -path '*/fairlark/modules/libfairlark-charts.so' 2>/dev/null)"
    if [ -z "$charts" ]; then
        fail "$what: no chart windows' library usr/lib/.../fairlark/modules/libfairlark-charts.so"
    elif ! LD_BIND_NOW=1 LD_PRELOAD="$charts" "$root/usr/bin/fairlark" --version >/dev/null 2>"$work/charts.log"; then
        cat "$work/charts.log" >&2
        fail "$what: the chart windows' library does not load into the program"
    fi
    local stray
    stray="$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)"
    [ -z "$stray" ] || fail "$what: files outside /usr: $stray"
}

# 1. cmake --install
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
check_tree "$work/stage" "cmake --install"

# The validators refuse what a desktop would refuse, so their passing above says something.
broken="$work/broken"
mkdir "$broken"
grep -v '^Type=' "$source/packaging/$app.desktop" >"$broken/$app.desktop"
if desktop-file-validate "$broken/$app.desktop" >/dev/null 2>&1; then
    fail "desktop-file-validate passes an entry without its Type"
fi
grep -v '<id>' "$source/packaging/$app.metainfo.xml" >"$broken/$app.metainfo.xml"
if appstreamcli validate --no-net "$broken/$app.metainfo.xml" >/dev/null 2>&1; then
    fail "appstreamcli passes a metainfo without its id"
fi

# 2. cpack -G DEB, unpacked into a root of its own
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$work"/deb/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "cpack made no single .deb: ${debs[*]}"
else
    deb="${debs[0]}"
    dpkg-deb -x "$deb" "$work/root"
    check_tree "$work/root" ".deb"
    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Package)" = fairlark ] || fail "the package is called $(field Package)"
    [ "$(field Version)" = "$(sed -n 's/^project(Fairlark VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")" ] ||
        fail "the package has version $(field Version)"
    [ "$(field Section)" = utils ] || fail "the package is in section $(field Section)"
    [ -n "$(field Maintainer)" ] || fail "the package names no maintainer"
    [ -n "$(field Description)" ] || fail "the package has no description"
    # Debian's own checker: any error fails (its warnings and notes are shown).
    lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 ||
        { cat "$work/lintian.log" >&2; fail "lintian reports errors on the .deb"; }
    # The libraries the program links against, as dpkg-shlibdeps found them.
    for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6; do
        field Depends | tr ',' '\n' | grep -q "^ *$lib\b" || fail "the package does not depend on $lib: $(field Depends)"
    done
    # The ZIP library, which the program opens when it needs it.
    field Depends | tr ',' '\n' | grep -q "^ *libarchive13 | libarchive13t64$" ||
        fail "the package does not depend on the ZIP library: $(field Depends)"
    # The face the reports print Courier in.
    field Depends | tr ',' '\n' | grep -q "^ *fonts-liberation2 | fonts-urw-base35$" ||
        fail "the package does not depend on the Courier face: $(field Depends)"

    # 3. The unpacked program started as the menu starts it: no argument, in
    # no particular folder. It makes ~/Fairlark with the sample catalogue; a
    # folder named on the command line is used instead.
    started() { # folder-to-see [argument]
        local folder="$1"
        shift
        # A folder named on the command line is remembered just after the
        # sample is written: wait for that too before ending the program.
        local remembered=""
        [ $# -gt 0 ] && remembered="$1"
        (cd / && HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=offscreen exec "$work/root/usr/bin/fairlark" "$@") \
            >"$work/run.log" 2>&1 &
        pid=$!
        local _
        for _ in $(seq 1 100); do
            if [ -f "$folder/sample.hkc" ]; then
                [ -z "$remembered" ] && break
                grep -rqsF "$remembered" "$work/home/.config" && break
            fi
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        pid=""
        cmp -s "$folder/sample.hkc" "$source/resources/sample.hkc" || { cat "$work/run.log" >&2; return 1; }
    }
    mkdir "$work/home"
    started "$work/home/Fairlark" || fail "started from the menu, the program made no ~/Fairlark with the sample"
    rm -rf "$work/home/Fairlark"
    started "$work/league" "$work/league" || fail "the program did not take the folder named on its command line"
    [ ! -e "$work/home/Fairlark" ] || fail "with a folder named, the program still made ~/Fairlark"
    # Started from the menu again, it opens the folder used last.
    rm "$work/league/sample.hkc"
    started "$work/league" || fail "started from the menu, the program did not open the folder used last"
    [ ! -e "$work/home/Fairlark" ] || fail "the program made ~/Fairlark instead of opening the folder used last"

    # 4. A second instance on a folder in use says who holds it, and touches
    # nothing there.
    mv "$work/league/sample.hkc" "$work/league/courses.hkc"
    (cd / && HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=offscreen \
        exec "$work/root/usr/bin/fairlark" "$work/league") >"$work/first.log" 2>&1 &
    first=$!
    for _ in $(seq 1 100); do
        [ -f "$work/league/fairlark.lock" ] && break
        sleep 0.1
    done
    # The first instance is done with the folder once its entries stop
    # changing (its lock files are made one after the other).
    before=""
    for _ in $(seq 1 40); do
        sleep 0.25
        now="$(ls -A "$work/league")"
        [ "$now" = "$before" ] && break
        before="$now"
    done
    (cd / && HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=offscreen \
        exec "$work/root/usr/bin/fairlark" "$work/league") >"$work/second.log" 2>&1 &
    pid=$!
    for _ in $(seq 1 100); do
        grep -q "is in use by" "$work/second.log" && break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
    kill "$first" 2>/dev/null || true
    wait "$first" 2>/dev/null || true
    grep -q "is in use by .* (process $first)" "$work/second.log" ||
        fail "a second instance on a folder in use did not name the holder: $(cat "$work/second.log")"
    [ "$(ls -A "$work/league")" = "$before" ] || fail "a second instance on a folder in use wrote into it"
fi

if [ $failures -ne 0 ]; then
    echo "$failures failed" >&2
    exit 1
fi
echo "the install and the .deb hold the program, its entry, its icons and its metainfo"
