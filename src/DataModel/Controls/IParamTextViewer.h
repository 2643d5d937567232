#pragma once

#include "DataModel/Objects/IParamInfo.h"
#include "DataModel/TICaptureValue.h"

namespace Vexa::DataModel::Controls {

// A parameter shown as a text value; its capture state and events are the
// parameter's.
class IParamTextViewer : public virtual TIConstCaptureValue<const char*> {
 public:
  virtual const Objects::IConstCaptureParam& GetParam() const = 0;
};

// A parameter edited as text: SetValue reads a number from the typed text.
class IParamTextControl : public virtual IParamTextViewer, public virtual TICaptureValue<const char*> {
 public:
  using IParamTextViewer::GetParam;
  virtual Objects::ICaptureParam& GetParam() = 0;
};

}  // namespace Vexa::DataModel::Controls
