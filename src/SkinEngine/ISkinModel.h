#pragma once

#include "Core/IDestroy.h"
#include "Core/IDisconnect.h"
#include "Core/IEnable.h"
#include "Core/IEventProvider.h"
#include "DataModel/ICollection.h"
#include "DataModel/IDisconnectAndPause.h"
#include "DataModel/Objects/IAction.h"
#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/Objects/IConstStringInfo.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "DataModel/TICaptureObjectProxy.h"
#include "DataModel/TICaptureObjectTimerProxy.h"
#include "DataModel/TICaptureObjectWrapper.h"
#include "Serialization/ISerializable.h"
#include "SkinEngine/ISkinDynamicObjectsDictionary.h"
#include "SkinEngine/ISkinModelExposure.h"

namespace Vexa::System {
class ITimerProvider;
class IThreadInvoker;
}  // namespace Vexa::System

namespace Vexa::SkinEngine {

// The object model of one skin: every object a skin can name, under its
// identifier. Registrations take (id, object, flags, owned): flags are the
// exposure flags (ISkinModelExposure) saying what is created, owned 1 hands
// the object to the model, which deletes it when it is cleared (at once when
// flags is 0: nothing uses it). A taken id gives false and an error in the
// model's log. Used on one thread.
class ISkinModel : public virtual Serialization::ISerializable, public virtual Core::IEnable {
 public:
  using IConstParam = DataModel::Objects::IConstCaptureParam;
  using IParam = DataModel::Objects::ICaptureParam;
  using IConstCurve = DataModel::Objects::IConstCaptureCurve;
  using ICurve = DataModel::Objects::ICaptureCurve;
  using IConstSurface = DataModel::Objects::IConstCaptureSurface;
  using ISurface = DataModel::Objects::ICaptureSurface;
  using IConstString = DataModel::Objects::IConstCaptureString;
  using IString = DataModel::Objects::ICaptureString;

  virtual const char* GetId() const = 0;
  virtual void SetId(const char* id) = 0;
  // Placeholders for unknown identifiers; never registered.
  virtual IParam* GetNotFoundParam() = 0;
  virtual ICurve* GetNotFoundCurve() = 0;
  virtual IString* GetNotFoundString() = 0;
  virtual ISurface* GetNotFoundSurface() = 0;
  virtual DataModel::Objects::IConstAction* GetNotFoundAction() = 0;
  virtual System::ITimerProvider* GetTimerProvider() = 0;
  virtual System::IThreadInvoker* GetThreadInvoker() = 0;

