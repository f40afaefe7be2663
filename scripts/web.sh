#!/usr/bin/env bash
# Builds the show's web page into build-web/ (the page is the folder build-web/page/, which any
# static web server can serve), then serves it on 127.0.0.1 and prints its address. `scripts/web.sh --no-serve` only builds. PORT sets the port.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
case "${1:-}" in
  --no-serve) serve=0 ;;
  "") ;;
  *) echo "usage: scripts/web.sh [--no-serve]" >&2; exit 2 ;;
esac
scripts/deps.sh web
# emcc runs on node and needs Debian's acorn module, which a node from elsewhere does not find.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake --preset web >/dev/null
cmake --build build-web -j"$(nproc)"
echo "The page: build-web/page/index.html"
if [ "$serve" -eq 1 ]; then
  port="${PORT:-8640}"
  echo "Serving on http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/page
fi
