#pragma once

#include "Audio/DSP/IAudioStream.h"
#include "Audio/DSP/IProcessInfo.h"
#include "Containers/TIVector.h"
#include "DataModel/Objects/IParamInfo.h"

namespace Vexa::Audio::Plugin {

// The streaming side of a plug-in for hosts that use the framework's own
// interfaces: set the rate, process blocks, stop. The parameter objects are
// the input parameters ("Bypass" first, then the filter's) followed by the
// output parameters; hosts write the inputs and read the outputs.
class IAudioProcessor {
 public:
  using TParams = Containers::TIVector<DataModel::Objects::ICaptureParam>;

  virtual const DSP::IProcessInfo& GetProcessInfo() const = 0;
  // Sets every input parameter to its default.
  virtual void SetSampleRate(double rate) = 0;
  // Clears the processing state and keeps the parameters.
  virtual void Reset() = 0;
  virtual void Process(const Containers::TIConstVector<DSP::IAudioStream>& inputs,
                       Containers::TIVector<DSP::IAudioStream>& outputs, int sampleCount) = 0;
  virtual void Stop() = 0;
  virtual TParams& GetParams() = 0;
  virtual const TParams& GetParams() const = 0;
  virtual ~IAudioProcessor() = default;
};

}  // namespace Vexa::Audio::Plugin
