#pragma once

namespace Vexa::SkinEngine {

// Bounds on what a skin can make the reader do; each is checked before the
// reader allocates or recurses.
struct SkinLimits {
  // Characters of a variable value or of an attribute value after substitution.
  static const int kMaxSubstitutedLength = 65536;
  // Nested template instantiations of one parse, all templates together.
  static const int kMaxTemplateNesting = 256;
  // Elements replayed by TEMPLATE and REPEAT plus REPEAT iterations, per parse.
  static const int kMaxExpandedElements = 100000;
  // Files included inside one another below the file given to the parse.
  static const int kMaxIncludeNesting = 32;
  // Definitions followed through "base_type" from one element.
  static const int kMaxDefinitionChain = 64;
  // Elements open inside one another, read from files or replayed.
  static const int kMaxElementNesting = 512;
};

}  // namespace Vexa::SkinEngine
