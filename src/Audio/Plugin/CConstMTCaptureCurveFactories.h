#pragma once

#include <memory>

#include "Audio/DSP/IFilter.h"
#include "Audio/Plugin/CMTCaptureCurveFactory.h"
#include "Core/ILock.h"
#include "Core/TDynamicVector.h"
#include "CoreUtilities/TDynamicCollection.h"
#include "System/CMTEventProvider.h"

namespace Vexa::Audio::Plugin {

// Copies a function into another of the same class in place, through its
// stored form, without allocating: true when the class identifiers match
// and the stored form holds only numbers and flags (at most 32 of them, keys
// up to 47 characters). Otherwise, or when the target cannot read the form,
// false; the target may then be half-written and must be replaced.
bool CopyFunctionInPlace(const Math::IFunction& source, Math::IFunction& target);

// An output curve factory whose copy is made once and then overwritten in
// place: a curve of the same class as the held one is copied into it under
// the factory's lock (CopyFunctionInPlace), so the streaming thread allocates
// nothing; any other curve is cloned as before. Lock, description and capture
// are those of CMTCaptureCurveFactory.
class CPreparedMTCaptureCurveFactory : public CMTCaptureCurveFactory {
 public:
  CPreparedMTCaptureCurveFactory() = default;
  CPreparedMTCaptureCurveFactory(const CPreparedMTCaptureCurveFactory&) = delete;
  CPreparedMTCaptureCurveFactory& operator=(const CPreparedMTCaptureCurveFactory&) = delete;
  ~CPreparedMTCaptureCurveFactory() override = default;

  // A clone of the held curve taken under the lock (null before the first curve).
  Math::IFunction* CreateCurve() const override;
  Core::IEventProvider& GetCurveChangedEvent() const override { return m_curveChangedEvent; }
  // CopyCurve, then the curve-changed event (after unlocking).
  void SetCurve(const Math::IFunction& curve) override;

  // Under the lock, without event; true when copied in place.
  bool CopyCurve(const Math::IFunction& curve);
  void NotifyCurveChanged() const { m_curveChangedEvent.Notify(); }
  // The held copy itself (read it only under the lock).
  const Math::IFunction* GetHeldCurve() const { return m_pHeld.get(); }

 private:
  std::unique_ptr<Math::IFunction> m_pHeld;
  mutable System::CMTEventProvider m_curveChangedEvent;
};

// One factory per output curve of the filter, in the filter's order, all
// sharing one lock (the core's): the editor's side of the curve hand-over.
// The processor builds it before the core connects the editor, and calls
// RefreshCurves on the streaming thread after each output refresh.
class CConstMTCaptureCurveFactories
    : public CoreUtilities::TDynamicCollection<
          CPreparedMTCaptureCurveFactory, DataModel::Objects::IConstCaptureCurveFactory,
          Containers::TIVector<DataModel::Objects::IConstCaptureCurveFactory>,
          Core::TNCDynamicVector<CPreparedMTCaptureCurveFactory>> {
 public:
  // Descriptions and curves of the filter (the descriptions must outlive
  // the collection); every factory starts with its own copy of its curve. A
  // null lock leaves each factory under a lock of its own.
  CConstMTCaptureCurveFactories(const DSP::IFilter::TCurvesInfo& infos, const DSP::IFilter::TCurves& curves,
                                Core::ILock* lock);

  // Under the lock: copies every curve whose dirty flag is set, then
  // notifies those factories and clears their flags. Curves that did not
  // change are neither copied nor notified.
  void RefreshCurves(DSP::IFilter& filter);

  CPreparedMTCaptureCurveFactory& GetFactory(int index) { return GetVector()[index]; }

 private:
  Core::ILock* m_pLock;  // not owned
};

}  // namespace Vexa::Audio::Plugin
