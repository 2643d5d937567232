/*
 * Registers the values, actions and collections of one skin under string ids and takes them down
 * again in a fixed order. Registration puts a dynamic-object wrapper in m_objects, which owns it;
 * MakePersistent and Expose look the id up there and enter the same wrapper, unowned, in a second
 * dictionary, so registration has to come first. Persistent objects feed two relays that raise the
 * model's own events. Disconnect unhooks the relays and the listed sources, and Clear then empties
 * the dictionaries before it deletes the owned objects.
 */
#include "SkinEngine/CSkinModel.h"

#include "Core/IRefreshTime.h"
#include "Core/IValueChangedEventProvider.h"
#include "Core/TIdentifier.h"
#include "SkinEngine/DynamicObjectHelpers.h"
#include "SkinEngine/ExposeHelpers.h"
#include "SkinEngine/SkinModelRegistrations.h"

namespace Vexa::SkinEngine {

using namespace DataModel::Objects;

namespace {

// Lets a null id pass as the empty key, since std::string cannot be built from a null pointer.
const char* Key(const char* id) { return id ? id : ""; }

// The event a persistent object's relays listen to: its value-changed event,
// or the items-changed event of a collection.
Core::IEventProvider* ChangeEventOf(Runtime::IDynamicObject* object) {
  if (!object) return nullptr;
  // GetInterface returns a void pointer, so the cast must name exactly the interface whose
  // identifier was asked for. The value-changed event is tried first and wins if an object offers
  // both.
  if (void* provider = object->GetInterface(Core::GetIdentifier<Core::IValueChangedEventProvider>()))
    return &static_cast<Core::IValueChangedEventProvider*>(provider)->GetValueChangedEvent();
  if (void* collection = object->GetInterface(Core::GetIdentifier<DataModel::ICollection>()))
    return &static_cast<DataModel::ICollection*>(collection)->GetItemsChangedEvent();
  // Neither interface is present: MakePersistent still accepts such an object, but no relay is
  // attached to it.
  return nullptr;
}

// Puts a wrapper that carries only the description into the dictionary. The last argument 1 hands
// the wrapper to the dictionary; the description itself stays with its source, which therefore has
// to outlive the entry.
bool AddInfoObject(Runtime::IDynamicObjectsDictionary& objects, const std::string& key,
                   const IConstParamInfo& info) {
  Runtime::CDynamicObject* object = new Runtime::CDynamicObject;
  AddParamInfoInterface(*object, &info);
  return objects.Add(key.c_str(), object, 1);
}

// The axes of a curve, the second only when the first was taken.
bool ExposeCurveInfo(const IConstCurveInfo& info, const char* id,
                     Runtime::IDynamicObjectsDictionary& objects) {
  // For the id "eq" the entries are "eq.x_info" and "eq.y_info", next to the curve's own entry
  // "eq".
  const std::string key = Key(id);
  return AddInfoObject(objects, key + ".x_info", info.GetXInfo()) &&
         AddInfoObject(objects, key + ".y_info", info.GetYInfo());
}

// Builds the wrapper in layers: the read-only interface is there in every case, the writable and
// refresh-time ones only when their pointer is given. Callers pass the same object in several
// arguments to say which roles it plays, and null for a role it must not offer to the skin.
Runtime::CDynamicObject* ParamObject(IConstCaptureParam* param, ICaptureParam* writable,
                                     Core::IRefreshTime* refresh) {
  Runtime::CDynamicObject* object = CreateConstParamObject(param);
  if (writable) AddParamInterface(*object, writable);
  if (refresh) AddRefreshTimeInterface(*object, refresh);
  return object;
}

Runtime::CDynamicObject* CurveObject(IConstCaptureCurve* curve, ICaptureCurve* writable,
                                     Core::IRefreshTime* refresh) {
  Runtime::CDynamicObject* object = CreateConstCurveObject(curve);
  if (writable) AddCurveInterface(*object, writable);
  if (refresh) AddRefreshTimeInterface(*object, refresh);
  return object;
}

Runtime::CDynamicObject* StringObject(IConstCaptureString* text, ICaptureString* writable) {
  Runtime::CDynamicObject* object = CreateConstStringObject(text);
  if (writable) AddStringInterface(*object, writable);
  return object;
}

// The writable pointer decides whether the skin can change the surface: AddSurfaceProxy passes the
// surface twice, the const registrations pass null.
Runtime::CDynamicObject* SurfaceObject(IConstCaptureSurface* surface, ICaptureSurface* writable) {
  Runtime::CDynamicObject* object = CreateConstSurfaceObject(surface);
  if (writable) AddSurfaceInterface(*object, writable);
  return object;
}

}  // namespace

// Only m_objects gets the log; the persistent and exposed dictionaries are built with null. The
// body fills in the placeholders that the GetNotFound methods hand out, so a failed lookup can
// yield an object showing "?" instead of a null pointer. They are members, not registered objects,
// which is why Clear leaves them alone.
CSkinModel::CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* invoker,
                       Core::IMessageLog* log)
    : m_notFoundAction(nullptr, 0),
      m_pTimerProvider(timerProvider),
      m_pInvoker(invoker),
      m_persistent(nullptr),
      m_exposed(nullptr),
      m_objects(log),
      m_stateChangedRelay(this, &CSkinModel::OnPersistentStateChanged),
      m_editedRelay(this, &CSkinModel::OnPersistentValueEdited) {
  // One description serves as the pattern for the placeholder parameter and for the two curve axes
  // and three surface axes below.
  CParamInfo unknown("?", 0.f, kParamTypeFloat, 0.f, 0.f, "?");
  unknown.SetComment("Parameter not found");
  CParamInfo& param = m_notFoundParam.GetWritableInfo();
  param.Assign(unknown);
  param.SetName("?");
  param.SetComment("Parameter not found");
  m_notFoundParam.SetValue(0.f);

  CCurveInfo& curve = m_notFoundCurve.GetWritableInfo();
  curve.AssignName("?");
  curve.AssignComment("Curve not found");
  for (CParamInfo* axis : {&curve.GetWritableXInfo(), &curve.GetWritableYInfo()}) {
    axis->Assign(unknown);
    axis->SetName("?");
    axis->SetComment("Parameter not found");
  }

  CSurfaceInfo& surface = m_notFoundSurface.GetWritableInfo();
  surface.AssignName("?");
  surface.AssignComment("Surface not found");
  for (CParamInfo* axis :
       {&surface.GetWritableXInfo(), &surface.GetWritableYInfo(), &surface.GetWritableZInfo()}) {
    axis->Assign(unknown);
    axis->SetName("?");
    axis->SetComment("Parameter not found");
  }

  m_notFoundString.GetWritableInfo().SetName("?");
  m_notFoundString.GetWritableInfo().SetComment("String not found");
  m_notFoundString.SetValue("?");

  m_notFoundAction.GetWritableInfo().SetName("?");
  m_notFoundAction.GetWritableInfo().SetComment("Action not found");
}

