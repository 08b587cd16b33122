#!/usr/bin/env bash
# Makes one sound clip of Sugar Tide from nothing but sox and espeak-ng.
#
#   make_sound.sh CLIP OUTPUT.ogg [NOTES_FILE]
#
# CLIP is the clip's slot name (cookieCrush, star3, fun_vocal_2, music_loop, ...);
# NOTES_FILE is the note list of music_loop. Tools are taken from $SOX and
# $ESPEAK when set. Every clip ends with the same finish: mono 44.1 kHz, soft
# fade in and out, peak normalised, Vorbis. The music is stereo.
set -euo pipefail

if (($# < 2)); then
  echo "usage: make_sound.sh CLIP OUTPUT.ogg [NOTES_FILE]" >&2
  exit 2
fi
clip=$1
out=$2
notes_file=${3:-}
SOX=${SOX:-sox}
ESPEAK=${ESPEAK:-espeak-ng}

tmp=$(mktemp -d "${TMPDIR:-/tmp}/sugartide-sound.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

RATE=44100
# Peak before encoding: Vorbis overshoots by a few tenths of a dB, so this lands near -3 dBFS.
PEAK=-3.4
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
  "$SOX" -R "$i" "${OF[@]}" "$o" "$@"
}

# mix OUT FILE VOLUME DELAY [FILE VOLUME DELAY]...: layers, each started DELAY seconds in.
# The volumes are scaled to add up to one so the sum cannot clip; finish sets the level.
# MIX_SCALE=0 keeps them as given (the music, whose parts must keep their balance).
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

# voice OUT TEXT PITCH SPEED: a bright announcer voice, trimmed tight.
voice() {
  local o=$1 text=$2 p=$3 s=$4
  "$ESPEAK" -v en-us+f3 -p "$p" -s "$s" -a 170 -g 1 -w "$tmp/espeak.wav" "$text"
  "$SOX" -R "$tmp/espeak.wav" "${OF[@]}" "$o" gain -6 rate -v "$RATE" \
    silence 1 0.005 0.3% fade h 0.006 reverse silence 1 0.005 0.3% fade h 0.012 reverse \
    highpass 140 equalizer 300 1q -2 equalizer 3200 1.2q 4 \
    compand 0.005,0.12 6:-50,-50,-30,-16,-8,-7,0,-5 -4 \
    chorus 0.8 0.85 38 0.3 0.35 1.6 -t \
    pad 0.01 0.25 reverb 22 45 35 100 0 -4
}

# finish IN [EFFECTS...]: trims the silent tail, fades, sets the level and writes the clip.
# The level is a peak of PEAK dBFS, except that a long, dense sound is held down to an
# RMS of RMS_CAP so it does not sound louder than the short ones next to it.
# TAIL (seconds of silence kept after the sound) lets a very short clip keep its length.
RMS_CAP=-14
TAIL=0
finish() {
  local i=$1
  shift
  mkdir -p "$(dirname "$out")"
  "$SOX" -R "$i" -c 1 -r "$RATE" "${OF[@]}" "$tmp/finish.wav" gain -6 "$@" highpass 35 \
    norm -1 reverse silence 1 0.002 -60d reverse
  "$SOX" -R "$tmp/finish.wav" "${OF[@]}" "$tmp/faded.wav" fade h 0.002 -0 0.02
  local g
  g=$("$SOX" "$tmp/faded.wav" -n stats 2>&1 | awk -v p="$PEAK" -v c="$RMS_CAP" '
    /^Pk lev dB/ { pk = $4 } /^RMS lev dB/ { rms = $4 }
    END { a = p - pk; b = c - rms; printf "%.2f", (a < b) ? a : b }')
  "$SOX" -R "$tmp/faded.wav" -C 6 "$tmp/final.ogg" gain "$g" pad 0 "$TAIL"
  mv -f "$tmp/final.ogg" "$out"
}

# --- the music loop ----------------------------------------------------------

# Chord tones of the off-beat stabs and the arpeggio (close voicing round middle C).
chord_notes() {
  case $1 in
    C) echo "C4 E4 G4" ;;
    G) echo "B3 D4 G4" ;;
    Am) echo "C4 E4 A4" ;;
    F) echo "C4 F4 A4" ;;
    Em) echo "B3 E4 G4" ;;
    Dm) echo "D4 F4 A4" ;;
    *)
      echo "make_sound.sh: $notes_file: unknown chord '$1' (C G Am F Em Dm)" >&2
      return 1
      ;;
  esac
}

