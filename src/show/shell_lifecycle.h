// The shell lifecycle: one frame of the whole show.
//
// StepShow runs StepShell for slots 1..shellCount in index order. Each step drives its slot
// through idle, flying and exploding: an idle slot may launch a shell from row 480; a flying shell
// climbs as one white pixel, may split, and at its fuse bursts, flashes or, as a dud, turns grey,
// falls and vanishes; an exploding slot moves its sparks until their time is up. Split children
// and follow-up shells go into the first idle slot, which may lie before or after the parent.
#pragma once

namespace show {

// One frame of the show: StepShell for every slot that takes part.
void StepShow();

// One frame of slot i: idle clean-up, launch roll, flying step, exploding step, in this order,
// each on the state the blocks before it left.
void StepShell(int i);

// The steps of a slot, in the order a shell meets them.
void LaunchShell(int i);
void FlyingStep(int i);
void SplitShell(int i, int k);
void FlyShell(int i);
void FlashShell(int i);
void BurstShell(int i);
void SpawnFollower(int i, int k);
void ExplodingStep(int i);

// One pixel of a shell, drawn or erased.
void Plot(int x, int y, int color);

}  // namespace show