// The qualified names fix the calls to this class's versions: both methods are virtual, and the
// part of a derived class is already gone when this runs.
CSkinModel::~CSkinModel() {
  CSkinModel::Disconnect();
  CSkinModel::Clear();
}

Runtime::CDynamicObject* CSkinModel::WrapCollection(DataModel::IConstCollection* collection) {
  if (!collection) return nullptr;
  Runtime::CDynamicObject* object = new Runtime::CDynamicObject;
  AddConstCollectionInterface(*object, collection);
  return object;
}

// Settles who deletes a registered object. Any owned value other than 1 leaves it with the caller.
// With owned 1 and some flag set the model adopts it; with flags 0 it is deleted on the spot, so
// AddString(id, text, 0, 1) returns true and text must not be used afterwards.
template <class T>
void CSkinModel::TakeOwnership(T* object, int owned, int flags) {
  if (owned != 1) return;
  if (flags)
    AdoptObject<T>(*this, object);
  else
    delete object;  // nothing in the skin uses it
}

// One registration: the object under id (flag 1), its descriptions (flag 2),
// a parameter's derived objects (4, 8, 16), then the ownership. The derived
// objects listen to the source's description and are deleted in the order
// they came, so they are handed over before the source is.
#define VEXA_REGISTER(object, makeWrapper, addInfos, addDerived, onRegistered)    \
  do {                                                                            \
    if (!(object)) return false;                                                  \
    bool result = true;                                                           \
    if (flags & kExposeObject) result = m_objects.Add(Key(id), (makeWrapper), 1); \
    if (result && (flags & kExposeInfo)) result = (addInfos);                     \
    if (result) result = (addDerived);                                            \
    TakeOwnership(object, owned, flags);                                          \
    if (result && flags) onRegistered;                                            \
    return result;                                                                \
  } while (false)

