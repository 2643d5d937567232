#pragma once

#include "Containers/TIVector.h"
#include "DataModel/IObjectInfo.h"

namespace Vexa::Audio::DSP {

// The description (name and comment) of one audio input or output of a filter.
class IInputInfo : public virtual DataModel::IConstObjectInfo {};
class IOutputInfo : public virtual DataModel::IConstObjectInfo {};

// A filter's audio inputs and outputs, one description each.
class IProcessInfo {
 public:
  virtual const Containers::TIConstVector<IInputInfo>& GetInputsInfo() const = 0;
  virtual const Containers::TIConstVector<IOutputInfo>& GetOutputsInfo() const = 0;
  virtual ~IProcessInfo() = default;
};

}  // namespace Vexa::Audio::DSP
