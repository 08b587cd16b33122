#!/usr/bin/env node
// The peer's side of sugartide-peer-bench: the same two jobs on the match3
// package, driven through its public interface only. Prints one JSON object.
//
//   node peer_bench.js [--boards N] [--moves N] [--seed N]
'use strict';

const { Board } = require('match3');

const SIZE = 9;
const COLOURS = [0, 1, 2, 3, 4, 5];
// A cascade that never ends would hang the run; no real board comes near this.
const MAX_PASSES = 1000;

function options(argv) {
  const out = { boards: 100000, moves: 10000, seed: 2024 };
  for (let k = 2; k < argv.length; k += 2) {
    const key = argv[k].replace(/^--/, '');
    const value = Number(argv[k + 1]);
    if (!(key in out) || !Number.isInteger(value) || value < 0) {
      process.stderr.write(`peer_bench: bad option ${argv[k]} ${argv[k + 1] ?? ''}\n`);
      process.exit(2);
    }
    out[key] = value;
  }
  return out;
}

// mulberry32: the same generator as the C++ side, so job 1 searches the very
// same boards there and here.
function generator(seed) {
  let s = seed >>> 0;
  return function next() {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return (t ^ (t >>> 14)) >>> 0;
  };
}

function ms(start) {
  return Number(process.hrtime.bigint() - start) / 1e6;
}

// Job 1: every run on random boards, written straight into the board (its own
// generator retries until a board has no run, which is not the job).
function findRuns(count, seed) {
  const next = generator(seed);
  const board = new Board(SIZE, SIZE, COLOURS);
  let withRun = 0;
  let runs = 0;
  const start = process.hrtime.bigint();
  for (let k = 0; k < count; ++k) {
    const orbs = board.orbs;
    for (let r = 0; r < SIZE; ++r)
      for (let c = 0; c < SIZE; ++c) orbs[r][c] = next() % COLOURS.length;
    const found = board.matches;
    runs += found.length;
    if (found.length > 0) ++withRun;
  }
  return { ms: ms(start), boards: count, boardsWithRun: withRun, runs };
}

// Every swap of two neighbours that makes a run, tried in place on the board's
// own array and checked with its own run search.
function validSwaps(board) {
  const orbs = board.orbs;
  const moves = [];
  const tryPair = (r1, c1, r2, c2) => {
    const a = orbs[r1][c1];
    if (a === orbs[r2][c2]) return;
    orbs[r1][c1] = orbs[r2][c2];
    orbs[r2][c2] = a;
    if (board.hasMatch()) moves.push([[r1, c1], [r2, c2]]);
    orbs[r2][c2] = orbs[r1][c1];
    orbs[r1][c1] = a;
  };
  for (let r = 0; r < SIZE; ++r) {
    for (let c = 0; c < SIZE; ++c) {
      if (c + 1 < SIZE) tryPair(r, c, r, c + 1);
      if (r + 1 < SIZE) tryPair(r, c, r + 1, c);
    }
  }
  return moves;
}

// Its refill drops the orbs of its attic, which nothing replenishes: the same
// orbs fall again and again and cascades can cycle for ever. A fresh random attic
// before every pass makes the drops random, as its README describes.
function refillAttic(board, next) {
  for (const row of board.attic.orbs)
    for (let c = 0; c < row.length; ++c) row[c] = next() % COLOURS.length;
}

// Destroy, drop and refill passes until no run is left; the number of passes.
function settle(board, next) {
  let pass = 0;
  for (; board.hasMatch() && pass < MAX_PASSES; ++pass) {
    refillAttic(board, next);
    board.evaluate();
  }
  return pass;
}

// The same uniform choice the cheap way: neighbour pairs drawn at random until one
// makes a run (none when many draws find nothing; then the full list decides).
const PAIRS = 2 * SIZE * (SIZE - 1);
function randomValidSwap(board, next) {
  const orbs = board.orbs;
  for (let tries = 0; tries < 4 * PAIRS; ++tries) {
    let k = next() % PAIRS;
    let r1, c1, r2, c2;
    if (k < SIZE * (SIZE - 1)) {
      r1 = Math.floor(k / (SIZE - 1)); c1 = k % (SIZE - 1); r2 = r1; c2 = c1 + 1;
    } else {
      k -= SIZE * (SIZE - 1);
      r1 = Math.floor(k / SIZE); c1 = k % SIZE; r2 = r1 + 1; c2 = c1;
    }
    const a = orbs[r1][c1];
    if (a === orbs[r2][c2]) continue;
    orbs[r1][c1] = orbs[r2][c2];
    orbs[r2][c2] = a;
    const makesRun = board.hasMatch();
    orbs[r2][c2] = orbs[r1][c1];
    orbs[r1][c1] = a;
    if (makesRun) return [[r1, c1], [r2, c2]];
  }
  const moves = validSwaps(board);
  return moves.length === 0 ? null : moves[next() % moves.length];
}

function listedSwap(board, next) {
  const moves = validSwaps(board);
  return moves.length === 0 ? null : moves[next() % moves.length];
}

// Job 2: random valid swaps, each followed by evaluate passes until the board is
// stable; a board with no swap left is shuffled. `choose` picks the swap.
function playSwaps(count, seed, choose) {
  const next = generator(seed);
  const board = new Board(SIZE, SIZE, COLOURS);
  // A start from our generator, so runs repeat.
  for (const row of board.orbs)
    for (let c = 0; c < row.length; ++c) row[c] = next() % COLOURS.length;
  settle(board, next);
  if (board.needsShuffle()) board.shuffle();

  let passes = 0, shuffles = 0, failures = 0, endless = 0;
  const start = process.hrtime.bigint();
  for (let played = 0; played < count;) {
    const move = choose(board, next);
    if (move === null) {
      board.shuffle();
      ++shuffles;
      continue;
    }
    board.swap(move);
    ++played;
    try {
      const pass = settle(board, next);
      if (pass === MAX_PASSES) ++endless;
      passes += pass;
    } catch (e) {
      // Its refill reads past its attic when crossing runs count a cell twice:
      // carry on from a fresh board.
      ++failures;
      const fresh = new Board(SIZE, SIZE, COLOURS);
      board.orbs = fresh.orbs;
      board.attic = fresh.attic;
    }
  }
  return { ms: ms(start), moves: count, passes, shuffles, failures, endless };
}

const opts = options(process.argv);
const result = {
  peer: 'match3@' + require('match3/package.json').version,
  node: process.version,
  find: findRuns(opts.boards, opts.seed),
  // Every swap listed with a full run search each, then one drawn from the list.
  play: playSwaps(opts.moves, opts.seed + 1, listedSwap),
  // Pairs drawn until one is valid: the same choice at a fraction of the searches.
  playDrawn: playSwaps(opts.moves, opts.seed + 1, randomValidSwap),
};
process.stdout.write(JSON.stringify(result) + '\n');
