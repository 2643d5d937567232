#pragma once

namespace Vexa::CoreUtilities {

// Seeds the standard random generator from the clock and stirs it a little.
void SeedRandom();
// A value from min to max (both included), drawn from the standard generator.
float RandomFloat(float min, float max);

}  // namespace Vexa::CoreUtilities
