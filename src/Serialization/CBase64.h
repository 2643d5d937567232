#pragma once

#include "Core/CCharString.h"

namespace Vexa::Serialization {

// Base64 of RFC 4648 ("A"-"Z", "a"-"z", "0"-"9", "+", "/", "=" padding), on
// one line: the text form of binary blocks in the framework's documents.
class CBase64 {
 public:
  // ceil(size / 3) * 4 characters; an empty block gives "".
  static void Encode(const void* data, int size, Core::CCharString& text);
  // Groups of four characters, each of which may end in "=" or "==" (blocks
  // written one after the other stay readable). On success data receives a
  // new array (delete[]) and size its byte count. False, with the outputs
  // untouched, for a null text, a length that is not a multiple of 4, a
  // character outside the alphabet or a misplaced "=".
  static bool Decode(const char* text, unsigned char*& data, int& size);
};

}  // namespace Vexa::Serialization
