#pragma once
// How a headless run (a bot, a lookahead, a simulator) plays fast and still plays
// every turn exactly as a 60 Hz screen does.
//
// It keeps the 60 Hz frame grid and jumps the simulated clock over the frames in
// which nothing but the looks can change (Runtime::StepToNextChange): no timed
// wait ends, no tween starts or ends, no destruction is due, no sequence waits
// frame by frame, no touch is down. Every event then lands in the frame it lands
// in at 60 Hz, in the same order, so the rules see the same board; only sprite
// animation, particles and count-ups run in fewer, longer frames.
//
// A coarser step is not exact: the board's sequences wait in steps of 0.1 s and
// 0.2 s, and an explosion chain advances one link per frame while a destroyed
// piece leaves its cell only when its shrink ends, so a chain that spans fewer
// frames finds other pieces in its way (a line + line swap scored 660 at 20 fps
// against 640 at 60 Hz).
namespace st {

// The frame rate of the grid.
inline constexpr int kReferenceFps = 60;
// A headless run's step, in frames per simulated second; this value asks for the
// 60 Hz grid with quiet frames jumped over.
inline constexpr int kFastForward = 0;

}  // namespace st
