#!/usr/bin/env bash
# Copies the fonts of the font list under the names the app asks for.
# Usage: install_fonts.sh <fonts.txt> <source-font-dir> <out-dir>
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: install_fonts.sh <fonts.txt> <source-font-dir> <out-dir>" >&2
  exit 2
fi
list=$1
src_dir=$2
out_dir=$3
mkdir -p "$out_dir"
trim() { local s=$1; s="${s#"${s%%[![:space:]]*}"}"; printf '%s' "${s%"${s##*[![:space:]]}"}"; }
count=0
while IFS='|' read -r name source; do
  name=$(trim "$name")
  source=$(trim "${source:-}")
  case "$name" in ''|'#'*) continue ;; esac
  if [ -z "$source" ] || [[ "$name" == */* ]] || [[ "$source" == */* ]]; then
    echo "install_fonts: bad line in $list: $name | $source" >&2
    exit 1
  fi
  if [ ! -r "$src_dir/$source" ]; then
    echo "install_fonts: $src_dir/$source is missing (Debian package fonts-dejavu-core)" >&2
    exit 1
  fi
  cp "$src_dir/$source" "$out_dir/$name"
  count=$((count + 1))
done <"$list"
[ "$count" -gt 0 ] || { echo "install_fonts: no font in $list" >&2; exit 1; }
