#!/usr/bin/env bash
# Builds the Debian package of the editor and its tools in build/package/ (BUILD_DIR overrides
# build/), then checks it: dpkg-deb lists the files the desktop needs, and lintian reports no
# error. The run-time dependencies come from dpkg-shlibdeps (CPack), not from a list.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
rm -rf "$build/package"
(cd "$build" && cpack -G DEB --config CPackConfig.cmake >/dev/null)
deb=$(ls "$build"/package/tarnconf_*.deb)
echo "package: ${deb#"$root"/}"

contents=$(dpkg-deb --contents "$deb")
missing=0
for file in \
    ./usr/bin/tarnconf ./usr/bin/tcftool ./usr/bin/tarnwick-standin \
    ./usr/share/applications/org.tarnwick.tarnconf.desktop \
    ./usr/share/mime/packages/org.tarnwick.tarnconf.xml \
    ./usr/share/metainfo/org.tarnwick.tarnconf.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/org.tarnwick.tarnconf.svg \
    ./usr/share/icons/hicolor/48x48/apps/org.tarnwick.tarnconf.png \
    ./usr/share/man/man1/tarnconf.1.gz ./usr/share/man/man1/tcftool.1.gz \
    ./usr/share/bash-completion/completions/tcftool \
    ./usr/share/doc/tarnconf/copyright; do
    if ! grep -q " $file\$" <<<"$contents"; then
        echo "package: $file is missing" >&2
        missing=1
    fi
done
depends=$(dpkg-deb --field "$deb" Depends)
if ! grep -q 'libqt6widgets6' <<<"$depends"; then
    echo "package: Depends does not name the Qt libraries: $depends" >&2
    missing=1
fi
[ "$missing" -eq 0 ] || exit 1
echo "depends: $depends"

# Errors fail; warnings are shown (the stand-in for the utility has no manual page).
lintian --fail-on error "$deb"
echo "lintian: no errors"
