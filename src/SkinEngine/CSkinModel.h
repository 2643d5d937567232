#pragma once

#include <string>
#include <vector>

#include "Core/CCharString.h"
#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "DataModel/ICollection.h"
#include "DataModel/IProxyValueUpdate.h"
#include "DataModel/Objects/CAction.h"
#include "DataModel/Objects/CCaptureCurve.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CCaptureString.h"
#include "DataModel/Objects/CCaptureSurface.h"
#include "Math/IBinaryFunction.h"
#include "Math/IFunction.h"
#include "Runtime/CDynamicObject.h"
#include "Serialization/TSerializableNamedValue.h"
#include "SkinEngine/CDynamicObjectsDictionary.h"
#include "SkinEngine/CSkinModelExposure.h"
#include "SkinEngine/ISkinModel.h"

namespace Vexa::SkinEngine {

// The object model of one skin (or of a model file or collection item). Owns
// what is registered with ownership 1 (deleted by Clear, in the order it came)
// and every dynamic-object wrapper; refers to the rest. Built empty and
// disabled; applying a state leaves it enabled. One thread.
//
//   CSkinModel model(timers, invoker, &log);
//   model.AddParam("gain", new CCaptureParam, model.GetExposure()->GetParamExposure("gain"), 1);
//   model.MakePersistent("gain", true);
class CSkinModel : public virtual ISkinModel {
 public:
  // The saved values of a model's persistent objects (see Serialize below).
  class CState : public virtual Serialization::ISerializable {
   public:
    using CParamState = Serialization::TSerializableNamedValue<float>;
    using CCurveState = Serialization::TSerializableNamedTypedPointer<Math::IFunction>;
    using CSurfaceState = Serialization::TSerializableNamedTypedPointer<Math::IBinaryFunction>;
    using CStringState = Serialization::TSerializableNamedValue<Core::CCharString>;
    using CCountState = Serialization::TSerializableNamedValue<int>;

    // "version" 2, then "paramStates", "curveStates", "surfaceStates",
    // "stringStates" and "collectionCountStates".
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Empties the lists first; false when any list failed (the items before
    // the failed one are kept). Collection counts are read from version 2 on.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    void Clear();

    std::vector<CParamState> params;
    std::vector<CCurveState> curves;
    std::vector<CSurfaceState> surfaces;
    std::vector<CStringState> strings;
    std::vector<CCountState> counts;  // names are id + ".count"
  };

  // log may be null; it receives the objects dictionary's errors.
  CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* invoker,
             Core::IMessageLog* log = nullptr);
  CSkinModel(const CSkinModel&) = delete;
  CSkinModel& operator=(const CSkinModel&) = delete;
  ~CSkinModel() override;

  // Disables the model, unhooks the persistent relays, disconnects the
  // disconnect list then the disconnect-and-pause list, and forgets the lists.
  virtual void Disconnect();
  // Disconnect, empty the exposed, persistent and objects dictionaries, then
  // delete the owned objects in insertion order. Id, placeholders and
  // exposure stay.
  virtual void Clear();

  // The dynamic object a collection is registered as: a new object, owned by
  // the caller, carrying the collection's read-only interface; null for a
  // null collection. Writable collections add their writable interface to it.
  static Runtime::CDynamicObject* WrapCollection(DataModel::IConstCollection* collection);

  void CaptureState(CState& state) const;
  void ApplyState(const CState& state);

  // ISerializable: the state under the key "state"; a state is applied only
  // when it was read whole.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

  // IEnable
  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider& GetEnableChangedEvent() const override { return m_enabledChangedEvent; }
  void Enable(bool enable) override;

  // ISkinModel
  const char* GetId() const override { return m_id.c_str(); }
  void SetId(const char* id) override { m_id = id ? id : ""; }
  IParam* GetNotFoundParam() override { return &m_notFoundParam; }
  ICurve* GetNotFoundCurve() override { return &m_notFoundCurve; }
  IString* GetNotFoundString() override { return &m_notFoundString; }
  ISurface* GetNotFoundSurface() override { return &m_notFoundSurface; }
  DataModel::Objects::IConstAction* GetNotFoundAction() override { return &m_notFoundAction; }
  System::ITimerProvider* GetTimerProvider() override { return m_pTimerProvider; }
  System::IThreadInvoker* GetThreadInvoker() override { return m_pInvoker; }

