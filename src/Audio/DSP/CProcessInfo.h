#pragma once

#include "Audio/DSP/IProcessInfo.h"
#include "CoreUtilities/TDynamicCollection.h"
#include "DataModel/CObjectInfo.h"

namespace Vexa::Audio::DSP {

// An audio input's or output's description (TInterface: IInputInfo or
// IOutputInfo), named DefaultName() unless told otherwise. Copies take the
// name and comment, not the listeners.
template <class TInterface>
class TStreamInfo : public DataModel::CObjectInfo, public virtual TInterface {
 public:
  TStreamInfo() : DataModel::CObjectInfo(DefaultName()) {}
  explicit TStreamInfo(const TInterface& source) : DataModel::CObjectInfo(DefaultName()) { Assign(source); }
  TStreamInfo(const TStreamInfo& source) : DataModel::CObjectInfo(DefaultName()) { Assign(source); }
  TStreamInfo& operator=(const TStreamInfo& source) {
    if (this != &source) Assign(source);
    return *this;
  }

  static const char* DefaultName();
};

template <>
inline const char* TStreamInfo<IInputInfo>::DefaultName() {
  return "In";
}
template <>
inline const char* TStreamInfo<IOutputInfo>::DefaultName() {
  return "Out";
}

using CInputInfo = TStreamInfo<IInputInfo>;
using COutputInfo = TStreamInfo<IOutputInfo>;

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

}  // namespace Vexa::Audio::DSP
