#pragma once

namespace Vexa::DataModel::Objects {

// Turns a parameter value into the text widgets, tooltips and links show.
class IParamValueToText {
 public:
  // A new zero-terminated text for the value; the caller frees it with delete[].
  virtual void ValueToText(float value, char*& text) const = 0;
  // A new heap copy, owned by the caller.
  virtual IParamValueToText* Clone() const = 0;
  virtual ~IParamValueToText() = default;
};

}  // namespace Vexa::DataModel::Objects