  bool AddParam(const char* id, IParam* param, int flags, int owned) override;
  bool AddDisconnectableParam(
      const char* id, DataModel::TICaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>* param,
      int flags, int owned) override;
  bool AddParamProxy(const char* id, DataModel::TICaptureObjectProxy<IConstParam, IParam>* param, int flags,
                     int owned) override;
  bool AddTimerProxyParam(const char* id, DataModel::TICaptureObjectTimerProxy<IConstParam, IParam>* param,
                          int flags, int owned) override;
  bool AddConstParam(const char* id, IConstParam* param, int flags, int owned) override;
  bool AddDisconnectableConstParam(
      const char* id,
      DataModel::TIConstCaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>* param, int flags,
      int owned) override;
  bool AddConstParamProxy(const char* id, DataModel::TIConstCaptureObjectProxy<IConstParam>* param, int flags,
                          int owned) override;
  bool AddTimerProxyConstParam(const char* id, DataModel::TIConstCaptureObjectTimerProxy<IConstParam>* param,
                               int flags, int owned) override;
  bool AddCurve(const char* id, ICurve* curve, int flags, int owned) override;
  bool AddCurveProxy(const char* id, DataModel::TICaptureObjectProxy<IConstCurve, ICurve>* curve, int flags,
                     int owned) override;
  bool AddConstCurve(const char* id, IConstCurve* curve, int flags, int owned) override;
  bool AddDisconnectableConstCurve(
      const char* id,
      DataModel::TIConstCaptureObjectWrapper<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>*
          curve,
      int flags, int owned) override;
  bool AddConstCurveProxy(const char* id, DataModel::TIConstCaptureObjectProxy<IConstCurve>* curve, int flags,
                          int owned) override;
  bool AddTimerProxyConstCurve(const char* id, DataModel::TIConstCaptureObjectTimerProxy<IConstCurve>* curve,
                               int flags, int owned) override;
  bool AddString(const char* id, IString* text, int flags, int owned) override;
  bool AddDisconnectableString(
      const char* id,
      DataModel::TICaptureObjectWrapper<const char*, DataModel::Objects::IConstStringInfo>* text, int flags,
      int owned) override;
  bool AddStringProxy(const char* id, DataModel::TICaptureObjectProxy<IConstString, IString>* text, int flags,
                      int owned) override;
  bool AddConstString(const char* id, IConstString* text, int flags, int owned) override;
  bool AddDisconnectableConstString(
      const char* id,
      DataModel::TIConstCaptureObjectWrapper<const char*, DataModel::Objects::IConstStringInfo>* text,
      int flags, int owned) override;
  bool AddConstStringProxy(const char* id, DataModel::TIConstCaptureObjectProxy<IConstString>* text,
                           int flags, int owned) override;
  bool AddSurfaceProxy(const char* id, DataModel::TICaptureObjectProxy<IConstSurface, ISurface>* surface,
                       int flags, int owned) override;
  bool AddConstSurface(const char* id, IConstSurface* surface, int flags, int owned) override;
  bool AddDisconnectableConstSurface(
      const char* id,
      DataModel::TIConstCaptureObjectWrapper<const Math::IBinaryFunction&,
                                             DataModel::Objects::IConstSurfaceInfo>* surface,
      int flags, int owned) override;
  bool AddConstSurfaceProxy(const char* id, DataModel::TIConstCaptureObjectProxy<IConstSurface>* surface,
                            int flags, int owned) override;
  bool AddAction(const char* id, DataModel::Objects::IConstAction* action, int owned) override;
  bool AddConstCollection(const char* id, DataModel::IConstCollection* collection, int owned) override;
  bool AddCollection(const char* id, DataModel::ICollection* collection, int owned) override;
  void AddDisconnectAndPause(DataModel::IDisconnectAndPause* object, int owned) override;
  void AddDisconnect(Core::IDisconnect* object, int owned) override;
  void AddOwnedObject(Core::IDestroy* holder) override;
  ISkinModelExposure* GetExposure() override { return &m_exposure; }
  bool MakePersistent(const char* id, bool notifyEdits) override;
  bool Expose(const char* id) override;
  ISkinDynamicObjectsDictionary* GetExposedObjects() override { return &m_exposed; }
  const ISkinDynamicObjectsDictionary* GetExposedObjects() const override { return &m_exposed; }
  ISkinDynamicObjectsDictionary* GetPersistentObjects() override { return &m_persistent; }
  const ISkinDynamicObjectsDictionary* GetPersistentObjects() const override { return &m_persistent; }
  ISkinDynamicObjectsDictionary* GetObjects() override { return &m_objects; }
  const ISkinDynamicObjectsDictionary* GetObjects() const override { return &m_objects; }
  void RemoveObject(const char* id) override;
  Core::IEventProvider* GetPersistentStateChangedEvent() override { return &m_stateChangedEvent; }
  Core::IEventProvider* GetPersistentValueEditedEvent() override { return &m_valueEditedEvent; }

 private:
  template <class T>
  void TakeOwnership(T* object, int owned, int flags);
  void RemoveRelays(Runtime::IDynamicObject* object);
  void OnPersistentStateChanged() { m_stateChangedEvent.Notify(); }
  void OnPersistentValueEdited() { m_valueEditedEvent.Notify(); }

  std::vector<DataModel::IDisconnectAndPause*> m_disconnectAndPause;
  std::vector<Core::IDisconnect*> m_disconnect;
  std::vector<DataModel::IProxyValueUpdate*> m_proxies;
  std::vector<Core::IDestroy*> m_owned;
  DataModel::Objects::CCaptureParam m_notFoundParam;
  DataModel::Objects::CCaptureCurve m_notFoundCurve;
  DataModel::Objects::CCaptureSurface m_notFoundSurface;
  DataModel::Objects::CCaptureString m_notFoundString;
  DataModel::Objects::CAction m_notFoundAction;
  System::ITimerProvider* m_pTimerProvider;
  System::IThreadInvoker* m_pInvoker;
  CDynamicObjectsDictionary m_persistent;
  CDynamicObjectsDictionary m_exposed;
  CDynamicObjectsDictionary m_objects;
  std::string m_id;
  Core::CEventProvider m_valueEditedEvent;
  Core::CEventProvider m_stateChangedEvent;
  mutable Core::CEventProvider m_enabledChangedEvent;
  Core::TCommand<CSkinModel> m_stateChangedRelay;
  Core::TCommand<CSkinModel> m_editedRelay;
  bool m_enabled = false;
  CSkinModelExposure m_exposure;
};

}  // namespace Vexa::SkinEngine
