#!/usr/bin/env bash
# Measures the holdem window beside a desktop card game from Debian's packages on one virtual display:
# start to first frame (and to the window being mapped), resident memory after a minute of play, CPU on
# the idle first screen over 10 s, and CPU time per frame of a busy screen (median and p99 over 1,000
# frames), for the software and the accelerated renderer. Installs Xvfb and the card game when missing
# (they are for this measurement only, not for building or playing).
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
[[ -x /usr/games/sol ]] || need+=(aisleriot)
dpkg-query -W -f='${Status}' libx11-dev 2>/dev/null | grep -q "ok installed" || need+=(libx11-dev)
if [[ ${#need[@]} -gt 0 ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "window_bench: needs ${need[*]}: sudo apt-get install -y ${need[*]}" >&2
    exit 1
  fi
  echo "window_bench: installing ${need[*]} for the measurement" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null
  apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

scripts/bootstrap
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DHOLDEM_TESTS=OFF -DHOLDEM_BENCH=OFF >/dev/null
cmake --build build/release -j6 --target holdem >/dev/null
work=$(mktemp -d)
cc -O2 -o "$work/probe" bench/window_probe.c -lX11

export DISPLAY=:77
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X77 ]] && break; sleep 0.1; done

# No sound device is forced: on a server there is none, and the game runs silent.
export HOLDEM_DATA_DIR="$work/data" NO_AT_BRIDGE=1
holdem=build/release/holdem
# The busy table: the showcase scene, whose cards turn over and chips move in every frame.
printf 'scene Showcase\n' >"$work/play.txt"

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

idle_cpu() { # pid -> percent over 10 s
  local a b
  a=$(cpu_ticks "$1"); sleep 10; b=$(cpu_ticks "$1")
  awk -v d=$((b - a)) -v hz="$hz" 'BEGIN {printf "%.2f", d * 100 / hz / 10}'
}

stop() { kill "$1" 2>/dev/null || true; for _ in $(seq 40); do kill -0 "$1" 2>/dev/null || break; sleep 0.05; done; kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb is gone:"; cat "$work/xvfb.log"; exit 1; }; }

echo "== start (ms: process start to window mapped; to first frame shown)"
for r in 1 2 3; do
  read -r pid map t0 < <("$work/probe" /usr/games/sol)
  pids+=("$pid"); echo "aisleriot   run $r: mapped after $map ms"
  sleep 2; stop "$pid"
done
for renderer in software accelerated; do
  for r in 1 2 3; do
    HOLDEM_REPORT_FIRST_FRAME=1 "$work/probe" "$holdem" --renderer "$renderer" >"$work/probe.txt" 2>"$work/err.txt" &
    sleep 0.1
    for _ in $(seq 100); do [[ -s "$work/probe.txt" ]] && break; sleep 0.05; done
    read -r pid map t0 <"$work/probe.txt"
    pids+=("$pid")
    sleep 1.2
    first=$(awk '/first frame at/ {print $4}' "$work/err.txt")
    shown=$(awk -v f="$first" -v t="$t0" 'BEGIN {if (f == "") print "?"; else printf "%.1f", f - t}')
    echo "holdem $renderer run $r: mapped after $map ms, first frame after $shown ms"
    stop "$pid"
  done
done

echo "== idle CPU over 10 s on the first screen, and resident memory"
read -r pid _ _ < <("$work/probe" /usr/games/sol); pids+=("$pid"); sleep 3
echo "aisleriot: idle cpu $(idle_cpu "$pid") %, rss $(( $(rss_kb "$pid") / 1024 )) MB"; stop "$pid"
for renderer in software accelerated; do
  read -r pid _ _ < <("$work/probe" "$holdem" --renderer "$renderer"); pids+=("$pid"); sleep 3
  echo "holdem $renderer: idle cpu $(idle_cpu "$pid") %, rss $(( $(rss_kb "$pid") / 1024 )) MB"; stop "$pid"
done

echo "== resident memory after a minute of play"
read -r pid _ _ < <("$work/probe" /usr/games/sol); pids+=("$pid"); sleep 60
echo "aisleriot (open game, no input): rss $(( $(rss_kb "$pid") / 1024 )) MB"; stop "$pid"
for renderer in software accelerated; do
  read -r pid _ _ < <("$work/probe" "$holdem" --renderer "$renderer" --script "$work/play.txt"); pids+=("$pid")
  sleep 60
  echo "holdem $renderer (busy table, every frame drawn): rss $(( $(rss_kb "$pid") / 1024 )) MB"; stop "$pid"
done

echo "== CPU time per frame, every frame drawn, default size 540x960"
for renderer in software accelerated; do
  echo -n "holdem $renderer, busy table: "
  "$holdem" --renderer "$renderer" --script "$work/play.txt" --bench-frames 1000
done
