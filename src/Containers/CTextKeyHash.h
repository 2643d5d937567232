#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Vexa::Containers {

// Hash of a text key for the framework's dictionaries: h = 5 * h + c over the
// characters taken as signed bytes, in 32-bit arithmetic.
struct CTextKeyHash {
  size_t operator()(const std::string& key) const {
    uint32_t h = 0;
    for (char c : key) h = 5u * h + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    return h;
  }
};

}  // namespace Vexa::Containers
