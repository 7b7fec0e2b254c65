#!/usr/bin/env bash
# Writes the two intro videos (four seconds each; the player reads the length from the header).
# Usage: make_videos.sh <asset_generator> <out-dir>
set -euo pipefail
generator=$1
out_dir=$2
for name in video-en.mp4 video-ipad-en.mp4; do
  "$generator" video "$out_dir/$name" 4
done
