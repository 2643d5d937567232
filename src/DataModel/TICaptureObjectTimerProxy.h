#pragma once

#include "Core/IRefreshTime.h"
#include "DataModel/TICaptureObjectProxy.h"

namespace Vexa::DataModel {

// A proxy whose target changes on other threads and whose events come from a
// periodic timer on the GUI thread: at most one value notification per
// refresh period, however often the target changes.
template <class CI>
class TIConstCaptureObjectTimerProxy : public virtual TIConstCaptureObjectProxy<CI>,
                                       public virtual Core::IRefreshTime {
 public:
  // Paused, the timer keeps ticking but publishes nothing; what changed in
  // the meantime is published at the first tick after resumption.
  virtual bool IsPaused() const = 0;
  // Notifies nothing.
  virtual void SetPaused(bool paused) = 0;
};

template <class CI, class I>
class TICaptureObjectTimerProxy : public virtual TIConstCaptureObjectTimerProxy<CI>,
                                  public virtual TICaptureObjectProxy<CI, I> {};

}  // namespace Vexa::DataModel
