/*
 * Registers interface pointers on a dynamic object, each under the identifier of its interface.
 * The Add functions put one interface on an existing object, and the Create functions build a new
 * object that offers both a capture interface and its change events. Nearly all of them go through
 * AddNonOwned, where the static type of the pointer selects the identifier.
 */
#include "SkinEngine/DynamicObjectHelpers.h"

#include "Core/TOwnership.h"

namespace Vexa::SkinEngine {

namespace {

// I is the interface the identifier names: the holder keeps exactly that
// pointer, so the caller's cast of the untyped pointer back to I is right
// even through virtual bases.
template <class I>
bool AddNonOwned(Runtime::CDynamicObject& object, I* pointer) {
  // A null pointer leaves the object unchanged, so a later lookup cannot find an interface with
  // nothing behind it.
  if (!pointer) return false;
  return object.AddInterface(new Core::TOwnership<I>(pointer, 0), Core::GetIdentifier<I>());
}

// The new object is returned as a raw pointer and belongs to the caller. A null capture gives
// null, not an empty object.
template <class I>
Runtime::CDynamicObject* CreateConstObject(I* capture) {
  if (!capture) return nullptr;
  Runtime::CDynamicObject* object = new Runtime::CDynamicObject;
  AddNonOwned<Core::IValueChangedEventProvider>(*object, capture);
  AddNonOwned<I>(*object, capture);
  return object;
}

}  // namespace

using namespace DataModel::Objects;

bool AddValueChangedInterface(Runtime::CDynamicObject& object, Core::IValueChangedEventProvider* provider) {
  return AddNonOwned(object, provider);
}

// Differs from AddParamInterface only in the parameter type, and through it in the identifier.
// Changing the type in a signature therefore changes what the pointer can be looked up by.
bool AddConstParamInterface(Runtime::CDynamicObject& object, IConstCaptureParam* param) {
  return AddNonOwned(object, param);
}

bool AddParamInterface(Runtime::CDynamicObject& object, ICaptureParam* param) {
  return AddNonOwned(object, param);
}

bool AddConstCurveInterface(Runtime::CDynamicObject& object, IConstCaptureCurve* curve) {
  return AddNonOwned(object, curve);
}

bool AddCurveInterface(Runtime::CDynamicObject& object, ICaptureCurve* curve) {
  return AddNonOwned(object, curve);
}

bool AddConstSurfaceInterface(Runtime::CDynamicObject& object, IConstCaptureSurface* surface) {
  return AddNonOwned(object, surface);
}

bool AddSurfaceInterface(Runtime::CDynamicObject& object, ICaptureSurface* surface) {
  return AddNonOwned(object, surface);
}

bool AddConstStringInterface(Runtime::CDynamicObject& object, IConstCaptureString* text) {
  return AddNonOwned(object, text);
}

bool AddStringInterface(Runtime::CDynamicObject& object, ICaptureString* text) {
  return AddNonOwned(object, text);
}

// Does not use AddNonOwned, which would deduce a const type and ask for the identifier of that.
// Here the holder keeps the const, while the identifier is that of the plain interface.
bool AddParamInfoInterface(Runtime::CDynamicObject& object, const IConstParamInfo* info) {
  if (!info) return false;
  return object.AddInterface(new Core::TOwnership<const IConstParamInfo>(info, 0),
                             Core::GetIdentifier<IConstParamInfo>());
}

bool AddActionInterface(Runtime::CDynamicObject& object, IConstAction* action) {
  return AddNonOwned(object, action);
}

bool AddConstCollectionInterface(Runtime::CDynamicObject& object, DataModel::IConstCollection* collection) {
  return AddNonOwned(object, collection);
}

bool AddCollectionInterface(Runtime::CDynamicObject& object, DataModel::ICollection* collection) {
  return AddNonOwned(object, collection);
}

bool AddRefreshTimeInterface(Runtime::CDynamicObject& object, Core::IRefreshTime* refreshTime) {
  return AddNonOwned(object, refreshTime);
}

// The object holds the bare pointer, so the param must stay alive for as long as the object is
// used. The same goes for the curve, surface and string versions below.
Runtime::CDynamicObject* CreateConstParamObject(IConstCaptureParam* param) {
  return CreateConstObject(param);
}

Runtime::CDynamicObject* CreateConstCurveObject(IConstCaptureCurve* curve) {
  return CreateConstObject(curve);
}

Runtime::CDynamicObject* CreateConstSurfaceObject(IConstCaptureSurface* surface) {
  return CreateConstObject(surface);
}

Runtime::CDynamicObject* CreateConstStringObject(IConstCaptureString* text) {
  return CreateConstObject(text);
}

}  // namespace Vexa::SkinEngine
