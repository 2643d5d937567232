#pragma once

namespace Vexa::SkinEngine {

// The XML library's process-wide initialisation, counted: the first holder
// initialises it, the last one terminates it, under one lock. Every skin
// parser holds a reference for its whole life, so skins on the GUI thread and
// model files on the message-loop thread never terminate it under each other.
class CXercesLibrary {
 public:
  // Takes a reference; false (and no reference) when initialisation failed.
  static bool Acquire();
  // Gives back a reference taken by a successful Acquire.
  static void Release();
  // References held now (for tests).
  static int GetReferenceCount();
};

}  // namespace Vexa::SkinEngine
