#!/usr/bin/env bash
# scripts/web as a user who is not root: a copy of the sources owned by `nobody`, a home of its
# own (so its cache is new: only the web libraries are copied in, to save their eight minutes),
# and Debian's root-owned emscripten. The build must finish and leave its gzip copies.
#   tests/web/as_user.sh [-j N]        (run as root; CI does)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
jobs="${ZAN_JOBS:-$(nproc)}"
[ "${1:-}" = "-j" ] && jobs="${2:?}"
[ "$(id -u)" -eq 0 ] || { echo "as_user.sh: run as root (it hands the build to the user nobody)" >&2; exit 2; }
user=nobody
work="$(mktemp -d "${TMPDIR:-/tmp}/zan-web-user.XXXXXX")"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -p "$work/src" "$work/home/.cache/zandorinho-web"
(cd "$root" && git ls-files -co --exclude-standard -z | xargs -0 cp --parents -t "$work/src")
# The browser test's node packages, as scripts/web would fetch them.
[ -d "$root/tests/web/node_modules" ] && cp -a "$root/tests/web/node_modules" "$work/src/tests/web/"
cache="${ZAN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zandorinho-web}"
for d in "$cache"/emscripten-*; do [ -d "$d" ] && cp -a "$d" "$work/home/.cache/zandorinho-web/"; done
chown -R "$user" "$work"
t0=$SECONDS
if ! runuser -u "$user" -- env -i PATH=/usr/bin:/bin HOME="$work/home" LANG=C.UTF-8 \
  bash "$work/src/scripts/web" -j "$jobs" >"$work/log.txt" 2>&1; then
  tail -40 "$work/log.txt" >&2
  echo "as_user.sh: scripts/web failed as $user" >&2
  exit 1
fi
for f in index.html index.js index.wasm index.data index.wasm.gz index.data.gz; do
  [ -s "$work/src/build-web/$f" ] || { echo "as_user.sh: build-web/$f is missing" >&2; exit 1; }
done
ls "$work/home/.cache/zandorinho-web"/emcache-*/sysroot >/dev/null || {
  echo "as_user.sh: emscripten's cache copy is not in the user's cache" >&2
  exit 1
}
echo "as_user.sh: scripts/web built the game as $user in $((SECONDS - t0)) s"
