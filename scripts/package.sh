#!/usr/bin/env bash
# Installs what is missing, builds the program for release and makes the Debian
# package of it with CPack; prints where the .deb is.
#   scripts/package.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/scripts/common.sh"
ensure_packages "${BUILD_PACKAGES[@]}"

build="$root/build/release"
mapfile -t flags < <(release_flags)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFAIRLARK_TESTS=OFF "${flags[@]}" >/dev/null
cmake --build "$build" -j "$(jobs)"
rm -f "$build"/fairlark_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/fairlark_*.deb)"
echo "Package: $deb"
echo "Install it with: sudo apt install $deb"
