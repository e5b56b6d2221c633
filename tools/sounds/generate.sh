#!/usr/bin/env bash
# Regenerates every sound the game loads, under data/Audio/, as OGG Vorbis (22.05 kHz mono).
# Effects are synthesised with sox, Zandorinho's voice lines with espeak-ng (pt-br) and sox, and
# the music is rendered from our scores by tools/music/render.sh (FluidSynth).
# Usage: tools/sounds/generate.sh [output folder]   (default: data/Audio next to this repo)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../data/Audio}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
# The generators are Debian packages; install them when missing (as root, or through sudo).
need=()
command -v sox >/dev/null || need+=(sox libsox-fmt-all)
command -v espeak-ng >/dev/null || need+=(espeak-ng)
if [ ${#need[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "generate.sh: installing ${need[*]}" >&2
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

RATE=22050
# Intermediate files are float, so mixing and filters never clip before the final normalise.
S=(-r $RATE -c 1 -e floating-point -b 32)

# ogg <resource path> <sox effects...>: takes $work/cur.wav and writes <path>.ogg, normalised.
ogg() {
  local path="$1"
  shift
  mkdir -p "$(dirname "$out/$path")"
  sox "$work/cur.wav" -r $RATE -c 1 -C 1 "$out/$path.ogg" gain -6 "$@" norm -1
}
# syn <seconds> <synth args...> [-- effects]: writes $work/cur.wav.
syn() {
  local len="$1"
  shift
  sox -r $RATE -c 1 -n "${S[@]}" "$work/cur.wav" synth "$len" "$@"
}
# mixdown <files...>: mixes them into $work/cur.wav.
mixdown() {
  sox -m "$@" "${S[@]}" "$work/mix.wav"
  mv "$work/mix.wav" "$work/cur.wav"
}

# --- interface --------------------------------------------------------------------------------
syn 0.06 square 1320 fade 0 0.06 0.05 vol 0.5 lowpass 4000
ogg Interface/som_de_clique
syn 0.05 square 990 fade 0 0.05 0.04 vol 0.4 pad 0 0.03 && cp "$work/cur.wav" "$work/a.wav"
syn 0.06 square 1480 fade 0 0.06 0.05 vol 0.4 && sox "$work/a.wav" "$work/cur.wav" "$work/b.wav" && cp "$work/b.wav" "$work/cur.wav"
ogg Interface/som_de_alternar_botoes
syn 0.08 square 1976 fade 0 0.08 0.06 vol 0.4 && cp "$work/cur.wav" "$work/a.wav"
syn 0.35 square 2637 fade 0 0.35 0.3 vol 0.4 && cp "$work/cur.wav" "$work/b.wav"
sox "$work/a.wav" "$work/b.wav" "${S[@]}" "$work/c.wav"
syn 0.43 noise highpass 6000 fade 0 0.43 0.4 vol 0.15 && mixdown "$work/c.wav" "$work/cur.wav"
ogg Interface/som_de_comprar reverb 20
syn 0.09 triangle %3 fade 0 0.09 0.05 && cp "$work/cur.wav" "$work/a.wav"
syn 0.18 triangle %10 fade 0 0.18 0.14 && sox "$work/a.wav" "$work/cur.wav" "${S[@]}" "$work/b.wav" && cp "$work/b.wav" "$work/cur.wav"
ogg Interface/som_de_equipar reverb 25
syn 0.09 triangle %10 fade 0 0.09 0.05 && cp "$work/cur.wav" "$work/a.wav"
syn 0.18 triangle %3 fade 0 0.18 0.14 && sox "$work/a.wav" "$work/cur.wav" "${S[@]}" "$work/b.wav" && cp "$work/b.wav" "$work/cur.wav"
ogg Interface/som_de_desequipar reverb 25
syn 0.22 pinknoise bandpass 1800 1.2q fade q 0.08 0.22 0.12 vol 0.6 && cp "$work/cur.wav" "$work/a.wav"
syn 0.22 sine 500-1100 fade q 0.02 0.22 0.15 vol 0.3 && mixdown "$work/a.wav" "$work/cur.wav"
ogg Interface/abrir_fechar_menu
# The pause chime: two soft bells.
syn 0.5 sine %7 sine %14 fade 0 0.5 0.45 && cp "$work/cur.wav" "$work/a.wav"
ogg Interface/pausa reverb 40

# Score screen: xp ticks, the level-up fanfare and a short closing tune.
files=()
for i in $(seq 0 9); do
  syn 0.07 square "%$((i + 12))" fade 0 0.07 0.05 vol 0.35 && cp "$work/cur.wav" "$work/xp$i.wav"
  files+=("$work/xp$i.wav")
done
sox "${files[@]}" "${S[@]}" "$work/cur.wav"
ogg Interface/camelo_ganhando_xp
files=()
for n in 3:0.12 7:0.12 10:0.12 15:0.5; do
  syn "${n#*:}" square "%${n%%:*}" square "%$((${n%%:*} + 7))" fade 0 "${n#*:}" 0.06 vol 0.35 && cp "$work/cur.wav" "$work/f${#files[@]}.wav"
  files+=("$work/f${#files[@]}.wav")
done
sox "${files[@]}" "${S[@]}" "$work/cur.wav"
ogg Interface/camelo_level_up reverb 30

# --- the run ----------------------------------------------------------------------------------
# Lane change: a quick airy whoosh.
syn 0.22 pinknoise bandpass 2200 1.5q fade q 0.06 0.22 0.14 vol 0.8
ogg Mudar_Faixa
# Coins: bright two-note blips, three in turn.
for i in 1 2 3; do
  a=$((2 + i)) b=$((9 + i))
  syn 0.05 square "%$((a + 12))" vol 0.4 && cp "$work/cur.wav" "$work/a.wav"
  syn 0.16 square "%$((b + 12))" fade 0 0.16 0.14 vol 0.4 && sox "$work/a.wav" "$work/cur.wav" "${S[@]}" "$work/b.wav" && cp "$work/b.wav" "$work/cur.wav"
  ogg "Itens/moeda_$i"
done
# Emerald: a glassy rising chime.
files=()
for n in 15 19 22 27; do
  syn 0.07 sine "%$((n + 12))" sine "%$((n + 24))" fade 0 0.07 0.03 && cp "$work/cur.wav" "$work/e$n.wav"
  files+=("$work/e$n.wav")
done
sox "${files[@]}" "${S[@]}" "$work/cur.wav" pad 0 0.5
ogg Itens/esmeralda reverb 60
# Ride box: a pop and a rising sparkle.
syn 0.35 square 300-1500 fade 0 0.35 0.2 vol 0.35
ogg Itens/caixa_surpresa reverb 30
# Magnet: a wobbling hum that rises.
syn 0.7 sine 250-700 tremolo 12 70 fade 0 0.7 0.2 && cp "$work/cur.wav" "$work/a.wav"
syn 0.7 square 125-350 fade 0 0.7 0.2 vol 0.15 lowpass 1500 && mixdown "$work/a.wav" "$work/cur.wav"
ogg Itens/ima
# Latifa saved: her bubble pops, then a happy three-note fanfare.
syn 0.06 pinknoise highpass 1800 fade 0 0.06 0.05 vol 0.9 && cp "$work/cur.wav" "$work/p.wav"
files=("$work/p.wav")
for n in 12 16 19 24; do
  syn 0.11 triangle "%$((n + 12))" sine "%$((n + 24))" fade 0 0.11 0.04 vol 0.7 && cp "$work/cur.wav" "$work/l$n.wav"
  files+=("$work/l$n.wav")
done
sox "${files[@]}" "${S[@]}" "$work/cur.wav" pad 0 0.35
ogg Itens/latifa reverb 40
# Jump: a springy upward sweep.
syn 0.22 sine 260-880 fade 0 0.22 0.08 && cp "$work/cur.wav" "$work/a.wav"
syn 0.22 pinknoise bandpass 3000 2q fade q 0.03 0.22 0.15 vol 0.3 && mixdown "$work/a.wav" "$work/cur.wav"
ogg Jogador/pulo
# Footsteps on sand: short soft thumps.
for i in 1 2 3; do
  syn 0.07 brownnoise lowpass $((500 + 150 * i)) fade 0 0.07 0.06 vol 0.9
  ogg "Jogador/passo_$i"
done
# Revive: a magical rising arpeggio over a swell.
files=()
for n in 3 7 10 15 19 22; do
  syn 0.08 sine "%$n" sine "%$((n + 12))" fade 0 0.08 0.03 && cp "$work/cur.wav" "$work/v$n.wav"
  files+=("$work/v$n.wav")
done
sox "${files[@]}" "${S[@]}" "$work/a.wav" pad 0 0.4
syn 0.88 pinknoise bandpass 2500 1q fade q 0.4 0.88 0.4 vol 0.25 && mixdown "$work/a.wav" "$work/cur.wav"
ogg Jogador/reviver reverb 50
# Hit: a heavy thud with a crunch, unmistakable.
syn 0.5 sine 110-35 fade 0 0.5 0.4 && cp "$work/cur.wav" "$work/a.wav"
syn 0.5 brownnoise fade 0 0.5 0.45 vol 0.8 && cp "$work/cur.wav" "$work/b.wav"
syn 0.5 noise lowpass 3000 fade 0 0.5 0.48 vol 0.5 && mixdown "$work/a.wav" "$work/b.wav" "$work/cur.wav"
ogg Obstaculos/batida overdrive 10
# Obstacle breaking: a crack, then debris.
syn 0.08 noise highpass 800 fade 0 0.08 0.07 && cp "$work/cur.wav" "$work/a.wav"
syn 0.6 noise bandpass 1200 0.7q tremolo 23 90 fade 0 0.6 0.55 vol 0.6 && sox "$work/a.wav" "$work/cur.wav" "${S[@]}" "$work/b.wav"
syn 0.68 sine 90-40 fade 0 0.68 0.6 vol 0.6 && mixdown "$work/b.wav" "$work/cur.wav"
ogg Obstaculos/quebrar

# --- the fans ---------------------------------------------------------------------------------
# The crowd's roar, stationary so that it loops without a seam.
syn 4 pinknoise bandpass 700 0.8q tremolo 0.7 25 && cp "$work/cur.wav" "$work/a.wav"
syn 4 brownnoise tremolo 1.3 30 vol 0.5 && mixdown "$work/a.wav" "$work/cur.wav"
ogg Fanaticos/torcida_loop
# Cheers: a swelling roar with whistles.
for i in 1 2; do
  syn 1.6 pinknoise bandpass $((800 + 200 * i)) 0.9q fade q 0.3 1.6 0.7 && cp "$work/cur.wav" "$work/a.wav"
  syn 1.6 sine $((2000 + 300 * i))-$((2600 + 300 * i)) sine $((1500 + 200 * i)) tremolo 7 60 fade 0.2 0.9 0.3 vol 0.12 pad 0.3 0.4 trim 0 1.6 && mixdown "$work/a.wav" "$work/cur.wav"
  ogg "Fanaticos/inicio_$i"
done
for i in 1 2; do
  syn 1.2 pinknoise bandpass $((600 + 150 * i)) 0.7q fade q 0.5 1.2 0.3 tremolo 4 40
  ogg "Fanaticos/alcancando_$i"
done
syn 2.2 pinknoise bandpass 900 0.8q fade q 0.2 2.2 1.2 && cp "$work/cur.wav" "$work/a.wav"
syn 2.2 sine 1800-2400 tremolo 9 60 fade 0 0.8 0.3 vol 0.12 pad 0 1.4 trim 0 2.2 && mixdown "$work/a.wav" "$work/cur.wav"
ogg Fanaticos/fim_1

# --- the rides --------------------------------------------------------------------------------
syn 0.3 pinknoise bandpass 900 1q fade q 0.05 0.3 0.2 vol 0.8 && cp "$work/cur.wav" "$work/a.wav"
syn 0.3 sine 180-120 tremolo 18 60 fade 0 0.3 0.2 vol 0.5 && mixdown "$work/a.wav" "$work/cur.wav"
ogg Transportes/AE008_camelo_mudando_faixa
syn 0.35 sine 150-500 tremolo 14 50 fade 0 0.35 0.1
ogg Transportes/AE009_camelo_pulando
for i in 1 2; do
  syn 0.09 brownnoise lowpass $((350 + 100 * i)) fade 0 0.09 0.08
  ogg "Transportes/camelo_passo_$i"
done
syn 0.3 brownnoise highpass 200 fade q 0.03 0.3 0.22 && cp "$work/cur.wav" "$work/a.wav"
syn 0.3 sawtooth 90-160 fade 0 0.3 0.2 vol 0.3 lowpass 1200 && mixdown "$work/a.wav" "$work/cur.wav"
ogg Transportes/AE004_quibe_mudando_faixa
syn 2 brownnoise tremolo 25 35 && cp "$work/cur.wav" "$work/a.wav"
syn 2 sawtooth 70 vol 0.25 lowpass 600 && mixdown "$work/a.wav" "$work/cur.wav"
ogg Transportes/quibe_motor
syn 0.28 pinknoise highpass 2500 fade q 0.08 0.28 0.18 vol 0.6 && cp "$work/cur.wav" "$work/a.wav"
syn 0.28 sine 1200-1800 fade 0 0.28 0.2 vol 0.15 && mixdown "$work/a.wav" "$work/cur.wav"
ogg Transportes/AE010_nuvem_mudando_faixa
syn 0.4 sine 600-1600 sine 900-2400 fade 0 0.4 0.2 vol 0.5
ogg Transportes/AE011_nuvem_pulando reverb 40
syn 3 pinknoise highpass 1500 lowpass 5000 tremolo 0.5 40 vol 0.5
ogg Transportes/nuvem_brilho
syn 0.22 square 1800-600 fade 0 0.22 0.15 vol 0.3 lowpass 5000
ogg Transportes/AE006_hoverboard_mudando_faixa
syn 0.35 sawtooth 200-900 fade 0 0.35 0.15 vol 0.35 lowpass 3000
ogg Transportes/AE007_hoverboard_pulando
syn 2 sawtooth 110 sawtooth 111 vol 0.2 lowpass 800 tremolo 6 20
ogg Transportes/hoverboard_zumbido
syn 0.3 pinknoise lowpass 1400 tremolo 30 70 fade q 0.05 0.3 0.2
ogg Transportes/AE012_tapete_mudando_faixa
syn 0.45 sine 400-1200 tremolo 6 40 fade 0 0.45 0.2 vol 0.6
ogg Transportes/AE013_tapete_pulando reverb 50
syn 3 pinknoise bandpass 600 0.6q tremolo 0.4 50 vol 0.7
ogg Transportes/tapete_vento
# A lost ride bursting: a deep boom, a roar of debris and a crackle fading out.
syn 1.1 sine 80-28 fade 0 1.1 0.9 && cp "$work/cur.wav" "$work/a.wav"
syn 1.1 brownnoise lowpass 900 fade 0 1.1 1.0 && cp "$work/cur.wav" "$work/b.wav"
syn 1.1 noise highpass 1500 tremolo 31 80 fade 0 1.1 1.0 vol 0.3 && mixdown "$work/a.wav" "$work/b.wav" "$work/cur.wav"
ogg Transportes/explosao overdrive 6 reverb 30

# --- Zandorinho's voice -----------------------------------------------------------------------
# say <resource path> <text>: a cheerful cartoon boy, the same chain for every line. espeak-ng
# speaks high and quick; sox raises the pitch with the formants by a fourth (a smaller, younger
# throat: about 230 Hz, a boy's range, without the chipmunk of a whole fifth), thins the boom,
# lifts the presence band and adds a light double for a springy tone.
VOICE=(-v pt-br+Andy -p 95 -s 168 -a 170)
VOICE_FX=(gain -4 pitch 500 bass -4 treble 4 equalizer 2600 1.2q 4 chorus 0.6 0.9 40 0.35 0.25 2 -t highpass 150)
say() {
  local path="$1" text="$2"
  espeak-ng "${VOICE[@]}" -w "$work/say.wav" "$text"
  sox "$work/say.wav" "${S[@]}" "$work/cur.wav" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
  ogg "$path" "${VOICE_FX[@]}"
}
say Falas/pisou_obstaculo_1 "Opa, pisei em cima!"
say Falas/pisou_obstaculo_2 "Ih, que degrau!"
say Falas/fim_de_jogo_1 "Ah, não! Me pegaram!"
say Falas/fim_de_jogo_2 "Fica pra próxima, galera!"
say Falas/morrendo_1 "Aaai!"
say Falas/morrendo_2 "Ui, essa doeu!"
say Falas/bater_1 "Xi, perdi a carona!"
say Falas/bater_2 "Eita! Lá se foi!"
say Falas/esmeraldas_1 "Uma esmeralda!"
say Falas/esmeraldas_2 "Que brilho!"
say Falas/pular_1 "Upa!"
say Falas/pular_2 "Hop!"
say Falas/pular_3 "Iupi!"
say Falas/pegando_moedas_1 "Vem, moedinha!"
say Falas/pegando_moedas_2 "Chove dinheiro!"
say Falas/reviver_1 "Voltei, minha gente!"
say Falas/reviver_2 "Ainda não acabou!"
say Falas/colisao_horizontal_1 "Opa, quase!"
say Falas/colisao_horizontal_2 "Ei, cuidado aí!"
say Falas/inicio_partida_1 "Bora correr!"
say Falas/inicio_partida_2 "Lá vou eu!"
say Falas/chegou_deserto_1 "Cheguei no deserto, que calor!"
say Falas/chegou_deserto_2 "Areia pra todo lado!"
say Falas/chegou_caverna_1 "Uma caverna! Que escuro!"
say Falas/chegou_caverna_2 "Eco! Eco!"
say Falas/salvou_latifa_1 "Te salvei, Latifa!"
say Falas/salvou_latifa_2 "Pode deixar, eu te ajudo!"
# The call each ride makes when mounted.
say Falas/Transportes/camelo "Vamos de camelo!"
say Falas/Transportes/quibe "Quibe tunado, acelera!"
say Falas/Transportes/nuvem "Nas nuvens!"
say Falas/Transportes/hoverboard "Partiu, hoverboard!"
say Falas/Transportes/tapete "Tapete voador, voa!"

# --- music --------------------------------------------------------------------------------------
# The menu, run and score-screen tracks come from their scores (tools/music/partituras).
"$here/../music/render.sh" "$out"

count=$(find "$out" -name '*.ogg' | wc -l)
size=$(du -sh "$out" | cut -f1)
echo "generate.sh: $count sounds in $out ($size)"
