#!/usr/bin/env bash
# Checks that every particle texture is there and prints one line that tells what the kit holds.
# Usage: summarize.sh <asset-root>
set -euo pipefail
root=$1

# A particle definition names its texture by a path under the image folder.
missing=0
while IFS= read -r -d '' plist; do
  texture=$(grep -A1 '<key>textureFileName</key>' "$plist" | sed -n 's:.*<string>\(.*\)</string>.*:\1:p')
  if [ -z "$texture" ] || [ ! -f "$root/sd/$texture" ]; then
    echo "summarize: $plist names texture '$texture', which is not in $root/sd" >&2
    missing=1
  fi
done < <(find "$root/generic" -name '*.plist' -print0)
[ "$missing" -eq 0 ] || exit 1

count() { find "$root" -type f -name "$1" | wc -l | tr -d ' '; }
others=$(find "$root" -type f ! -name '*.png' ! -name '*.mp3' ! -name '*.ttf' ! -name '*.mp4' | wc -l | tr -d ' ')
echo "assets: $(count '*.png') images, $(count '*.mp3') sounds, $(count '*.ttf') fonts," \
  "$(count '*.mp4') videos, $others other files in $root"
