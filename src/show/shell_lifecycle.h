// The shell lifecycle: one frame of the whole show.
//
// StepShow runs StepShell for slots 1..shellCount in index order. Each step drives its slot
// through idle, flying and exploding: an idle slot may launch a shell from the row below the
// screen; a flying shell climbs as one white pixel, may split, and at its fuse bursts, flashes or,
// as a dud, turns grey, falls and vanishes; an exploding slot moves its sparks until their time is
// up. Split children and follow-up shells go into the first idle slot, which may lie before or
// after the parent. Every routine takes the slot's index, `shell`, in shells (records.h).
#pragma once

namespace show {

// One frame of the show: StepShell for every slot that takes part.
void StepShow();

// One frame of a slot: idle clean-up, launch roll, StepFlying, StepExploding, in this order, each
// on the state the blocks before it left.
void StepShell(int shell);

// The steps of a slot, in the order a shell meets them.
void LaunchShell(int shell);
// A flying slot's frame: its age, a batch of sparks, the split check, the flash roll, then
// FlyShell, or at its fuse FlashShell or BurstShell.
void StepFlying(int shell);
void SplitShell(int shell, int child);
// What a split child and a follow-up shell take from their parent in slot `shell`: the flight,
// the position, a younger age, the fuse.
void StartChild(int shell, int child);
// Moves the shell's pixel one step: erase, gravity, edges, move, plot.
void FlyShell(int shell);
void FlashShell(int shell);
void BurstShell(int shell);
void SpawnFollower(int shell, int child);
// An exploding slot's frame: its age, every spark's update, and its end.
void StepExploding(int shell);

// One pixel of a shell, drawn or erased.
void Plot(int x, int y, int color);

}  // namespace show
