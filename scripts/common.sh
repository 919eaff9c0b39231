# Shared by the set-up scripts: installs the Debian packages that are missing.
# Usage: . scripts/common.sh; ensure_packages pkg...

ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What every build needs: the icons are rendered with rsvg-convert, the tests
# read printed pages with pdftotext, read exported CSV files with python3's
# csv module, check the desktop entry and the metainfo with their validators
# and build the .deb (dpkg-shlibdeps finds its dependencies, lintian checks
# it). The emblem and the window icon are drawn from their SVG with Qt SVG.
# Qt Charts finds its OpenGL module through libqt6opengl6-dev, which its
# package does not pull in. The reports print Courier in Liberation Mono (Courier New's
# widths), which the tests measure. The backups of the data folder write and
# read ZIP files with libarchive (its headers at build time; the program opens
# the library itself when it needs it).
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-charts-dev libqt6opengl6-dev
                libboost-dev libgtest-dev libgmock-dev fonts-dejavu-core fonts-liberation2 poppler-utils python3
                librsvg2-bin desktop-file-utils appstream dpkg-dev libarchive-dev lintian qt6-svg-dev)

# How many jobs a build and ctest run at once: FAIRLARK_JOBS when set (a shared
# machine), else one per processor.
jobs() {
    if [ -n "${FAIRLARK_JOBS:-}" ]; then
        echo "$FAIRLARK_JOBS"
    else
        nproc 2>/dev/null || echo 2
    fi
}

# The compiler and linker flags of a release build, as Debian builds its
# packages (hardening: stack protector, fortified functions, read-only
# relocations, bind now), given to CMake on its command line.
release_flags() {
    local cxx cpp ld
    ld="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)"
    cxx="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)"
    cpp="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)"
    printf '%s\n' "-DCMAKE_CXX_FLAGS=$cpp $cxx" "-DCMAKE_EXE_LINKER_FLAGS=$ld" "-DCMAKE_SHARED_LINKER_FLAGS=$ld"
}
