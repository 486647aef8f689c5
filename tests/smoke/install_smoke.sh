#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the smoke test on the installed
# game: the executable finds its data beside itself, and the desktop entry and the icon
# sit in the freedesktop places.
#
#   bash tests/smoke/install_smoke.sh BUILD_DIR WM_CLOSE [--without-data-pak]
#
# With --without-data-pak the archive is removed after installing and the smoke must
# fail: the check that the smoke test can see a game that never reaches its title.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
wm_close=$2
prefix=$(mktemp -d "${TMPDIR:-/tmp}/bwd-prefix-XXXXXX")
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/bramblewick-deza \
  share/applications/bramblewick-deza.desktop \
  share/icons/hicolor/48x48/apps/bramblewick-deza.png \
  share/icons/hicolor/256x256/apps/bramblewick-deza.png \
  share/bramblewick-deza/data/resources/data.pak \
  share/bramblewick-deza/data/pages/getstarted.html \
  share/bramblewick-deza/data/pages/about.html; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done
# The menu item starts the installed program by its full path, whatever PATH holds.
grep -qxF "Exec=$prefix/bin/bramblewick-deza" "$prefix/share/applications/bramblewick-deza.desktop"
grep -qx "Icon=bramblewick-deza" "$prefix/share/applications/bramblewick-deza.desktop"

if [ "${3:-}" = "--without-data-pak" ]; then
  rm "$prefix/share/bramblewick-deza/data/resources/data.pak"
  if SMOKE_SECONDS=${SMOKE_SECONDS:-30} bash "$here/smoke.sh" "$prefix/bin/bramblewick-deza" "$wm_close"; then
    echo "the smoke test passed a game without its data.pak" >&2
    exit 1
  fi
  echo "without data.pak the smoke test fails, as it must"
  exit 0
fi
bash "$here/smoke.sh" "$prefix/bin/bramblewick-deza" "$wm_close"