// The macro uses the local names id, flags and owned, and evaluates its arguments only when their
// step is reached, so a null object returns false before any wrapper is built. Ownership is
// settled even when an earlier step failed: after false for a non-null object with owned 1, the
// caller must not delete it. The last argument runs only on success with a flag set, which keeps
// an object just deleted for flags 0 out of the lists.
bool CSkinModel::AddParam(const char* id, IParam* param, int flags, int owned) {
  VEXA_REGISTER(param, ParamObject(param, param, nullptr), ExposeParamInfo(param, id, m_objects),
                ExposeParamLimits(*this, id, param, flags), (void)0);
}

// Also enters the parameter in m_disconnect, so that Disconnect cuts it from its source before
// Clear deletes anything.
bool CSkinModel::AddDisconnectableParam(const char* id,
                                        DataModel::TICaptureObjectWrapper<float, IConstParamInfo>* param,
                                        int flags, int owned) {
  VEXA_REGISTER(param, ParamObject(param, param, nullptr), ExposeParamInfo(param, id, m_objects),
                ExposeParamLimits(*this, id, static_cast<IConstParam*>(param), flags),
                m_disconnect.push_back(param));
}

// The proxy goes into m_proxies, not m_disconnect: Disconnect forgets it without calling it.
bool CSkinModel::AddParamProxy(const char* id, DataModel::TICaptureObjectProxy<IConstParam, IParam>* param,
                               int flags, int owned) {
  VEXA_REGISTER(param, ParamObject(param, param, nullptr), ExposeParamInfo(param, id, m_objects),
                ExposeParamLimits(*this, id, static_cast<IConstParam*>(param), flags),
                m_proxies.push_back(param));
}

// The parameter is passed a third time as its own refresh time, so the wrapper also carries that
// interface. It joins no list, so Disconnect does not reach it unless it is added through
// AddDisconnect too.
bool CSkinModel::AddTimerProxyParam(const char* id,
                                    DataModel::TICaptureObjectTimerProxy<IConstParam, IParam>* param,
                                    int flags, int owned) {
  VEXA_REGISTER(param, ParamObject(param, param, param), ExposeParamInfo(param, id, m_objects),
                ExposeParamLimits(*this, id, static_cast<IConstParam*>(param), flags), (void)0);
}

// Null for the writable role keeps the wrapper read-only; descriptions and derived limit objects
// are made as for a writable parameter.
bool CSkinModel::AddConstParam(const char* id, IConstParam* param, int flags, int owned) {
  VEXA_REGISTER(param, ParamObject(param, nullptr, nullptr), ExposeParamInfo(param, id, m_objects),
                ExposeParamLimits(*this, id, param, flags), (void)0);
}

bool CSkinModel::AddDisconnectableConstParam(
    const char* id, DataModel::TIConstCaptureObjectWrapper<float, IConstParamInfo>* param, int flags,
    int owned) {
  VEXA_REGISTER(param, ParamObject(param, nullptr, nullptr), ExposeParamInfo(param, id, m_objects),
                ExposeParamLimits(*this, id, static_cast<IConstParam*>(param), flags),
                m_disconnect.push_back(param));
}

bool CSkinModel::AddConstParamProxy(const char* id, DataModel::TIConstCaptureObjectProxy<IConstParam>* param,
                                    int flags, int owned) {
  VEXA_REGISTER(param, ParamObject(param, nullptr, nullptr), ExposeParamInfo(param, id, m_objects),
                ExposeParamLimits(*this, id, static_cast<IConstParam*>(param), flags),
                m_proxies.push_back(param));
}

