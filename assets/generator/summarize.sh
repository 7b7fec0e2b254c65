#!/usr/bin/env bash
# Prints one line that tells what the asset kit holds.
# Usage: summarize.sh <asset-root>
set -euo pipefail
root=$1
count() { find "$root" -type f -name "$1" | wc -l | tr -d ' '; }
images=$(count '*.png')
sounds=$(count '*.mp3')
fonts=$(count '*.ttf')
videos=$(count '*.mp4')
others=$(find "$root" -type f ! -name '*.png' ! -name '*.mp3' ! -name '*.ttf' ! -name '*.mp4' | wc -l | tr -d ' ')
echo "assets: $images images, $sounds sounds, $fonts fonts, $videos videos, $others other files in $root"