make_music() {
  if [[ -z $notes_file || ! -r $notes_file ]]; then
    echo "make_sound.sh: music_loop needs its note list (got '${notes_file}')" >&2
    exit 1
  fi
  local tempo="" chords=() lead=() bass=() arp_from=0 kick="" snare="" shaker=""
  local key rest more
  while read -r key rest; do
    case $key in
      "" | \#*) ;;
      tempo) tempo=$rest ;;
      chords) read -ra chords <<<"$rest" ;;
      lead) read -ra lead <<<"$rest" ;;
      bass) read -ra bass <<<"$rest" ;;
      lead+ | bass+)
        # A track carried on from the line before.
        read -ra more <<<"$rest"
        if [[ $key == lead+ ]]; then lead+=("${more[@]}"); else bass+=("${more[@]}"); fi
        ;;
      arp_from) arp_from=$rest ;;
      kick) kick=$rest ;;
      snare) snare=$rest ;;
      shaker) shaker=$rest ;;
      *)
        echo "make_sound.sh: $notes_file: unknown line '$key'" >&2
        exit 1
        ;;
    esac
  done < <(sed 's/#.*//' "$notes_file")
  if [[ ! $tempo =~ ^[0-9]+$ ]] || ((tempo < 40 || tempo > 240)); then
    echo "make_sound.sh: $notes_file: tempo must be 40-240 beats a minute" >&2
    exit 1
  fi
  local bars=${#chords[@]}
  if ((bars == 0)); then
    echo "make_sound.sh: $notes_file: no chords" >&2
    exit 1
  fi
  local ch
  for ch in "${chords[@]}"; do chord_notes "$ch" >/dev/null || exit 1; done
  # One step is an eighth note, a whole number of samples so every track lines up.
  local step=$((RATE * 30 / tempo))
  local steps=$((bars * 8))
  local c="$tmp/cache"
  mkdir -p "$c"

  # Render a track from NOTE[:STEPS] tokens ("r" rests, "|" marks bars); INSTRUMENT is lead or bass.
  render_track() {
    local name=$1 inst=$2
    shift 2
    local files=() total=0 tok n len f
    for tok in "$@"; do
      [[ $tok == "|" ]] && continue
      n=${tok%%:*}
      len=1
      [[ $tok == *:* ]] && len=${tok#*:}
      if [[ ! $len =~ ^[1-9][0-9]*$ ]]; then
        echo "make_sound.sh: $notes_file: bad length in '$tok' ($name)" >&2
        exit 1
      fi
      total=$((total + len))
      local ns=$((len * step))
      f="$c/${inst}_${n}_${len}.wav"
      if [[ ! -e $f ]]; then
        if [[ $n == r ]]; then
          syn "$f" 1 trim 0 "${ns}s"
        elif [[ $inst == lead ]]; then
          local fr fr2 fr4
          fr=$(hz "$n") && fr2=$(hz "$n" 2) && fr4=$(hz "$n" 4) || exit 1
          # Synthesised twice as long and cut: the note falls 50 dB over its length.
          syn "$f.b.wav" 3 synth "$((2 * ns))s" sine "$fr" triangle "$fr" sine "$fr2" \
            remix 1v0.6,2v0.25,3v0.15 fade h 0.006 fade l 0 -0 "$((2 * ns))s" \
            trim 0 "${ns}s" fade t 0 -0 0.015
          syn "$f.p.wav" 1 synth 0.1 sine "$fr4" fade h 0.002 fade l 0 -0 0.1
          mix "$f" "$f.b.wav" 1 0 "$f.p.wav" 0.18 0
        else
          local fr
          fr=$(hz "$n") || exit 1
          syn "$f" 3 synth "${ns}s" sine "$fr" triangle "$fr" pluck "$fr" 0 0 40 40 80 \
            remix 1v0.55,2v0.3,3v0.25 lowpass 900 fade h 0.008 fade q 0 -0 "$((ns / 2))s"
        fi
      fi
      files+=("$f")
    done
    if ((total != steps)); then
      echo "make_sound.sh: $notes_file: track $name has $total steps, the chords need $steps" >&2
      exit 1
    fi
    cat_files "$tmp/$name.wav" "${files[@]}"
  }
  render_track lead lead "${lead[@]}"
  render_track bass bass "${bass[@]}"

  # Chords: plucked stabs on the off-beats, then a rolling arpeggio from bar arp_from on.
  local files=() b tones i
  local pat=(0 1 2 1 0 1 2 1)
  for ((b = 0; b < bars; b++)); do
    ch=${chords[b]}
    read -ra tones <<<"$(chord_notes "$ch")"
    if ((arp_from > 0 && b + 1 >= arp_from)); then
      for i in "${pat[@]}"; do
        local f="$c/arp_${tones[i]}.wav"
        if [[ ! -e $f ]]; then
          local fa
          fa=$(hz "${tones[i]}")
          syn "$f" 2 synth "${step}s" pluck "$fa" 0 0 30 50 85 sine "$fa" remix 1v0.6,2v0.4 lowpass 5000 \
            fade h 0.003 fade l 0 -0 "${step}s"
        fi
        files+=("$f")
      done
    else
      local s="$c/stab_$ch.wav" r="$c/rest_1.wav"
      if [[ ! -e $s ]]; then
        local f1 f2 f3
        f1=$(hz "${tones[0]}") && f2=$(hz "${tones[1]}") && f3=$(hz "${tones[2]}") || exit 1
        syn "$s" 3 synth "${step}s" pluck "$f1" 0 0 30 40 80 pluck "$f2" 0 0 30 40 80 \
          pluck "$f3" 0 0 30 40 80 remix 1,2,3 lowpass 5000 fade h 0.003 fade l 0 -0 "${step}s"
      fi
      [[ -e $r ]] || syn "$r" 1 trim 0 "${step}s"
      files+=("$r" "$s" "$r" "$s" "$r" "$s" "$r" "$s")
    fi
  done
  cat_files "$tmp/chords.wav" "${files[@]}"

  # Drums: one bar of steps ("x" hit, "." nothing), the same in every bar. Their mixes
  # keep the volumes as given, or a kick with a shaker would be quieter than one without.
  MIX_SCALE=0
  local k="$c/kick.wav" sn="$c/snare.wav" sh="$c/shaker.wav" sh2="$c/shaker_soft.wav"
  # hit OUT SECONDS EFFECTS...: a drum sound, padded with silence to one step.
  hit() {
    local o=$1 d=$2
    shift 2
    syn "$o" 1 "$@" trim 0 "$d" pad 0 "$((step - $(awk -v d="$d" -v r="$RATE" 'BEGIN { printf "%d", d * r }')))s"
  }
  hit "$k" 0.2 synth 0.2 sine 130/45 gain -4 fade h 0.002 fade l 0 -0 0.2
  hit "$sn.n.wav" 0.16 synth 0.16 pinknoise gain -8 bandpass 1800 1.2o fade h 0.001 fade l 0 -0 0.16
  hit "$sn.t.wav" 0.08 synth 0.08 triangle 210/170 gain -6 fade h 0.001 fade l 0 -0 0.08
  mix "$sn" "$sn.n.wav" 0.8 0 "$sn.t.wav" 0.35 0
  hit "$sh" 0.045 synth 0.045 whitenoise gain -8 highpass 6000 lowpass 11000 fade h 0.006 fade l 0 -0 0.04
  fx "$sh" "$sh2" vol 0.55
  local pattern
  for pattern in "$kick" "$snare" "$shaker"; do
    if [[ ! $pattern =~ ^[x.]{8}$ ]]; then
      echo "make_sound.sh: $notes_file: drum patterns are 8 steps of x and ." >&2
      exit 1
    fi
  done
  files=()
  for ((i = 0; i < 8; i++)); do
    local parts=() keyname="d"
    [[ ${kick:i:1} == x ]] && parts+=("$k" 1 0) && keyname+=k
    [[ ${snare:i:1} == x ]] && parts+=("$sn" 0.7 0) && keyname+=s
    if [[ ${shaker:i:1} == x ]]; then
      if ((i % 2)); then parts+=("$sh" 0.45 0); else parts+=("$sh2" 0.45 0); fi
      keyname+="h$((i % 2))"
    fi
    local f="$c/$keyname.wav"
    if [[ ! -e $f ]]; then
      if ((${#parts[@]})); then mix "$f" "${parts[@]}"; else syn "$f" 1 trim 0 "${step}s"; fi
    fi
    files+=("$f")
  done
  cat_files "$tmp/drumbar.wav" "${files[@]}"
  fx "$tmp/drumbar.wav" "$tmp/drums.wav" repeat $((bars - 1))

  # Stereo mix: the tuned parts through a room, folded at the loop point so the tail
  # of the last bar rings on into the first one and the loop has no seam.
  local len=$((steps * step)) tailpad=$((RATE * 3))
  "$SOX" -R -M \
    "|'$SOX' -R -m -v 0.35 '$tmp/lead.wav' -v 0.25 '$tmp/chords.wav' -p" \
    "|'$SOX' -R -m -v 0.35 '$tmp/lead.wav' -v 0.17 '$tmp/chords.wav' -p" \
    "${OF[@]}" "$tmp/tuned.wav" pad 0 "${tailpad}s" reverb 40 55 60 60 8 -6
  fx "$tmp/tuned.wav" "$tmp/head.wav" trim 0 "${len}s"
  fx "$tmp/tuned.wav" "$tmp/tail.wav" trim "${len}s"
  "$SOX" -R -m -v 1 "$tmp/head.wav" -v 1 "$tmp/tail.wav" "${OF[@]}" "$tmp/tuned_loop.wav"
  # Each part is brought to a known peak first, so the balance below is the whole story.
  "$SOX" -R -M "$tmp/bass.wav" "$tmp/bass.wav" "${OF[@]}" "$tmp/bass2.wav" norm -6
  "$SOX" -R "$tmp/drums.wav" "${OF[@]}" "$tmp/drums2.wav" remix 1v0.9 1v1.0 norm -6
  fx "$tmp/tuned_loop.wav" "$tmp/tuned2.wav" norm -6
  mkdir -p "$(dirname "$out")"
  "$SOX" -R -m -v 1 "$tmp/tuned2.wav" -v "${BASS_LEVEL:-0.5}" "$tmp/bass2.wav" \
    -v "${DRUM_LEVEL:-0.4}" "$tmp/drums2.wav" \
    -C 5 "$tmp/final.ogg" trim 0 "${len}s" gain -3 highpass 30 norm "$PEAK"
  mv -f "$tmp/final.ogg" "$out"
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
  UIPopupWin)
    # Rising major triad in triplets, then the held tonic chord under a high octave.
    parts=()
    d=0
    for n in C5 E5 G5; do
      bell "$t/$n.wav" "$n" 0.25
      pluck "$t/p$n.wav" "$n" 0.25
      parts+=("$t/$n.wav" 0.5 "$d" "$t/p$n.wav" 0.3 "$d")
      d=$(awk -v d="$d" 'BEGIN { print d + 0.13 }')
    done
    bell "$t/top.wav" C6 0.5
    parts+=("$t/top.wav" 0.55 0.39)
    for n in C5 E5 G5 C6; do
      f=$(hz "$n")
      syn "$t/pad$n.wav" 2 synth 1.5 sawtooth "$f" sine "$f" remix 1v0.3,2v0.7 lowpass 1800 \
        fade h 0.06 fade t 0 -0 1.2
      bell "$t/h$n.wav" "$n" 1.4 0.3
      parts+=("$t/pad$n.wav" 0.16 0.65 "$t/h$n.wav" 0.3 0.65)
    done
    bell "$t/spark.wav" G6 0.9 0.4
    parts+=("$t/spark.wav" 0.3 0.7)
    noise "$t/sh.wav" 1.0 whitenoise 0.1 0.9 highpass 8000
    parts+=("$t/sh.wav" 0.06 0.65)
    mix "$t/m.wav" "${parts[@]}"
    finish "$t/m.wav" pad 0 0.3 reverb 45 50 60
    ;;
  UIPopupLose)
    # Gentle fall through C minor, ending on a soft minor chord.
    parts=()
    d=0
    for n in G4 Eb4 D4; do
      bell "$t/$n.wav" "$n" 0.5 0.1
      parts+=("$t/$n.wav" 0.5 "$d")
      d=$(awk -v d="$d" 'BEGIN { print d + 0.3 }')
    done
    for n in C4 Eb4 G4; do
      f=$(hz "$n")
      syn "$t/pad$n.wav" 2 synth 1.3 triangle "$f" sine "$f" remix 1v0.4,2v0.6 \
        fade h 0.05 fade t 0 -0 1.1
      parts+=("$t/pad$n.wav" 0.22 0.9)
    done
    bell "$t/last.wav" C4 1.2 0.1
    parts+=("$t/last.wav" 0.5 0.9)
    mix "$t/m.wav" "${parts[@]}"
    finish "$t/m.wav" lowpass 3500 pad 0 0.2 reverb 50 60 60
    ;;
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

  # Voices.
  amazing) voice "$t/v.wav" "Amazing!" 74 140 && finish "$t/v.wav" ;;
  exellent) voice "$t/v.wav" "Excellent!" 72 140 && finish "$t/v.wav" ;;
  great) voice "$t/v.wav" "Great!" 76 135 && finish "$t/v.wav" ;;
  UILevelCompleteVocal) voice "$t/v.wav" "Level complete!" 72 150 && finish "$t/v.wav" ;;
  fun_vocal_1) voice "$t/v.wav" "Sweet!" 78 135 && finish "$t/v.wav" ;;
  fun_vocal_2) voice "$t/v.wav" "Yummy!" 80 140 && finish "$t/v.wav" ;;
  fun_vocal_3) voice "$t/v.wav" "Delicious!" 74 145 && finish "$t/v.wav" ;;
  fun_vocal_4) voice "$t/v.wav" "Tasty!" 78 140 && finish "$t/v.wav" ;;
  fun_vocal_5) voice "$t/v.wav" "Wow!" 80 130 && finish "$t/v.wav" ;;
  laughClip_01) voice "$t/v.wav" "Ha ha ha!" 82 190 && finish "$t/v.wav" ;;
  laughClip_02) voice "$t/v.wav" "Hee hee hee!" 86 190 && finish "$t/v.wav" ;;
  Cry_01) voice "$t/v.wav" "Oh no..." 45 110 && finish "$t/v.wav" ;;

  music_loop) make_music ;;

  *)
    echo "make_sound.sh: unknown clip '$clip'" >&2
    exit 2
    ;;
esac