bool CSkinModel::AddTimerProxyConstParam(const char* id,
                                         DataModel::TIConstCaptureObjectTimerProxy<IConstParam>* param,
                                         int flags, int owned) {
  VEXA_REGISTER(param, ParamObject(param, nullptr, param), ExposeParamInfo(param, id, m_objects),
                ExposeParamLimits(*this, id, static_cast<IConstParam*>(param), flags), (void)0);
}

// Curves have no derived objects, so flags 4, 8 and 16 add no entry. They still count as flags for
// ownership: with flags 4 and owned 1 the curve is adopted and kept until Clear, not deleted at
// once. GetInfo is called only after the macro's null check.
bool CSkinModel::AddCurve(const char* id, ICurve* curve, int flags, int owned) {
  VEXA_REGISTER(curve, CurveObject(curve, curve, nullptr), ExposeCurveInfo(curve->GetInfo(), id, m_objects),
                true, (void)0);
}

bool CSkinModel::AddCurveProxy(const char* id, DataModel::TICaptureObjectProxy<IConstCurve, ICurve>* curve,
                               int flags, int owned) {
  VEXA_REGISTER(curve, CurveObject(curve, curve, nullptr), ExposeCurveInfo(curve->GetInfo(), id, m_objects),
                true, m_proxies.push_back(curve));
}

bool CSkinModel::AddConstCurve(const char* id, IConstCurve* curve, int flags, int owned) {
  VEXA_REGISTER(curve, CurveObject(curve, nullptr, nullptr), ExposeCurveInfo(curve->GetInfo(), id, m_objects),
                true, (void)0);
}

// Read-only for the skin, but still listed for Disconnect, because the wrapper follows a source
// that may have to be let go before the curve is deleted.
bool CSkinModel::AddDisconnectableConstCurve(
    const char* id, DataModel::TIConstCaptureObjectWrapper<const Math::IFunction&, IConstCurveInfo>* curve,
    int flags, int owned) {
  VEXA_REGISTER(curve, CurveObject(curve, nullptr, nullptr), ExposeCurveInfo(curve->GetInfo(), id, m_objects),
                true, m_disconnect.push_back(curve));
}

bool CSkinModel::AddConstCurveProxy(const char* id, DataModel::TIConstCaptureObjectProxy<IConstCurve>* curve,
                                    int flags, int owned) {
  VEXA_REGISTER(curve, CurveObject(curve, nullptr, nullptr), ExposeCurveInfo(curve->GetInfo(), id, m_objects),
                true, m_proxies.push_back(curve));
}

// Read-only with a refresh time: the second argument is null and the third is the curve itself.
bool CSkinModel::AddTimerProxyConstCurve(const char* id,
                                         DataModel::TIConstCaptureObjectTimerProxy<IConstCurve>* curve,
                                         int flags, int owned) {
  VEXA_REGISTER(curve, CurveObject(curve, nullptr, curve), ExposeCurveInfo(curve->GetInfo(), id, m_objects),
                true, (void)0);
}

// Strings have no descriptions: only flag 1 counts.
bool CSkinModel::AddString(const char* id, IString* text, int flags, int owned) {
  // The two true arguments stand for the description and derived steps. Flag 2 alone therefore
  // succeeds without adding an entry, yet still makes the model adopt a string passed with owned
  // 1.
  VEXA_REGISTER(text, StringObject(text, text), true, true, (void)0);
}

bool CSkinModel::AddDisconnectableString(
    const char* id, DataModel::TICaptureObjectWrapper<const char*, IConstStringInfo>* text, int flags,
    int owned) {
  VEXA_REGISTER(text, StringObject(text, text), true, true, m_disconnect.push_back(text));
}

bool CSkinModel::AddStringProxy(const char* id, DataModel::TICaptureObjectProxy<IConstString, IString>* text,
                                int flags, int owned) {
  VEXA_REGISTER(text, StringObject(text, text), true, true, m_proxies.push_back(text));
}

bool CSkinModel::AddConstString(const char* id, IConstString* text, int flags, int owned) {
  VEXA_REGISTER(text, StringObject(text, nullptr), true, true, (void)0);
}

bool CSkinModel::AddDisconnectableConstString(
    const char* id, DataModel::TIConstCaptureObjectWrapper<const char*, IConstStringInfo>* text, int flags,
    int owned) {
  VEXA_REGISTER(text, StringObject(text, nullptr), true, true, m_disconnect.push_back(text));
}

