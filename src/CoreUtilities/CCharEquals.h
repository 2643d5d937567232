#pragma once

namespace Vexa::CoreUtilities {

// Key equality of the hash maps keyed by zero-terminated text: byte for byte,
// case-sensitive.
class CCharEquals {
 public:
  virtual ~CCharEquals() = default;
  virtual bool operator()(const char* left, const char* right) const;
};

}  // namespace Vexa::CoreUtilities
