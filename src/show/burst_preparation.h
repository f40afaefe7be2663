// Burst preparation: a shell is given its burst while it climbs.
//
// PrepareBurst chooses, when a slot starts to fly, the spark count, the colour pair and whether
// the burst is multicoloured. PrepareSpark gives one spark its life, colour and velocity; the
// flying step prepares four sparks a frame (PrepareSparkBatch) and the burst the rest
// (PrepareRemainingSparks). Positions are set at the burst, not here.
#pragma once

namespace show {

void PrepareBurst(int shell);
void PrepareSpark(int shell, int spark);
void PrepareSparkBatch(int shell);
void PrepareRemainingSparks(int shell);

}  // namespace show