  // Derived ".default", ".min", ".max" objects of AddParam are writable, those
  // of the other parameter kinds read-only. Disconnectable kinds join the
  // disconnect list, proxies the proxy list (only when registered).
  virtual bool AddParam(const char* id, IParam* param, int flags, int owned) = 0;
  virtual bool AddDisconnectableParam(
      const char* id, DataModel::TICaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>* param,
      int flags, int owned) = 0;
  virtual bool AddParamProxy(const char* id, DataModel::TICaptureObjectProxy<IConstParam, IParam>* param,
                             int flags, int owned) = 0;
  virtual bool AddTimerProxyParam(const char* id,
                                  DataModel::TICaptureObjectTimerProxy<IConstParam, IParam>* param, int flags,
                                  int owned) = 0;
  virtual bool AddConstParam(const char* id, IConstParam* param, int flags, int owned) = 0;
  virtual bool AddDisconnectableConstParam(
      const char* id,
      DataModel::TIConstCaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>* param, int flags,
      int owned) = 0;
  virtual bool AddConstParamProxy(const char* id, DataModel::TIConstCaptureObjectProxy<IConstParam>* param,
                                  int flags, int owned) = 0;
  virtual bool AddTimerProxyConstParam(const char* id,
                                       DataModel::TIConstCaptureObjectTimerProxy<IConstParam>* param,
                                       int flags, int owned) = 0;
  virtual bool AddCurve(const char* id, ICurve* curve, int flags, int owned) = 0;
  virtual bool AddCurveProxy(const char* id, DataModel::TICaptureObjectProxy<IConstCurve, ICurve>* curve,
                             int flags, int owned) = 0;
  virtual bool AddConstCurve(const char* id, IConstCurve* curve, int flags, int owned) = 0;
  virtual bool AddDisconnectableConstCurve(
      const char* id,
      DataModel::TIConstCaptureObjectWrapper<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>*
          curve,
      int flags, int owned) = 0;
  virtual bool AddConstCurveProxy(const char* id, DataModel::TIConstCaptureObjectProxy<IConstCurve>* curve,
                                  int flags, int owned) = 0;
  virtual bool AddTimerProxyConstCurve(const char* id,
                                       DataModel::TIConstCaptureObjectTimerProxy<IConstCurve>* curve,
                                       int flags, int owned) = 0;
  virtual bool AddString(const char* id, IString* text, int flags, int owned) = 0;
  virtual bool AddDisconnectableString(
      const char* id,
      DataModel::TICaptureObjectWrapper<const char*, DataModel::Objects::IConstStringInfo>* text, int flags,
      int owned) = 0;
  virtual bool AddStringProxy(const char* id, DataModel::TICaptureObjectProxy<IConstString, IString>* text,
                              int flags, int owned) = 0;
  virtual bool AddConstString(const char* id, IConstString* text, int flags, int owned) = 0;
  virtual bool AddDisconnectableConstString(
      const char* id,
      DataModel::TIConstCaptureObjectWrapper<const char*, DataModel::Objects::IConstStringInfo>* text,
      int flags, int owned) = 0;
  virtual bool AddConstStringProxy(const char* id, DataModel::TIConstCaptureObjectProxy<IConstString>* text,
                                   int flags, int owned) = 0;
  virtual bool AddSurfaceProxy(const char* id,
                               DataModel::TICaptureObjectProxy<IConstSurface, ISurface>* surface, int flags,
                               int owned) = 0;
  virtual bool AddConstSurface(const char* id, IConstSurface* surface, int flags, int owned) = 0;
  virtual bool AddDisconnectableConstSurface(
      const char* id,
      DataModel::TIConstCaptureObjectWrapper<const Math::IBinaryFunction&,
                                             DataModel::Objects::IConstSurfaceInfo>* surface,
      int flags, int owned) = 0;
  virtual bool AddConstSurfaceProxy(const char* id,
                                    DataModel::TIConstCaptureObjectProxy<IConstSurface>* surface, int flags,
                                    int owned) = 0;
  // Owned 1 hands the object over even when the id was refused.
  virtual bool AddAction(const char* id, DataModel::Objects::IConstAction* action, int owned) = 0;
  virtual bool AddConstCollection(const char* id, DataModel::IConstCollection* collection, int owned) = 0;
  virtual bool AddCollection(const char* id, DataModel::ICollection* collection, int owned) = 0;
  // Links and animators: paused while a state is applied, disconnected last.
  virtual void AddDisconnectAndPause(DataModel::IDisconnectAndPause* object, int owned) = 0;
  virtual void AddDisconnect(Core::IDisconnect* object, int owned) = 0;
  // Keeps the holder and deletes it, with the object it holds, when the model
  // is cleared or destroyed, in the order the holders were added. Never fails.
  virtual void AddOwnedObject(Core::IDestroy* holder) = 0;
  virtual ISkinModelExposure* GetExposure() = 0;
  // False for an unknown or already persistent id, without a message.
  virtual bool MakePersistent(const char* id, bool notifyEdits) = 0;
  virtual bool Expose(const char* id) = 0;
  virtual ISkinDynamicObjectsDictionary* GetExposedObjects() = 0;
  virtual const ISkinDynamicObjectsDictionary* GetExposedObjects() const = 0;
  virtual ISkinDynamicObjectsDictionary* GetPersistentObjects() = 0;
  virtual const ISkinDynamicObjectsDictionary* GetPersistentObjects() const = 0;
  // Every registered object and derived object, under its identifier.
  virtual ISkinDynamicObjectsDictionary* GetObjects() = 0;
  virtual const ISkinDynamicObjectsDictionary* GetObjects() const = 0;
  // Unregisters id everywhere; the object itself is not deleted.
  virtual void RemoveObject(const char* id) = 0;
  // Whenever a persistent object changes.
  virtual Core::IEventProvider* GetPersistentStateChangedEvent() = 0;
  // When an object made persistent with notifyEdits changes.
  virtual Core::IEventProvider* GetPersistentValueEditedEvent() = 0;
};

}  // namespace Vexa::SkinEngine
