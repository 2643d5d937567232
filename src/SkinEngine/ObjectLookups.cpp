/*
 * Turns identifiers from a skin into typed interface pointers. The public functions differ only in
 * the interface they ask for and in the word that names it in an error. They hand both to one
 * shared template, which searches the dictionary, queries the found object for the interface and
 * reports a failure to the dictionary's log. The caller gets null after a failure, so it has to
 * check the result but need not log again.
 */
#include "SkinEngine/ObjectLookups.h"

#include <string>

#include "Core/TIdentifier.h"

namespace Vexa::SkinEngine {

using namespace DataModel::Objects;

namespace {

void Report(ISkinDynamicObjectsDictionary& objects, const std::string& text) {
  if (Core::IMessageLog* log = objects.GetMessageLog()) log->Log(0, text.c_str(), 0);
}

// The holders keep exactly the pointer of the interface their identifier
// names, so the untyped pointer converts straight back to I.
template <class I>
I* Find(const char* id, ISkinDynamicObjectsDictionary* objects, const char* kind) {
  if (!objects) return nullptr;
  // std::string must not be built from a null pointer, so a null id appears in the messages as an
  // empty name.
  const std::string name(id ? id : "");
  Runtime::IDynamicObject* object = objects->Find(id);
  if (!object) {
    Report(*objects, name + ": Unknown identifier (object does not exist).");
    return nullptr;
  }
  // An object answers only for the interfaces registered on it. With a curve stored under "gain",
  // FindParamObject gets null here and logs "gain: Unknown parameter identifier (wrong object
  // type)."
  void* found = object->GetInterface(Core::GetIdentifier<I>());
  if (!found) Report(*objects, name + ": Unknown " + kind + " identifier (wrong object type).");
  return static_cast<I*>(found);
}

}  // namespace

DataModel::ICollection* FindCollectionObject(const char* id, ISkinDynamicObjectsDictionary* objects) {
  return Find<DataModel::ICollection>(id, objects, "collection");
}
ICaptureParam* FindParamObject(const char* id, ISkinDynamicObjectsDictionary* objects) {
  return Find<ICaptureParam>(id, objects, "parameter");
}
ICaptureCurve* FindCurveObject(const char* id, ISkinDynamicObjectsDictionary* objects) {
  return Find<ICaptureCurve>(id, objects, "curve");
}
ICaptureSurface* FindSurfaceObject(const char* id, ISkinDynamicObjectsDictionary* objects) {
  return Find<ICaptureSurface>(id, objects, "surface");
}
ICaptureString* FindStringObject(const char* id, ISkinDynamicObjectsDictionary* objects) {
  return Find<ICaptureString>(id, objects, "string");
}
// The read-only lookups query a different identifier from the writable ones. A writable object is
// therefore found here only when the read-only interface was registered on it as well.
IConstCaptureParam* FindReadOnlyParamObject(const char* id, ISkinDynamicObjectsDictionary* objects) {
  return Find<IConstCaptureParam>(id, objects, "read only parameter");
}
IConstCaptureCurve* FindReadOnlyCurveObject(const char* id, ISkinDynamicObjectsDictionary* objects) {
  return Find<IConstCaptureCurve>(id, objects, "read only curve");
}
IConstCaptureString* FindReadOnlyStringObject(const char* id, ISkinDynamicObjectsDictionary* objects) {
  return Find<IConstCaptureString>(id, objects, "read only string");
}
IConstCaptureSurface* FindReadOnlySurfaceObject(const char* id, ISkinDynamicObjectsDictionary* objects) {
  return Find<IConstCaptureSurface>(id, objects, "read only surface");
}
const IConstParamInfo* FindParamInfoObject(const char* id, ISkinDynamicObjectsDictionary* objects) {
  return Find<IConstParamInfo>(id, objects, "parameter info");
}
IConstAction* FindActionObject(const char* id, ISkinDynamicObjectsDictionary* objects) {
  return Find<IConstAction>(id, objects, "action");
}
DataModel::IConstCollection* FindReadOnlyCollectionObject(const char* id,
                                                          ISkinDynamicObjectsDictionary* objects) {
  return Find<DataModel::IConstCollection>(id, objects, "read only collection");
}

}  // namespace Vexa::SkinEngine