bool CSkinModel::AddConstStringProxy(const char* id, DataModel::TIConstCaptureObjectProxy<IConstString>* text,
                                     int flags, int owned) {
  VEXA_REGISTER(text, StringObject(text, nullptr), true, true, m_proxies.push_back(text));
}

// Flag 2 exposes the surface's descriptions through ExposeSurfaceInfo; as with curves, there is no
// derived step.
bool CSkinModel::AddSurfaceProxy(const char* id,
                                 DataModel::TICaptureObjectProxy<IConstSurface, ISurface>* surface, int flags,
                                 int owned) {
  VEXA_REGISTER(surface, SurfaceObject(surface, surface), ExposeSurfaceInfo(surface, id, m_objects), true,
                m_proxies.push_back(surface));
}

bool CSkinModel::AddConstSurface(const char* id, IConstSurface* surface, int flags, int owned) {
  VEXA_REGISTER(surface, SurfaceObject(surface, nullptr), ExposeSurfaceInfo(surface, id, m_objects), true,
                (void)0);
}

bool CSkinModel::AddDisconnectableConstSurface(
    const char* id,
    DataModel::TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, IConstSurfaceInfo>* surface,
    int flags, int owned) {
  VEXA_REGISTER(surface, SurfaceObject(surface, nullptr), ExposeSurfaceInfo(surface, id, m_objects), true,
                m_disconnect.push_back(surface));
}

bool CSkinModel::AddConstSurfaceProxy(const char* id,
                                      DataModel::TIConstCaptureObjectProxy<IConstSurface>* surface, int flags,
                                      int owned) {
  VEXA_REGISTER(surface, SurfaceObject(surface, nullptr), ExposeSurfaceInfo(surface, id, m_objects), true,
                m_proxies.push_back(surface));
}

#undef VEXA_REGISTER

// Takes no flags, so an action is always put in the dictionary. It is adopted even if that fails,
// so with owned 1 the caller gives it up in both cases, except when it is null.
bool CSkinModel::AddAction(const char* id, IConstAction* action, int owned) {
  if (!action) return false;
  Runtime::CDynamicObject* object = new Runtime::CDynamicObject;
  AddActionInterface(*object, action);
  const bool result = m_objects.Add(Key(id), object, 1);
  if (owned == 1) AdoptObject(*this, action);
  return result;
}

// Ownership is passed on to ExposeConstCollection instead of being settled here. The collection is
// listed for Disconnect only on success, so a refused one is never called later.
bool CSkinModel::AddConstCollection(const char* id, DataModel::IConstCollection* collection, int owned) {
  if (!collection) return false;
  const bool result = ExposeConstCollection(*this, id, collection, owned);
  if (result) m_disconnect.push_back(collection);
  return result;
}

bool CSkinModel::AddCollection(const char* id, DataModel::ICollection* collection, int owned) {
  if (!collection) return false;
  const bool result = ExposeCollection(*this, id, collection, owned);
  if (result) m_disconnect.push_back(collection);
  return result;
}

// Kept in a list of its own, which Disconnect works through after m_disconnect. The object gets no
// id and no wrapper, so the skin cannot look it up.
void CSkinModel::AddDisconnectAndPause(DataModel::IDisconnectAndPause* object, int owned) {
  if (!object) return;
  m_disconnectAndPause.push_back(object);
  if (owned == 1) AdoptObject(*this, object);
}

void CSkinModel::AddDisconnect(Core::IDisconnect* object, int owned) {
  if (!object) return;
  m_disconnect.push_back(object);
  if (owned == 1) AdoptObject(*this, object);
}

// Clear deletes the holders in the order of these calls, so whatever depends on another owned
// object has to be added before it. A null holder is ignored.
void CSkinModel::AddOwnedObject(Core::IDestroy* holder) {
  if (holder) m_owned.push_back(holder);
}

