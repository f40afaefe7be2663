// Spark flight: the sparks of an exploding shell moved on by one frame, and their trails kept.
//
// On the screen a spark is one segment, from where its head was a frame ago to where it is now.
// Each update erases last frame's segment by drawing it again in colour 0, pulls the spark down on
// a gravity frame, moves it and draws the new segment, white while young, then in its colour,
// dimmed at half life, with a sparkle pixel at its head. At the end of its life it erases its last
// segment and stays dark. StepExploding (shell_lifecycle.h) runs UpdateSpark for every spark of
// its slot every frame.
#pragma once

namespace show {

// One update of spark `spark` of slot `shell`.
void UpdateSpark(int shell, int spark);

}  // namespace show
