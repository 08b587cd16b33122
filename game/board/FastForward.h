#pragma once
// How far a headless run (a bot, a lookahead, a simulator) may coarsen its frame
// step and still play every turn exactly as a 60 Hz screen does.
//
// Two things bound it. The board's sequences wait in steps of 0.1 s (the settle
// polls) and 0.2 s (swap and destroy times), so the step must divide 0.1 s: at
// 1/15 s a 0.1 s wait lasts 0.133 s. And an explosion chain advances one link
// per frame while a destroyed piece leaves its cell only when its 0.2 s shrink
// ends: the fewer frames that shrink spans, the sooner a later link finds the
// piece's replacement (the next chocolate layer, a new special) instead of the
// dying piece, and hits that. At 1/20 s the shrink spans 4 frames, and the turns
// of every shipped level played the same over the seeds tried; at 1/10 s (2
// frames) some do not.
//
// Not covered: the auto play after a level's targets are met. It fires many
// breakers at once (long chains) and mixes waits of one frame with waits in
// seconds, so its outcome (the final score) changes with any step coarser than
// 1/60 s. Run the level's last turn at 60 fps where the final score matters.
namespace st {

// Frames per simulated second for fast-forwarded headless play (the clock's step
// is 1 / kFastForwardFps s).
inline constexpr int kFastForwardFps = 20;

}  // namespace st
