#!/bin/bash
# Checks an installed Orvane as a user meets it:
#   - `cmake --install` into a staging folder with the prefix /usr: the layout, the RUNPATH, the desktop
#     entry (desktop-file-validate) and the software-centre entry (appstreamcli validate --no-net);
#   - the installed tree made read-only, then as an unprivileged user (uid 65534): orvane-cli templates,
#     orvane-cli make of a short VCD album into a writable folder, orvane --version and orvane-cli --version,
#     a window session started and ended by SIGTERM; nothing is written below the prefix, no scratch is left;
#   - with --package: `cpack` builds the .deb; dpkg-deb shows its layout and dependencies; lintian reports
#     no error (warnings are printed).
# usage: tools/check-install.sh [--package] BUILD_DIR      (as root: it switches to the unprivileged user)
set -euo pipefail

package=0
if [[ ${1:-} == --package ]]; then
    package=1
    shift
fi
build=$(realpath "${1:?usage: check-install.sh [--package] BUILD_DIR}")
nobody=65534

fail() {
    echo "check-install: $*" >&2
    exit 1
}
[[ $(id -u) == 0 ]] || fail "needs root to switch to an unprivileged user"

stage=$(mktemp -d)
work=$(mktemp -d)
manifest_saved=""
cleanup() {
    chmod -R u+w "$stage" 2>/dev/null || true
    rm -rf "$stage" "$work"
    if [[ -n $manifest_saved ]]; then mv "$manifest_saved" "$build/install_manifest.txt"; fi
}
trap cleanup EXIT
# The staging install must not replace the manifest of a real `make install`.
if [[ -f $build/install_manifest.txt ]]; then
    manifest_saved=$(mktemp)
    cp "$build/install_manifest.txt" "$manifest_saved"
fi

echo "== install into $stage with the prefix /usr"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
root=$stage/usr
for file in bin/orvane bin/orvane-cli lib/orvane/liborvane-rlottie.so share/orvane/vevevev \
    share/orvane/yinyuegeciwenjian share/orvane/demo-photos share/applications/orvane.desktop \
    share/icons/hicolor/48x48/apps/orvane.png share/icons/hicolor/128x128/apps/orvane.png \
    share/icons/hicolor/256x256/apps/orvane.png share/icons/hicolor/scalable/apps/orvane.svg \
    share/metainfo/org.orvane.Orvane.metainfo.xml share/doc/orvane/copyright; do
    [[ -e $root/$file ]] || fail "missing $file"
done
for program in orvane orvane-cli; do
    readelf -d "$root/bin/$program" | grep -q 'RUNPATH.*\[\$ORIGIN/../lib/orvane\]' ||
        fail "$program: no RUNPATH \$ORIGIN/../lib/orvane"
done

echo "== desktop-file-validate, appstreamcli validate --no-net"
desktop-file-validate "$root/share/applications/orvane.desktop"
appstreamcli validate --no-net --explain "$root/share/metainfo/org.orvane.Orvane.metainfo.xml"

echo "== read-only tree, unprivileged user"
chmod 755 "$stage"
chmod -R a-w "$stage"
before=$(find "$stage" -printf '%p %s %m %T@\n' | sort | sha256sum)
chown "$nobody" "$work"
as_user() {
    # The user's home is not writable: the run's scratch goes to the temporary folder.
    setpriv --reuid=$nobody --regid=$nobody --clear-groups \
        env -u XDG_CACHE_HOME HOME=/nonexistent QT_QPA_PLATFORM=offscreen "$@"
}
version=$(sed -n 's/^project(Orvane VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
[[ $(as_user "$root/bin/orvane" --version) == "Orvane Vetrel $version" ]] || fail "orvane --version"
[[ $(as_user "$root/bin/orvane-cli" --version) == "orvane-cli $version" ]] || fail "orvane-cli --version"
as_user "$root/bin/orvane-cli" templates >"$work/templates.txt" || fail "orvane-cli templates"
[[ $(wc -l <"$work/templates.txt") -gt 2 ]] || fail "orvane-cli templates listed nothing"
ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=3" -ac 2 "$work/song.mp3"
printf '[00:01.00]first\n' >"$work/song.lrc"
chown -R "$nobody" "$work"
photo=$(find "$root/share/orvane/demo-photos" -name '*.jpg' | sort | head -n 1)
as_user "$root/bin/orvane-cli" make --type VCD --name album -o "$work" --music "$work/song.mp3" \
    --lyrics "$work/song.lrc" --seed 1 --yes "$photo" >"$work/make.txt" || fail "orvane-cli make: $(tail -n 5 "$work/make.txt")"
frames=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 \
    "$work/album.mpg")
[[ $frames -gt 0 ]] || fail "the album has no frames"
echo "   made a VCD album of $frames frames as uid $nobody"
# A window session, ended as the desktop ends it.
status=0
as_user timeout -s TERM 6 "$root/bin/orvane" >/dev/null 2>&1 || status=$?
[[ $status == 124 ]] || fail "orvane ended with $status before SIGTERM"
after=$(find "$stage" -printf '%p %s %m %T@\n' | sort | sha256sum)
[[ $before == "$after" ]] || fail "something was written below the prefix"
left=$(find "/tmp/orvane-$nobody" -maxdepth 1 -name 'run-*' 2>/dev/null | wc -l)
[[ $left == 0 ]] || fail "$left scratch folders were left in /tmp/orvane-$nobody"
echo "   nothing written below the prefix, no scratch left"

if [[ $package == 1 ]]; then
    echo "== package"
    (cd "$build" && cpack -G DEB >/dev/null)
    deb=$build/orvane_${version}_$(dpkg --print-architecture).deb
    [[ -f $deb ]] || fail "no $deb"
    dpkg-deb -f "$deb" Package Version Architecture Depends
    dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^./usr/share/orvane/vevevev/.' | sed 's/^/   /'
    echo "== lintian"
    lintian --no-tag-display-limit "$deb" | tee "$work/lintian.txt" || true
    ! grep -q '^E:' "$work/lintian.txt" || fail "lintian reports errors"
fi
echo "check-install: all checks passed"
