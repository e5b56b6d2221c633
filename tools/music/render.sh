#!/usr/bin/env bash
# Renders the game's music from the scores in tools/music/partituras/: our generator writes
# MIDI, FluidSynth plays it through Debian's General MIDI sound font, sox makes the OGG.
# Each track is rendered twice in a row and the second pass kept, so its start already carries
# the end's reverb tail and the loop has no seam.
# Usage: tools/music/render.sh [data/Audio folder] [--spectrograms FOLDER]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
out="$repo/data/Audio"
spectra=""
while [ $# -gt 0 ]; do
  case "$1" in
    --spectrograms) spectra="$2"; shift 2 ;;
    *) out="$1"; shift ;;
  esac
done
mkdir -p "$out"
out="$(cd "$out" && pwd)"
font=/usr/share/sounds/sf2/FluidR3_GM.sf2
need=()
command -v sox >/dev/null || need+=(sox libsox-fmt-all)
command -v fluidsynth >/dev/null || need+=(fluidsynth)
[ -f "$font" ] || need+=(fluid-soundfont-gm)
if [ ${#need[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "render.sh: installing ${need[*]}" >&2
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
# The score reader is C++ (shared with the tests): build it when it is missing or stale.
build="${ZAN_BUILD_DIR:-$repo/build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target zandorinho_gen_musica -j6 >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/zandorinho_gen_musica" "$here/partituras" "$work"

RATE=22050
# The loudness every track is brought to (dBFS, RMS).
RMS_ALVO=-18
for info in "$work"/*.info; do
  name="$(basename "$info" .info)"
  dest="$(sed -n 's/^destino=//p' "$info")"
  secs="$(sed -n 's/^segundos=//p' "$info")"
  read -r -a fx <<<"$(sed -n 's/^efeitos=//p' "$info")"
  fluidsynth -q -n -i -r 44100 -g 0.6 -F "$work/$name.wav" "$font" "$work/$name.mid" >/dev/null 2>&1
  mkdir -p "$(dirname "$out/$dest")"
  # Mono at 22.05 kHz, Vorbis quality 3: a few hundred kilobytes a minute for the web build.
  # Effects (the cave's echo) run over both passes before the cut, so their tails wrap too.
  sox "$work/$name.wav" -e floating-point -b 32 "$work/$name.f.wav" ${fx[@]+"${fx[@]}"} trim "$secs" "$secs"
  # Every track at the same loudness (RMS), not the same peak: a quiet score is not heard
  # 3 dB under the others when the scenery changes. A limiter keeps its peaks under -1.5 dBFS.
  rms="$(sox "$work/$name.f.wav" -n remix - stat 2>&1 | awk '/^RMS +amplitude/{print $3}')"
  ganho="$(awk -v r="$rms" -v alvo="$RMS_ALVO" 'BEGIN { printf "%.2f", alvo - 20 * log(r) / log(10) + 1.5 }')"
  sox "$work/$name.f.wav" -r $RATE -c 1 -C 3 "$out/$dest.ogg" remix - gain -l "$ganho" gain -1.5
  if [ -n "$spectra" ]; then
    mkdir -p "$spectra"
    sox "$out/$dest.ogg" -n spectrogram -x 1600 -y 400 -t "$name" -o "$spectra/$name.png"
  fi
  printf 'render.sh: %s -> %s.ogg (%s s, %s bytes)\n' "$name" "$dest" "$secs" "$(stat -c %s "$out/$dest.ogg")"
done
