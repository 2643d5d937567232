#include "CoreUtilities/RandomHelpers.h"

#include <cstdlib>
#include <ctime>

namespace Vexa::CoreUtilities {

void SeedRandom() {
  std::srand(static_cast<unsigned int>(std::clock()));
  std::srand(static_cast<unsigned int>(std::rand()));
  const int skipped = std::rand() % 10;
  for (int i = 0; i < skipped; ++i) std::rand();
}

float RandomFloat(float min, float max) {
  // Scaled by the generator's own range: RAND_MAX is 32767 only on Windows.
  return min + static_cast<float>(std::rand()) * (1.0f / static_cast<float>(RAND_MAX)) * (max - min);
}

}  // namespace Vexa::CoreUtilities
