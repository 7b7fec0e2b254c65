#!/usr/bin/env bash
# Writes every sound of the sound list as an MP3 under the given directory:
# spoken words with espeak-ng, tones and tunes with sox, all encoded with lame.
# Usage: make_sounds.sh <sounds.txt> <out-dir> [jobs]
# Fails (non-zero) when a tool is missing, a line is malformed or any sound fails.
set -euo pipefail

if [ "${1:-}" = "--one" ]; then
  # Worker mode: one list line on stdin-free argv, called through xargs.
  shift
  out_dir=$1
  line=$2
  trim() { local s=$1; s="${s#"${s%%[![:space:]]*}"}"; printf '%s' "${s%"${s##*[![:space:]]}"}"; }
  IFS='|' read -r path kind a b c <<<"$line"
  path=$(trim "$path"); kind=$(trim "$kind"); a=$(trim "${a:-}"); b=$(trim "${b:-}"); c=$(trim "${c:-}")
  dest="$out_dir/$path"
  mkdir -p "$(dirname "$dest")"
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  # Every sound ends as 44.1 kHz mono 16-bit WAV before encoding, so all MP3s are MPEG-1 layer III.
  fmt=(-r 44100 -c 1 -b 16)
  case "$kind" in
    say)
      [ -n "$a" ] && [ -n "$b" ] && [ -n "$c" ] || { echo "make_sounds: bad say line: $line" >&2; exit 1; }
      espeak-ng -v "$a" -p "$b" -s 150 -w "$tmp/raw.wav" -- "$c"
      sox "$tmp/raw.wav" "${fmt[@]}" "$tmp/s.wav" pad 0.02 0.05 norm -3
      ;;
    tone)
      [ -n "$a" ] && [ -n "$b" ] || { echo "make_sounds: bad tone line: $line" >&2; exit 1; }
      sox -n "${fmt[@]}" "$tmp/s.wav" synth "$b" sine "$a" fade q 0.005 "$b" 0.02 gain -6
      ;;
    sweep)
      [ -n "$a" ] && [ -n "$b" ] || { echo "make_sounds: bad sweep line: $line" >&2; exit 1; }
      sox -n "${fmt[@]}" "$tmp/s.wav" synth "$b" sine "${a/-/:}" fade q 0.005 "$b" 0.03 gain -6
      ;;
    tune)
      [ -n "$a" ] && [ -n "$b" ] || { echo "make_sounds: bad tune line: $line" >&2; exit 1; }
      notes=()
      i=0
      IFS=',' read -ra freqs <<<"$a"
      for f in "${freqs[@]}"; do
        n="$tmp/n$(printf '%03d' $i).wav"
        if [ "$f" = "0" ]; then
          sox -n "${fmt[@]}" "$n" trim 0 "$b"
        else
          sox -n "${fmt[@]}" "$n" synth "$b" pluck "$f" fade q 0.005 "$b" 0.03 gain -4
        fi
        notes+=("$n")
        i=$((i + 1))
      done
      sox "${notes[@]}" "$tmp/s.wav"
      ;;
    *)
      echo "make_sounds: unknown kind '$kind' in: $line" >&2
      exit 1
      ;;
  esac
  lame --quiet --cbr -b 64 "$tmp/s.wav" "$dest"
  exit 0
fi

if [ $# -lt 2 ]; then
  echo "usage: make_sounds.sh <sounds.txt> <out-dir> [jobs]" >&2
  exit 2
fi
list=$1
out_dir=$2
jobs=${3:-$(nproc)}

for tool in espeak-ng sox lame xargs; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "make_sounds: required tool '$tool' is missing (scripts/bootstrap.sh installs it)" >&2
    exit 1
  fi
done
[ -r "$list" ] || { echo "make_sounds: cannot read $list" >&2; exit 1; }

# Start from an empty folder so a sound taken off the list does not linger.
rm -rf "$out_dir"
mkdir -p "$out_dir"
# Comments and blank lines are skipped; each remaining line becomes one job.
grep -vE '^[[:space:]]*(#|$)' "$list" | tr '\n' '\0' |
  xargs -0 -P "$jobs" -n 1 "$0" --one "$out_dir"