// Enters an already registered object in the persistent dictionary and hooks the relays to its
// change event. The 0 leaves the wrapper owned by m_objects. If the dictionary refuses the entry,
// no listener is attached, so every hooked relay belongs to an entry that RemoveRelays can find
// again.
bool CSkinModel::MakePersistent(const char* id, bool notifyEdits) {
  Runtime::IDynamicObject* object = m_objects.Find(Key(id));
  if (!object) return false;
  if (!m_persistent.Add(Key(id), object, 0)) return false;
  if (Core::IEventProvider* event = ChangeEventOf(object)) {
    event->AppendListener(&m_stateChangedRelay);
    // Only with notifyEdits does a change also raise the value-edited event; the state-changed
    // event is raised either way.
    if (notifyEdits) event->AppendListener(&m_editedRelay);
  }
  return true;
}

// Like MakePersistent, this needs the id in m_objects first and shares the wrapper without owning
// it, but it attaches no relays.
bool CSkinModel::Expose(const char* id) {
  Runtime::IDynamicObject* object = m_objects.Find(Key(id));
  if (!object) return false;
  return m_exposed.Add(Key(id), object, 0);
}

// Removes both relays without asking whether the second was attached, because notifyEdits is not
// stored anywhere.
void CSkinModel::RemoveRelays(Runtime::IDynamicObject* object) {
  if (Core::IEventProvider* event = ChangeEventOf(object)) {
    event->RemoveListener(&m_stateChangedRelay);
    event->RemoveListener(&m_editedRelay);
  }
}

// Works on a copy of the id, which stays valid even if the caller's text belongs to something
// removed here. The relays come off while the wrapper can still be found, and m_objects goes last
// because it owns the wrapper the other two dictionaries refer to. The registered object itself
// stays in the ownership and disconnect lists until Disconnect or Clear.
void CSkinModel::RemoveObject(const char* id) {
  const std::string key = Key(id);
  if (Runtime::IDynamicObject* object = m_objects.Find(key.c_str())) RemoveRelays(object);
  m_exposed.Remove(key.c_str());
  m_persistent.Remove(key.c_str());
  m_objects.Remove(key.c_str());
}

void CSkinModel::Enable(bool enable) {
  // Listeners hear only real changes, so a repeated Disconnect does not announce the disabled
  // state again.
  if (enable == m_enabled) return;
  m_enabled = enable;
  m_enabledChangedEvent.Notify();
}

// The model is disabled first, so listeners to that event run while the sources are still
// connected. The relays come off next, so values that change during the disconnects below no
// longer raise the persistent events.
void CSkinModel::Disconnect() {
  Enable(false);
  std::unique_ptr<Containers::TIIterator<Runtime::IDynamicObject>> walk(m_persistent.CreateIterator());
  for (walk->GoToFirst(); !walk->IsEnd(); walk->Next()) RemoveRelays(walk->GetCurrent());
  // The iterator is released before any object is disconnected, since those calls may change the
  // dictionary it walks.
  walk.reset();
  // Copies: a disconnect may register or unregister others.
  const std::vector<Core::IDisconnect*> disconnect = m_disconnect;
  const std::vector<DataModel::IDisconnectAndPause*> disconnectAndPause = m_disconnectAndPause;
  for (Core::IDisconnect* object : disconnect) object->Disconnect();
  for (DataModel::IDisconnectAndPause* object : disconnectAndPause) object->Disconnect();
  // The lists are emptied only after both loops, which also drops entries added during the loops.
  m_disconnect.clear();
  m_disconnectAndPause.clear();
  m_proxies.clear();
}

// Goes from users to used: the sources are disconnected, then the two dictionaries that only refer
// to wrappers are emptied, then m_objects, which deletes the wrappers, and last the objects those
// wrappers point to. Deleting the owned objects earlier would leave wrappers with dangling
// pointers.
void CSkinModel::Clear() {
  CSkinModel::Disconnect();
  m_exposed.Clear();
  m_persistent.Clear();
  m_objects.Clear();
  std::vector<Core::IDestroy*> owned;
  // The swap empties m_owned before the first delete, so a destructor that calls back into
  // AddOwnedObject cannot disturb the loop.
  owned.swap(m_owned);
  // Front to back matters: a parameter's derived objects were handed over before their source and
  // listen to its description, so they must go first.
  for (Core::IDestroy* holder : owned) delete holder;
}

}  // namespace Vexa::SkinEngine
