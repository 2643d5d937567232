#pragma once

#include "Audio/DSP/IProcessInfo.h"
#include "CoreUtilities/TDynamicCollection.h"
#include "DataModel/CObjectInfo.h"

namespace Vexa {
namespace Audio {
namespace DSP {

// An audio input's description, "In" unless told otherwise. Copies take the
// name and comment, not the listeners.
class CInputInfo : public DataModel::CObjectInfo, public virtual IInputInfo {
 public:
  CInputInfo() : DataModel::CObjectInfo("In") {}
  explicit CInputInfo(const IInputInfo& source) : DataModel::CObjectInfo("In") { Assign(source); }
  CInputInfo(const CInputInfo& source) : DataModel::CObjectInfo("In") { Assign(source); }
  CInputInfo& operator=(const CInputInfo& source) {
    if (this != &source) Assign(source);
    return *this;
  }
};

// An audio output's description, "Out" unless told otherwise.
class COutputInfo : public DataModel::CObjectInfo, public virtual IOutputInfo {
 public:
  COutputInfo() : DataModel::CObjectInfo("Out") {}
  explicit COutputInfo(const IOutputInfo& source) : DataModel::CObjectInfo("Out") { Assign(source); }
  COutputInfo(const COutputInfo& source) : DataModel::CObjectInfo("Out") { Assign(source); }
  COutputInfo& operator=(const COutputInfo& source) {
    if (this != &source) Assign(source);
    return *this;
  }
};

// The inputs and outputs of a filter, as owned descriptions its owner may rename.
class CProcessInfo : public virtual IProcessInfo {
 public:
  using TInputs = CoreUtilities::TDynamicCollection<CInputInfo, IInputInfo>;
  using TOutputs = CoreUtilities::TDynamicCollection<COutputInfo, IOutputInfo>;

  CProcessInfo(int inputCount, int outputCount)
      : inputs(inputCount > 0 ? inputCount : 0), outputs(outputCount > 0 ? outputCount : 0) {}
  CProcessInfo(const CProcessInfo& source) = default;
  CProcessInfo& operator=(const CProcessInfo& source) = default;

  const Containers::TIConstVector<IInputInfo>& GetInputsInfo() const override { return inputs; }
  const Containers::TIConstVector<IOutputInfo>& GetOutputsInfo() const override { return outputs; }

  TInputs& GetInputs() { return inputs; }
  TOutputs& GetOutputs() { return outputs; }

 private:
  TInputs inputs;
  TOutputs outputs;
};

}  // namespace DSP
}  // namespace Audio
}  // namespace Vexa
