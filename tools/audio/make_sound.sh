#!/usr/bin/env bash
# Makes one sound clip of Sugar Tide: effects synthesised by sox, words spoken by
# Festival, laughs and cries by vocalise.py, music and stings written as MIDI by
# compose.py and played by FluidSynth with the General MIDI sound font.
#
#   make_sound.sh CLIP OUTPUT.ogg
#
# CLIP is the clip's slot name (cookieCrush, star3, fun_vocal_2, play_theme, ...).
# Tools are taken from $SOX, $TEXT2WAVE, $FLUIDSYNTH, $SOUNDFONT, $PYTHON and
# $LOUDNESS (the build's sugartide-loudness) when set. Every clip ends with the same
# finish: mono 44.1 kHz, soft fade in and out, its level set by measured loudness
# (LUFS) under a peak ceiling, Vorbis. The music is stereo.
set -euo pipefail

if (($# != 2)); then
  echo "usage: make_sound.sh CLIP OUTPUT.ogg" >&2
  exit 2
fi
clip=$1
out=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SOX=${SOX:-sox}
TEXT2WAVE=${TEXT2WAVE:-text2wave}
FLUIDSYNTH=${FLUIDSYNTH:-fluidsynth}
SOUNDFONT=${SOUNDFONT:-/usr/share/sounds/sf2/FluidR3_GM.sf2}
PYTHON=${PYTHON:-python3}
LOUDNESS=${LOUDNESS:-sugartide-loudness}

tmp=$(mktemp -d "${TMPDIR:-/tmp}/sugartide-sound.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

RATE=44100
# Highest peak before encoding: Vorbis overshoots by a few tenths of a dB, so this
# keeps the decoded clip under -1 dBFS.
PEAK=-1.6
# Loudness each family is set to, in LUFS (integrated, EBU R128). A clip whose peak
# would pass PEAK at that loudness (a short click) stays quieter.
LUFS_EFFECT=-18
LUFS_VOICE=-17
LUFS_MUSIC=-16
# Intermediate files are float, so nothing is rounded between steps. Sox still clips at
# full scale inside its effects, hence the gain -N after noise and the scaled mixes.
OF=(-e floating-point -b 32)

# --- building blocks -------------------------------------------------------

# hz NOTE [MULTIPLIER]: frequency of a note name such as C5, F#4 or Bb3.
hz() {
  awk -v n="$1" -v m="${2:-1}" 'BEGIN {
    s["C"] = 0; s["D"] = 2; s["E"] = 4; s["F"] = 5; s["G"] = 7; s["A"] = 9; s["B"] = 11
    l = substr(n, 1, 1); rest = substr(n, 2); acc = 0
    if (substr(rest, 1, 1) == "#") { acc = 1; rest = substr(rest, 2) }
    else if (substr(rest, 1, 1) == "b") { acc = -1; rest = substr(rest, 2) }
    if (!(l in s) || rest !~ /^-?[0-9]+$/) { print "make_sound.sh: not a note name: \047" n "\047" > "/dev/stderr"; exit 1 }
    midi = 12 * (rest + 1) + s[l] + acc
    printf "%.3f", 440 * exp(log(2) * (midi - 69) / 12) * m
  }'
}

# syn OUT CHANNELS EFFECTS...: synthesise from silence.
syn() {
  local o=$1 ch=$2
  shift 2
  "$SOX" -R -r "$RATE" -c "$ch" -n "${OF[@]}" "$o" "$@"
}

# fx IN OUT EFFECTS...
fx() {
  local i=$1 o=$2
  shift 2
  "$SOX" -V1 -R "$i" "${OF[@]}" "$o" "$@"
}

# mix OUT FILE VOLUME DELAY [FILE VOLUME DELAY]...: layers, each started DELAY seconds in.
# The volumes are scaled to add up to one so the sum cannot clip; finish sets the level.
# MIX_SCALE=0 keeps them as given (parts that must keep their balance).
MIX_SCALE=1
mix() {
  local o=$1
  shift
  local args=() k=1
  if ((MIX_SCALE)); then
    local vols=() i
    for ((i = 2; i <= $#; i += 3)); do vols+=("${!i}"); done
    k=$(printf '%s\n' "${vols[@]}" | awk '{ s += $1 } END { printf "%.6f", 1 / s }')
  fi
  while (($#)); do
    local v
    v=$(awk -v v="$2" -v k="$k" 'BEGIN { printf "%.6f", v * k }')
    if [[ $3 == 0 ]]; then
      args+=(-v "$v" "$1")
    else
      args+=(-v "$v" "|'$SOX' -R '$1' -p pad $3")
    fi
    shift 3
  done
  if ((${#args[@]} == 3)); then
    "$SOX" -R "${args[@]}" "${OF[@]}" "$o"
  else
    "$SOX" -R -m "${args[@]}" "${OF[@]}" "$o"
  fi
}

# cat_files OUT FILES...: one after the other.
cat_files() {
  local o=$1
  shift
  "$SOX" -R "$@" "${OF[@]}" "$o"
}

# bell OUT NOTE DUR [BRIGHT]: struck bell/marimba tone. A body of fundamental and
# octave that falls 50 dB over DUR, and a short high partial for the strike.
bell() {
  local o=$1 n=$2 d=$3 bright=${4:-0.25}
  local f f2 f4 d2
  f=$(hz "$n")
  f2=$(hz "$n" 2)
  f4=$(hz "$n" 4)
  d2=$(awk -v d="$d" 'BEGIN { print 2 * d }')
  syn "$o.body.wav" 2 synth "$d2" sine "$f" sine "$f2" remix 1v0.8,2v0.2 \
    fade h 0.004 fade l 0 -0 "$d2" trim 0 "$d" fade t 0 -0 0.015
  syn "$o.ping.wav" 1 synth 0.12 sine "$f4" fade h 0.002 fade l 0 -0 0.12
  mix "$o" "$o.body.wav" 1 0 "$o.ping.wav" "$bright" 0
}

# pluck OUT NOTE DUR: plucked string, soft start.
pluck() {
  syn "$1" 1 synth "$3" pluck "$(hz "$2")" 0 0 30 60 90 fade h 0.003 fade l 0 -0 "$3"
}

# Decays: sox's logarithmic fade falls 100 dB over its length, far too steep to hear as
# a ring-out. So a sound is made DUR+DEC long, faded over 2*DEC and cut at DUR: it falls
# 50 dB over the last DEC seconds (less when DEC is longer than DUR) and then a short
# linear fade takes it to silence.

# noise OUT DUR COLOUR ATTACK DECAY FILTERS...: an enveloped burst of noise.
noise() {
  local o=$1 d=$2 colour=$3 a=$4 dec=$5
  shift 5
  local len dec2
  len=$(awk -v d="$d" -v e="$dec" 'BEGIN { print d + e }')
  dec2=$(awk -v e="$dec" -v l="$len" 'BEGIN { print (2 * e < l) ? 2 * e : l }')
  syn "$o" 1 synth "$len" "$colour" gain -8 "$@" fade h "$a" fade l 0 -0 "$dec2" \
    trim 0 "$d" fade t 0 -0 0.008
}

# sweep OUT DUR WAVE FROM TO DECAY: a tone gliding from FROM to TO Hz over DUR.
sweep() {
  local o=$1 d=$2 wave=$3 from=$4 to=$5 dec=$6
  local len dec2 end
  len=$(awk -v d="$d" -v e="$dec" 'BEGIN { print d + e }')
  dec2=$(awk -v e="$dec" -v l="$len" 'BEGIN { print (2 * e < l) ? 2 * e : l }')
  # The glide runs on past DUR at the same rate (in semitones a second) until LEN.
  end=$(awk -v f="$from" -v t="$to" -v d="$d" -v l="$len" 'BEGIN { printf "%.2f", f * exp(log(t / f) * l / d) }')
  syn "$o" 1 synth "$len" "$wave" "$from/$end" gain -3 fade h 0.004 fade l 0 -0 "$dec2" \
    trim 0 "$d" fade t 0 -0 0.008
}

# voice OUT TEXT [SPEED]: Festival's US English HTS voice, sped up by SPEED (which
# raises the pitch and brightens the vowels the same amount, with no pitch-shift
# artefacts) for a cheerful game voice, trimmed tight, with presence and a small room.
voice() {
  local o=$1 text=$2 speed=${3:-1.12}
  printf '%s\n' "$text" | "$TEXT2WAVE" -eval "(voice_cmu_us_slt_arctic_hts)" -o "$tmp/festival.wav"
  "$SOX" -R "$tmp/festival.wav" "${OF[@]}" "$o" speed "$speed" rate -v "$RATE" \
    silence 1 0.005 0.5% reverse silence 1 0.005 0.5% fade h 0.03 reverse fade h 0.004 \
    highpass 120 equalizer 280 1q -2 equalizer 3400 1.4q 3.5 equalizer 9000 1q 2 \
    compand 0.004,0.1 6:-50,-50,-30,-20,-10,-8,0,-5 -3 \
    pad 0.01 0.2 reverb 18 40 30 100 0 -6
}

# nonverbal OUT SOUND: a laugh, giggle or whimper from the formant synthesiser, in a
# small room like the voices.
nonverbal() {
  "$PYTHON" "$here/vocalise.py" "$2" "$tmp/vocalise.wav"
  "$SOX" -R "$tmp/vocalise.wav" "${OF[@]}" "$1" gain -6 highpass 110 equalizer 3200 1.4q 3 \
    pad 0 0.2 reverb 18 40 30 100 0 -6
}

# loudness FILE: integrated loudness in LUFS.
loudness() {
  local ch
  ch=$("$SOX" --i -c "$1")
  "$SOX" -R "$1" -t f32 -r 48000 -c "$ch" - | "$LOUDNESS" "$ch"
}

# level_gain FILE TARGET: the gain (dB) that brings FILE to TARGET LUFS, or to a peak of
# PEAK dBFS if that is less.
level_gain() {
  local lufs pk
  lufs=$(loudness "$1")
  pk=$("$SOX" "$1" -n stats 2>&1 | awk '/^Pk lev dB/ { print $4 }')
  awk -v l="$lufs" -v t="$2" -v pk="$pk" -v p="$PEAK" \
    'BEGIN { a = t - l; b = p - pk; printf "%.2f", (a < b) ? a : b }'
}

# finish IN [EFFECTS...]: trims the silent tail, fades, sets the level and writes the clip.
# TARGET (LUFS) is the family's loudness, LUFS_EFFECT unless set.
# TAIL (seconds of silence kept after the sound) lets a very short clip keep its length.
TAIL=0
TARGET=$LUFS_EFFECT
finish() {
  local i=$1
  shift
  mkdir -p "$(dirname "$out")"
  "$SOX" -R "$i" -c 1 -r "$RATE" "${OF[@]}" "$tmp/finish.wav" gain -6 "$@" highpass 35 \
    norm -1 reverse silence 1 0.002 -60d reverse
  "$SOX" -R "$tmp/finish.wav" "${OF[@]}" "$tmp/faded.wav" fade h 0.002 -0 0.02
  local g
  g=$(level_gain "$tmp/faded.wav" "$TARGET")
  "$SOX" -R "$tmp/faded.wav" -C 6 "$tmp/final.ogg" gain "$g" pad 0 "$TAIL"
  mv -f "$tmp/final.ogg" "$out"
}

# --- music -----------------------------------------------------------------------

# render PIECE OUT.wav [REPEAT]: compose.py's MIDI played by FluidSynth (reverb and
# chorus on), stereo float at 44.1 kHz.
render() {
  local piece=$1 o=$2
  shift 2
  "$PYTHON" "$here/compose.py" "$piece" "$tmp/$piece.mid" "$@"
  "$FLUIDSYNTH" -n -i -q -R 1 -C 1 -g 0.5 -r "$RATE" -T wav -O float -F "$o" "$SOUNDFONT" "$tmp/$piece.mid" \
    >"$tmp/fluidsynth.log" 2>&1 || {
    cat "$tmp/fluidsynth.log" >&2
    echo "make_sound.sh: FluidSynth could not play $piece" >&2
    exit 1
  }
}

# theme PIECE SECONDS: a seamless music loop SECONDS long. The piece is played twice
# (and a little more) and the second pass is kept: its start already carries the
# reverb and the ringing notes of the pass before, as it will when the game loops it.
# Its first half second is cross-faded from the start of the third pass, so its very
# first sample follows its last one exactly.
theme() {
  local piece=$1 seconds=$2
  local len=$((seconds * RATE)) x=$((RATE / 2))
  render "$piece" "$tmp/passes.wav" --repeat 2
  fx "$tmp/passes.wav" "$tmp/body.wav" trim "$((len + x))s" "$((len - x))s"
  fx "$tmp/passes.wav" "$tmp/in.wav" trim "${len}s" "${x}s" fade t "${x}s"
  fx "$tmp/passes.wav" "$tmp/out.wav" trim "$((2 * len))s" "${x}s" fade t 0 "${x}s" "${x}s"
  "$SOX" -R -m "$tmp/in.wav" "$tmp/out.wav" "${OF[@]}" "$tmp/head.wav"
  cat_files "$tmp/loop.wav" "$tmp/head.wav" "$tmp/body.wav"
  local n
  n=$("$SOX" --i -s "$tmp/loop.wav")
  if ((n != len)); then
    echo "make_sound.sh: $piece loop is $n samples, not $len" >&2
    exit 1
  fi
  mkdir -p "$(dirname "$out")"
  fx "$tmp/loop.wav" "$tmp/hp.wav" highpass 30
  local g
  g=$(level_gain "$tmp/hp.wav" "$LUFS_MUSIC")
  "$SOX" -R "$tmp/hp.wav" -C 5 "$tmp/final.ogg" gain "$g"
  mv -f "$tmp/final.ogg" "$out"
}

# sting PIECE SECONDS: a short jingle from its MIDI, its ring-out faded by SECONDS,
# finished like every clip.
sting() {
  render "$1" "$tmp/sting.wav"
  fx "$tmp/sting.wav" "$tmp/sting_cut.wav" trim 0 "$2" fade t 0 -0 0.7
  TARGET=$LUFS_VOICE finish "$tmp/sting_cut.wav"
}

# --- the clips -----------------------------------------------------------------

t=$tmp
case $clip in
  # Pieces on the board.
  swap)
    sweep "$t/a.wav" 0.17 sine 520 1040 0.17
    noise "$t/b.wav" 0.17 pinknoise 0.06 0.11 bandpass 2200 1.2o
    mix "$t/m.wav" "$t/a.wav" 0.6 0 "$t/b.wav" 0.5 0
    finish "$t/m.wav"
    ;;
  swapBack)
    sweep "$t/a.wav" 0.12 triangle 900 560 0.3
    sweep "$t/b.wav" 0.14 triangle 560 760 0.14
    noise "$t/n.wav" 0.2 pinknoise 0.05 0.14 bandpass 1600 1.2o
    mix "$t/m.wav" "$t/a.wav" 0.6 0 "$t/b.wav" 0.5 0.11 "$t/n.wav" 0.35 0
    finish "$t/m.wav"
    ;;
  cookieCrush)
    noise "$t/n.wav" 0.14 whitenoise 0.001 0.12 bandpass 3200 1o
    sweep "$t/p.wav" 0.09 sine 320 120 0.09
    bell "$t/b.wav" E6 0.22 0.3
    mix "$t/m.wav" "$t/n.wav" 0.55 0 "$t/p.wav" 0.6 0 "$t/b.wav" 0.35 0.01
    finish "$t/m.wav"
    ;;
  drop)
    sweep "$t/a.wav" 0.11 sine 340 210 0.1
    noise "$t/n.wav" 0.03 whitenoise 0.001 0.025 lowpass 2500
    mix "$t/m.wav" "$t/a.wav" 1 0 "$t/n.wav" 0.25 0
    TAIL=0.01 finish "$t/m.wav"
    ;;
  bomb)
    sweep "$t/s.wav" 0.26 triangle 180 720 0.6
    bell "$t/c1.wav" C5 0.4
    bell "$t/c2.wav" E5 0.38
    bell "$t/c3.wav" G5 0.36
    mix "$t/m.wav" "$t/s.wav" 0.5 0 "$t/c1.wav" 0.5 0.18 "$t/c2.wav" 0.45 0.2 "$t/c3.wav" 0.45 0.22
    finish "$t/m.wav" pad 0 0.08 reverb 25 50 40
    ;;
  bombExplode)
    noise "$t/n.wav" 0.7 brownnoise 0.003 0.7 lowpass 900
    sweep "$t/s.wav" 0.45 sine 120 38 0.45
    noise "$t/c.wav" 0.14 whitenoise 0.001 0.14 highpass 2500
    mix "$t/m.wav" "$t/n.wav" 0.9 0 "$t/s.wav" 0.9 0 "$t/c.wav" 0.3 0
    finish "$t/m.wav" reverb 30 60 50
    ;;
  colRowBreaker)
    bell "$t/a.wav" G5 0.26 0.35
    bell "$t/b.wav" C6 0.34 0.35
    sweep "$t/s.wav" 0.3 sine 1500 3000 0.3
    mix "$t/m.wav" "$t/a.wav" 0.6 0 "$t/b.wav" 0.6 0.09 "$t/s.wav" 0.12 0.05
    finish "$t/m.wav" pad 0 0.05 reverb 20 50 30
    ;;
  colRowBreakerExplode)
    sweep "$t/a.wav" 0.36 triangle 1500 180 0.36
    sweep "$t/b.wav" 0.36 sine 3000 360 0.3
    noise "$t/n.wav" 0.4 pinknoise 0.01 0.4 bandpass 1400 1o
    mix "$t/m.wav" "$t/a.wav" 0.5 0 "$t/b.wav" 0.2 0 "$t/n.wav" 0.5 0
    finish "$t/m.wav" pad 0 0.05 flanger 0 2 0 71 0.5 sine 25
    ;;
  rainbow)
    parts=()
    d=0
    for n in C6 E6 G6 C7 E7; do
      bell "$t/$n.wav" "$n" 0.4 0.3
      parts+=("$t/$n.wav" 0.5 "$d")
      d=$(awk -v d="$d" 'BEGIN { print d + 0.06 }')
    done
    noise "$t/sh.wav" 0.5 whitenoise 0.15 0.35 highpass 7000
    mix "$t/m.wav" "${parts[@]}" "$t/sh.wav" 0.12 0
    finish "$t/m.wav" pad 0 0.1 reverb 40 50 50
    ;;
  rainbowExplode)
    syn "$t/s.wav" 1 synth 0.5 sine 300/2400 fade h 0.03 fade t 0 -0 0.15 tremolo 18 40
    bell "$t/c1.wav" C5 0.55
    bell "$t/c2.wav" E5 0.55
    bell "$t/c3.wav" G5 0.55
    bell "$t/c4.wav" C6 0.5 0.4
    noise "$t/n.wav" 0.5 pinknoise 0.1 0.4 bandpass 3000 1o
    mix "$t/m.wav" "$t/s.wav" 0.35 0 "$t/n.wav" 0.3 0 "$t/c1.wav" 0.4 0.2 "$t/c2.wav" 0.4 0.2 \
      "$t/c3.wav" 0.4 0.2 "$t/c4.wav" 0.4 0.22
    finish "$t/m.wav" reverb 45 50 60
    ;;
  waffleExplode)
    parts=()
    for d in 0 0.035 0.08; do
      noise "$t/w$d.wav" 0.07 whitenoise 0.001 0.06 bandpass 2600 0.9o
      parts+=("$t/w$d.wav" 0.6 "$d")
    done
    sweep "$t/p.wav" 0.08 sine 260 120 0.08
    mix "$t/m.wav" "${parts[@]}" "$t/p.wav" 0.5 0
    finish "$t/m.wav" pad 0 0.04
    ;;
  cageExplode)
    syn "$t/a.wav" 4 synth 0.36 sine 620 sine 1672 sine 2871 sine 4105 \
      remix 1v0.5,2v0.3,3v0.22,4v0.12 fade h 0.001 fade l 0 -0 0.36
    syn "$t/b.wav" 3 synth 0.22 sine 830 sine 2210 sine 3590 \
      remix 1v0.45,2v0.3,3v0.18 fade h 0.001 fade l 0 -0 0.22
    noise "$t/n.wav" 0.05 whitenoise 0.001 0.05 highpass 2000
    mix "$t/m.wav" "$t/a.wav" 0.8 0 "$t/b.wav" 0.5 0.09 "$t/n.wav" 0.3 0 "$t/n.wav" 0.2 0.09
    finish "$t/m.wav" pad 0 0.05 reverb 15 60 25
    ;;
  gingerbreadExplode)
    parts=()
    for d in 0 0.05 0.11; do
      noise "$t/g$d.wav" 0.1 brownnoise 0.001 0.09 bandpass 1100 1o
      parts+=("$t/g$d.wav" 0.7 "$d")
    done
    sweep "$t/p.wav" 0.16 sine 160 70 0.16
    mix "$t/m.wav" "${parts[@]}" "$t/p.wav" 0.7 0
    finish "$t/m.wav" pad 0 0.05
    ;;
  gingerbread)
    # A wobbly rising bloop and two wooden knocks: the piece turns to biscuit.
    sweep "$t/a.wav" 0.3 triangle 250 500 0.2
    fx "$t/a.wav" "$t/aw.wav" tremolo 14 35
    sweep "$t/w.wav" 0.06 sine 900 620 0.05
    mix "$t/m.wav" "$t/aw.wav" 0.6 0 "$t/w.wav" 0.4 0 "$t/w.wav" 0.3 0.22
    finish "$t/m.wav" pad 0 0.05
    ;;
  marshmallowExplode)
    noise "$t/n.wav" 0.34 pinknoise 0.02 0.3 lowpass 1300
    sweep "$t/s.wav" 0.2 sine 420 240 0.2
    mix "$t/m.wav" "$t/n.wav" 0.8 0 "$t/s.wav" 0.4 0.005
    finish "$t/m.wav"
    ;;
  chocolateExplode)
    noise "$t/n.wav" 0.3 brownnoise 0.004 0.28 lowpass 700
    syn "$t/s.wav" 1 synth 0.22 sine 210/85 fade h 0.004 fade l 0 -0 0.22 tremolo 30 50
    mix "$t/m.wav" "$t/n.wav" 0.8 0 "$t/s.wav" 0.6 0
    finish "$t/m.wav" pad 0 0.04
    ;;
  rockCandyExplode)
    parts=()
    d=0
    for f in 2890 3710 4480 5320 3330; do
      syn "$t/r$f.wav" 1 synth 0.2 sine "$f" fade h 0.001 fade l 0 -0 0.2
      parts+=("$t/r$f.wav" 0.35 "$d")
      d=$(awk -v d="$d" 'BEGIN { print d + 0.028 }')
    done
    noise "$t/n.wav" 0.16 whitenoise 0.001 0.16 highpass 3800
    sweep "$t/p.wav" 0.06 sine 400 200 0.06
    mix "$t/m.wav" "${parts[@]}" "$t/n.wav" 0.5 0 "$t/p.wav" 0.4 0
    finish "$t/m.wav" pad 0 0.05 reverb 25 30 30
    ;;
  collectibleExplode)
    bell "$t/a.wav" G5 0.25
    bell "$t/b.wav" C6 0.45
    bell "$t/c.wav" E6 0.45
    mix "$t/m.wav" "$t/a.wav" 0.5 0 "$t/b.wav" 0.5 0.1 "$t/c.wav" 0.45 0.1
    finish "$t/m.wav" pad 0 0.05 reverb 35 50 40
    ;;
  collectTarget)
    bell "$t/a.wav" E6 0.25 0.35
    bell "$t/b.wav" B6 0.22 0.3
    mix "$t/m.wav" "$t/a.wav" 0.6 0 "$t/b.wav" 0.4 0.04
    finish "$t/m.wav" pad 0 0.04 reverb 15 50 20
    ;;

  # Coins.
  coinPay)
    bell "$t/a.wav" E6 0.13 0.45
    bell "$t/b.wav" B5 0.13 0.45
    bell "$t/c.wav" G5 0.28 0.45
    mix "$t/m.wav" "$t/a.wav" 0.55 0 "$t/b.wav" 0.55 0.08 "$t/c.wav" 0.55 0.16
    finish "$t/m.wav" pad 0 0.04 reverb 15 50 20
    ;;
  coinAdd)
    parts=()
    d=0
    for n in C6 E6 G6 C7; do
      bell "$t/$n.wav" "$n" 0.3 0.45
      parts+=("$t/$n.wav" 0.5 "$d")
      d=$(awk -v d="$d" 'BEGIN { print d + 0.055 }')
    done
    noise "$t/sh.wav" 0.45 whitenoise 0.05 0.4 highpass 7500
    mix "$t/m.wav" "${parts[@]}" "$t/sh.wav" 0.1 0.1
    finish "$t/m.wav" pad 0 0.05 reverb 25 50 30
    ;;

  # Stars of the win popup, each higher and brighter than the last.
  star1 | star2 | star3)
    case $clip in
      star1) notes=(C6) sparkle=0.06 ;;
      star2) notes=(E6 B6) sparkle=0.09 ;;
      star3) notes=(G6 D7 G7) sparkle=0.13 ;;
    esac
    parts=()
    d=0
    for n in "${notes[@]}"; do
      bell "$t/$n.wav" "$n" 0.45 0.35
      parts+=("$t/$n.wav" 0.5 "$d")
      d=$(awk -v d="$d" 'BEGIN { print d + 0.05 }')
    done
    noise "$t/sh.wav" 0.4 whitenoise 0.03 0.35 highpass 8000
    mix "$t/m.wav" "${parts[@]}" "$t/sh.wav" "$sparkle" 0
    finish "$t/m.wav" pad 0 0.1 reverb 40 50 50
    ;;

  # Interface.
  buttonClick)
    sweep "$t/a.wav" 0.05 sine 1150 700 0.05
    noise "$t/n.wav" 0.012 whitenoise 0.0005 0.012 bandpass 3000 1o
    mix "$t/m.wav" "$t/a.wav" 0.8 0 "$t/n.wav" 0.2 0
    TAIL=0.06 finish "$t/m.wav"
    ;;
  spinTick)
    syn "$t/a.wav" 1 synth 0.035 sine 2100 fade h 0.0005 fade l 0 -0 0.035
    noise "$t/n.wav" 0.008 whitenoise 0.0003 0.008 highpass 3000 lowpass 9000
    mix "$t/m.wav" "$t/a.wav" 0.7 0 "$t/n.wav" 0.3 0
    TAIL=0.085 finish "$t/m.wav"
    ;;
  lessMoves)
    # A soft two-tone warning; it sounds for every move below six, so it names no number.
    bell "$t/a.wav" A5 0.22 0.3
    bell "$t/b.wav" E5 0.4 0.3
    syn "$t/t.wav" 1 synth 0.6 sine 880 fade h 0.01 fade l 0 -0 0.6 tremolo 9 60
    mix "$t/m.wav" "$t/a.wav" 0.6 0 "$t/b.wav" 0.6 0.16 "$t/a.wav" 0.45 0.34 "$t/b.wav" 0.45 0.5 \
      "$t/t.wav" 0.06 0
    finish "$t/m.wav" pad 0 0.05 reverb 20 50 30
    ;;
  UIPopupTarget)
    noise "$t/w.wav" 0.3 pinknoise 0.15 0.15 bandpass 1800 1.5o
    bell "$t/a.wav" G5 0.2
    bell "$t/b.wav" C6 0.5
    mix "$t/m.wav" "$t/w.wav" 0.35 0 "$t/a.wav" 0.55 0.2 "$t/b.wav" 0.55 0.32
    finish "$t/m.wav" pad 0 0.1 reverb 35 50 40
    ;;
  UIPopupCompleted)
    parts=()
    d=0
    for n in C6 E6 G6; do
      bell "$t/$n.wav" "$n" 0.25
      parts+=("$t/$n.wav" 0.45 "$d")
      d=$(awk -v d="$d" 'BEGIN { print d + 0.09 }')
    done
    for n in C6 E6 G6 C7; do bell "$t/h$n.wav" "$n" 0.8 0.3; parts+=("$t/h$n.wav" 0.35 0.3); done
    mix "$t/m.wav" "${parts[@]}"
    finish "$t/m.wav" pad 0 0.1 reverb 40 50 50
    ;;
  UIPopupLevelSkipped)
    noise "$t/w.wav" 0.3 pinknoise 0.12 0.2 bandpass 2500 1.2o
    bell "$t/a.wav" C6 0.18
    bell "$t/b.wav" G6 0.35
    mix "$t/m.wav" "$t/w.wav" 0.4 0 "$t/a.wav" 0.5 0.12 "$t/b.wav" 0.5 0.22
    finish "$t/m.wav" pad 0 0.05 reverb 25 50 30
    ;;
  UIPopupNoMatches)
    bell "$t/a.wav" E5 0.28 0.2
    bell "$t/b.wav" C5 0.45 0.2
    noise "$t/w.wav" 0.35 pinknoise 0.15 0.2 bandpass 1200 1.2o
    mix "$t/m.wav" "$t/a.wav" 0.6 0 "$t/b.wav" 0.6 0.22 "$t/w.wav" 0.3 0.5
    finish "$t/m.wav" pad 0 0.08 reverb 25 50 30
    ;;
  # The win and lose stings are played by the orchestra, like the music.
  UIPopupWin) sting win_sting 3.4 ;;
  UIPopupLose) sting lose_sting 3.2 ;;
  UILevelComplete)
    parts=()
    d=0
    for n in C5 D5 E5 G5 A5 C6; do
      bell "$t/$n.wav" "$n" 0.22
      parts+=("$t/$n.wav" 0.45 "$d")
      d=$(awk -v d="$d" 'BEGIN { print d + 0.075 }')
    done
    for n in C6 E6 G6; do
      bell "$t/h$n.wav" "$n" 1.2 0.35
      pluck "$t/p$n.wav" "$n" 0.6
      parts+=("$t/h$n.wav" 0.35 0.5 "$t/p$n.wav" 0.2 0.5)
    done
    bell "$t/b.wav" C4 1.1 0.1
    parts+=("$t/b.wav" 0.35 0.5)
    noise "$t/sh.wav" 0.9 whitenoise 0.05 0.8 highpass 8000
    parts+=("$t/sh.wav" 0.07 0.5)
    mix "$t/m.wav" "${parts[@]}"
    finish "$t/m.wav" pad 0 0.25 reverb 45 50 60
    ;;

  # Boosters.
  singleBooster)
    sweep "$t/t.wav" 0.2 sine 170 55 0.2
    noise "$t/k.wav" 0.08 whitenoise 0.001 0.07 bandpass 1300 1o
    bell "$t/s.wav" E6 0.3 0.4
    mix "$t/m.wav" "$t/t.wav" 0.8 0 "$t/k.wav" 0.6 0 "$t/s.wav" 0.35 0.09
    finish "$t/m.wav" pad 0 0.05 reverb 20 50 30
    ;;
  rowBooster | columnBooster)
    # A rocket across the board: rising for a row, falling for a column.
    if [[ $clip == rowBooster ]]; then lo=330 hi=1320 band=1800; else lo=1320 hi=330 band=1300; fi
    sweep "$t/s.wav" 0.55 sine "$lo" "$hi" 0.3
    sweep "$t/s2.wav" 0.55 triangle "$lo" "$hi" 0.3
    noise "$t/n.wav" 0.6 pinknoise 0.1 0.4 bandpass "$band" 1o
    fx "$t/n.wav" "$t/nf.wav" phaser 0.8 0.74 3 0.4 0.5 -t
    mix "$t/m.wav" "$t/s.wav" 0.25 0 "$t/s2.wav" 0.1 0 "$t/nf.wav" 0.65 0
    finish "$t/m.wav" pad 0 0.05 reverb 20 50 30
    ;;
  rainbowBooster)
    parts=()
    d=0
    for n in C5 D5 E5 G5 A5 C6 D6 E6 G6 A6 C7; do
      bell "$t/$n.wav" "$n" 0.3 0.3
      parts+=("$t/$n.wav" 0.35 "$d")
      d=$(awk -v d="$d" 'BEGIN { print d + 0.04 }')
    done
    noise "$t/sh.wav" 0.7 whitenoise 0.2 0.4 highpass 7000
    mix "$t/m.wav" "${parts[@]}" "$t/sh.wav" 0.1 0
    finish "$t/m.wav" pad 0 0.1 reverb 45 50 50
    ;;
  ovenBooster)
    noise "$t/f.wav" 0.45 brownnoise 0.12 0.35 lowpass 700
    sweep "$t/s.wav" 0.35 sine 110 220 0.5
    bell "$t/d.wav" A6 0.4 0.5
    mix "$t/m.wav" "$t/f.wav" 0.7 0 "$t/s.wav" 0.3 0 "$t/d.wav" 0.4 0.32
    finish "$t/m.wav" pad 0 0.06 reverb 30 50 40
    ;;

  # Level end.
  firework)
    noise "$t/b.wav" 0.3 brownnoise 0.002 0.3 lowpass 1500
    sweep "$t/p.wav" 0.12 sine 500 120 0.12
    parts=("$t/b.wav" 0.8 0 "$t/p.wav" 0.5 0)
    v=0.3
    for d in 0.09 0.13 0.16 0.22 0.25 0.31 0.36 0.41 0.47 0.55; do
      noise "$t/c$d.wav" 0.012 whitenoise 0.0003 0.012 highpass 3500
      parts+=("$t/c$d.wav" "$v" "$d")
      v=$(awk -v v="$v" 'BEGIN { print v * 0.88 }')
    done
    mix "$t/m.wav" "${parts[@]}"
    finish "$t/m.wav" pad 0 0.1 reverb 40 40 60
    ;;

  # Voices: words by Festival, laughs and the cry without words.
  amazing) voice "$t/v.wav" "Amazing!" && TARGET=$LUFS_VOICE finish "$t/v.wav" ;;
  exellent) voice "$t/v.wav" "Excellent!" && TARGET=$LUFS_VOICE finish "$t/v.wav" ;;
  great) voice "$t/v.wav" "Great!" && TARGET=$LUFS_VOICE finish "$t/v.wav" ;;
  UILevelCompleteVocal) voice "$t/v.wav" "Level complete!" && TARGET=$LUFS_VOICE finish "$t/v.wav" ;;
  fun_vocal_1) voice "$t/v.wav" "Sweet!" && TARGET=$LUFS_VOICE finish "$t/v.wav" ;;
  fun_vocal_2) voice "$t/v.wav" "Yummy!" && TARGET=$LUFS_VOICE finish "$t/v.wav" ;;
  fun_vocal_3) voice "$t/v.wav" "Delicious!" && TARGET=$LUFS_VOICE finish "$t/v.wav" ;;
  fun_vocal_4) voice "$t/v.wav" "Tasty!" && TARGET=$LUFS_VOICE finish "$t/v.wav" ;;
  fun_vocal_5) voice "$t/v.wav" "Wow!" && TARGET=$LUFS_VOICE finish "$t/v.wav" ;;
  laughClip_01) nonverbal "$t/v.wav" laugh && TARGET=$LUFS_VOICE finish "$t/v.wav" ;;
  laughClip_02) nonverbal "$t/v.wav" giggle && TARGET=$LUFS_VOICE finish "$t/v.wav" ;;
  Cry_01) nonverbal "$t/v.wav" whimper && TARGET=$LUFS_VOICE finish "$t/v.wav" ;;

  # Music: the map's theme and the play scene's, each a seamless 96-second loop.
  map_theme) theme map_theme 96 ;;
  play_theme) theme play_theme 96 ;;

  *)
    echo "make_sound.sh: unknown clip '$clip'" >&2
    exit 2
    ;;
esac
