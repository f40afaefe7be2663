// Spark flight: the sparks of an exploding shell moved on by one frame, and their trails kept.
//
// On the screen a spark is one segment, from where its head was a frame ago to where it is now.
// Each update erases last frame's segment by drawing it again in colour 0, pulls the spark down on
// a gravity frame, moves it and draws the new segment, white while young, then in its colour,
// dimmed at half life, with a sparkle pixel at its head. At the end of its life it erases its last
// segment and stays dark. StepExploding (shell_lifecycle.h) runs UpdateSparks every frame.
#pragma once

#include "show/records.h"

namespace show {

// One update of spark `spark` of slot `shell`.
void UpdateSpark(int shell, int spark);

// UpdateSpark for sparks 1..sparkCount of slot `shell`, in order.
void UpdateSparks(int shell);

// Sets the pixel ends of spark `spark` of slot `shell` (sparkPixels) from its tail and head for the
// current sparkScale. Whatever places a spark other than its own updates (the burst, a test that
// writes a record) calls it; a change of sparkScale sets them again for every spark.
void PlaceSparkPixels(int shell, int spark);

}  // namespace show
