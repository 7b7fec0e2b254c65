#!/usr/bin/env bash
# Frames per second and CPU per frame of the desktop window under Xvfb, on the home screen, the
# contacts page and the calling page, as min and median over several runs. One run is one
# process driven by a host script (desktop/SCRIPT.md) whose reports measure each screen.
#
#   bench/window_bench.sh [--full] [--runs N] [--build DIR] [-- toyphone options]
#
# --full: a screen tall enough for the whole 1080 x 1920 frame (else 1280 x 1024, where the
# window shows the frame scaled to 518 x 921). The environment passes through, so
# SDL_RENDER_DRIVER=software or LP_NUM_THREADS=N compare other set-ups.
set -euo pipefail
cd "$(dirname "$0")/.."

screen=1280x1024x24
runs=3
build=build/release
while [ $# -gt 0 ]; do
  case "$1" in
    --full) screen=1280x2200x24 ;;
    --runs) runs="$2"; shift ;;
    --build) build="$2"; shift ;;
    --) shift; break ;;
    *) echo "usage: $0 [--full] [--runs N] [--build DIR] [-- toyphone options]" >&2; exit 2 ;;
  esac
  shift
done
toyphone="$build/desktop/toyphone"
[ -x "$toyphone" ] || { echo "no $toyphone: build the release preset first" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing (scripts/bootstrap.sh installs it)" >&2; exit 1; }

work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# Points are frame pixels of the 1080 x 1920 frame. The intro ends at 4 s; the call button with
# no number opens the contacts page; the first portrait rings the Cat, who answers within 7.6 s;
# dance (notes) and umbrella (rain) are the calling page's busiest actions.
cat >"$work/screens.script" <<'SCRIPT'
at 6   report launch-and-intro
at 16  report home
at 16  tap 540 1668
at 18  report to-contacts
at 28  report contacts
at 28  tap 340 629
at 37  report to-calling
at 37  tap 446 1457
at 43  tap 832 1457
at 49  report calling
at 49  tap 994 1633
at 52  report back-home
at 52  quit
SCRIPT

for run in $(seq "$runs"); do
  "$toyphone" --mute --data "$work/data" --script "$work/screens.script" "$@" 2>/dev/null |
    grep '^report ' | sed "s/^/run $run /"
done >"$work/reports"

echo "window bench: screen $screen, $runs run(s), $(grep -c '' "$work/reports") reports"
awk '
  # run N report LABEL: F frames in S s, X fps, C ms CPU per frame, P presented, peak RSS M MB
  {
    label = $4; sub(":", "", label)
    fps[label] = fps[label] " " $10
    cpu[label] = cpu[label] " " $12
    if ($21 + 0 > rss) rss = $21 + 0
    if (!(label in seen)) { seen[label] = 1; order[++n] = label }
  }
  function stats(list, out,   v, k, i, j, t) {
    k = split(list, v, " ")
    for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
    out["min"] = v[1]; out["max"] = v[k]
    out["median"] = (k % 2) ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2
  }
  END {
    printf "%-18s %24s %30s\n", "screen", "fps min / median / max", "CPU ms per frame min / median"
    for (i = 1; i <= n; i++) {
      l = order[i]; stats(fps[l], f); stats(cpu[l], c)
      printf "%-18s %8s / %6s / %6s %18s / %s\n", l, f["min"], f["median"], f["max"], c["min"], c["median"]
    }
    printf "peak RSS (largest of the runs): %d MB\n", rss
  }' "$work/reports"
