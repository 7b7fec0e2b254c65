#!/usr/bin/env bash
# Serves a sample shelf on loopback at the shelf server's default address (port 8702), so the
# desktop run shows the badge and the shelf without any outside host:
#   /shelf/android        the descriptor: "root" and the "jsonMD5" of shelf.json
#   /files/<name>         shelf.json, the badge and the icons
# The images are the asset kit's placeholder banner, copied under the shelf's file names for
# every language code, and shelf.json gets their digests. Usage:
#   scripts/shelf_server.sh [build folder, default build/release] [port, default 8702]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
port=${2:-8702}
banner="$build/assets/sd/moreApps-Banner_2.png"
badge="$build/assets/sd/moreApps-logo.png"
if [ ! -f "$banner" ] || [ ! -f "$badge" ]; then
  echo "shelf_server: build the asset kit first ($banner is missing)" >&2
  exit 1
fi

site=$(mktemp -d)
server=
# Stopping the script stops its server: the server runs as a child the script waits for, and
# whatever ends the script ends the server and frees the port.
stop() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$site"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
mkdir -p "$site/shelf" "$site/files"

python3 - "$site" "$banner" "$badge" "$port" <<'PY'
import hashlib, json, shutil, sys
site, banner, badge, port = sys.argv[1:5]
shelf = json.load(open("assets/shelf/shelf.json"))
own = "com.kelmora.phone"
codes = ["da", "nl", "en", "fi", "fr", "de", "el", "it", "nb", "pt", "pt-BR", "ru", "es", "sv",
         "vi", "id", "zh-Hant", "zh-Hans", "ko", "ms", "th", "ja", "tr"]
def publish(name, source):
    shutil.copyfile(source, f"{site}/files/{name}")
    shelf["files"][name] = hashlib.md5(open(source, "rb").read()).hexdigest()
for code in codes:
    suffix = f"{code}-medium.png"
    promoted = shelf["promotedApp"]
    if promoted == own:
        promoted = shelf["alternativeApp"]
    publish(f"{promoted}-badge-{suffix}", badge)
    for app in shelf["appsOrder"]:
        if app != own:
            publish(f"{app}-icon-{suffix}", banner)
text = json.dumps(shelf, indent=2).encode()
open(f"{site}/files/shelf.json", "wb").write(text)
descriptor = {"root": f"http://127.0.0.1:{port}/files", "jsonMD5": hashlib.md5(text).hexdigest()}
open(f"{site}/shelf/android", "w").write(json.dumps(descriptor))
PY

echo "shelf_server: serving the sample shelf on http://127.0.0.1:$port"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" &
server=$!
wait "$server"
