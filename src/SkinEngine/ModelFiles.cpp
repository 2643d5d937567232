/*
 * Loads a stand-alone model file into an existing model, and publishes the exposed objects of one
 * model in another. Parsing sets up a parser and a factory for a single call and runs the
 * pre-parse before the parse. Both exports first take a snapshot of the source's exposed objects
 * with their prefixed names, then walk it: one puts the objects themselves into the target's
 * dictionary, the other picks a proxy class by the interface an object answers to and hands the
 * target a new proxy. A refused name does not end the walk, it just turns the result false.
 */
#include "SkinEngine/ModelFiles.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/TIdentifier.h"
#include "DataModel/TCaptureValueMTProxy.h"
#include "DataModel/TObjectMTProxy.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/CSkinParser.h"

namespace Vexa::SkinEngine {

using namespace DataModel::Objects;

namespace {

// Used when there is no exposure to ask, and for strings, whose query answers yes or no instead of
// giving flags.
const int kAllFlags = 7;

using CExportedObjects = std::vector<std::pair<std::string, Runtime::IDynamicObject*>>;

// The exposed objects of source under their names in the target. Taken in
// one walk before anything is registered, so that a listener of the
// target's dictionary cannot disturb the iteration.
CExportedObjects CollectExposedObjects(ISkinModel& source) {
  // Holds copies of the names but bare pointers to the objects, so it may be used only while
  // source keeps those objects alive.
  CExportedObjects exported;
  ISkinDynamicObjectsDictionary* exposed = source.GetExposedObjects();
  if (!exposed) return exported;
  const char* modelId = source.GetId();
  // With model id "eq", the exposed id "gain" becomes "eq.gain"; with a null or empty model id it
  // stays "gain".
  const std::string prefix = modelId && *modelId ? std::string(modelId) + "." : std::string();
  std::unique_ptr<Containers::TIIterator<Runtime::IDynamicObject>> objects(exposed->CreateIterator());
  std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(exposed->CreateIdIterator());
  objects->GoToFirst();
  ids->GoToFirst();
  // The two iterators advance in step, which pairs each object with its id only as long as both
  // walk the dictionary in the same order. The walk stops at the shorter one.
  for (; !objects->IsEnd() && !ids->IsEnd(); objects->Next(), ids->Next()) {
    const char* id = ids->GetCurrent();
    exported.emplace_back(prefix + (id ? id : ""), objects->GetCurrent());
  }
  return exported;
}

template <class I>
I* InterfaceOf(Runtime::IDynamicObject& object) {
  // The cast is right only because the identifier asked for is that of the same I. Callers take
  // null to mean that the object is not of this kind.
  return static_cast<I*>(object.GetInterface(Core::GetIdentifier<I>()));
}

// Registers one proxy of the given kind; true when the flags ask for nothing.
template <class TProxy, class TObject, class TAdd>
bool AddProxy(ISkinModel& target, ISkinModel& source, TObject* object, int flags, TAdd add) {
  // Tested before the proxy is created, so an unused name costs no allocation and no connection.
  if (flags == 0) return true;
  TProxy* proxy = new TProxy(object, target.GetThreadInvoker(), source.GetThreadInvoker());
  // Owned by the target from here on, also when the name is refused.
  return add(proxy, flags);
}

// The first matching kind decides; writable before read-only, surfaces,
// curves, parameters, strings. Other kinds are skipped (true).
bool ExportAsProxy(ISkinModel& target, ISkinModel& source, const char* name, Runtime::IDynamicObject& object,
                   const ISkinModelExposure* exposure) {
  // Lambdas, so that the exposure is asked only for the kind that matched and not for all four on
  // each object.
  auto surfaceFlags = [&] { return exposure ? exposure->GetSurfaceExposure(name) : kAllFlags; };
  auto curveFlags = [&] { return exposure ? exposure->GetCurveExposure(name) : kAllFlags; };
  auto paramFlags = [&] { return exposure ? exposure->GetParamExposure(name) : kAllFlags; };
  auto stringFlags = [&] { return !exposure || exposure->IsExposed(name) ? kAllFlags : 0; };

  // An object may answer to both the writable and the const interface. Asking for the const one
  // first would publish such an object read-only.
  if (ICaptureSurface* surface = InterfaceOf<ICaptureSurface>(object))
    return AddProxy<DataModel::CCaptureSurfaceMTProxy>(
        target, source, surface, surfaceFlags(),
        [&](auto* proxy, int flags) { return target.AddSurfaceProxy(name, proxy, flags, 1); });
  if (IConstCaptureSurface* surface = InterfaceOf<IConstCaptureSurface>(object))
    return AddProxy<DataModel::CConstCaptureSurfaceMTProxy>(
        target, source, surface, surfaceFlags(),
        [&](auto* proxy, int flags) { return target.AddConstSurfaceProxy(name, proxy, flags, 1); });
  if (ICaptureCurve* curve = InterfaceOf<ICaptureCurve>(object))
    return AddProxy<DataModel::CCaptureCurveMTProxy>(
        target, source, curve, curveFlags(),
        [&](auto* proxy, int flags) { return target.AddCurveProxy(name, proxy, flags, 1); });
  if (IConstCaptureCurve* curve = InterfaceOf<IConstCaptureCurve>(object))
    return AddProxy<DataModel::CConstCaptureCurveMTProxy>(
        target, source, curve, curveFlags(),
        [&](auto* proxy, int flags) { return target.AddConstCurveProxy(name, proxy, flags, 1); });
  if (ICaptureParam* param = InterfaceOf<ICaptureParam>(object))
    return AddProxy<DataModel::CCaptureParamMTProxy>(
        target, source, param, paramFlags(),
        [&](auto* proxy, int flags) { return target.AddParamProxy(name, proxy, flags, 1); });
  if (IConstCaptureParam* param = InterfaceOf<IConstCaptureParam>(object))
    return AddProxy<DataModel::CConstCaptureParamMTProxy>(
        target, source, param, paramFlags(),
        [&](auto* proxy, int flags) { return target.AddConstParamProxy(name, proxy, flags, 1); });
  if (ICaptureString* text = InterfaceOf<ICaptureString>(object))
    return AddProxy<DataModel::CCaptureStringMTProxy>(
        target, source, text, stringFlags(),
        [&](auto* proxy, int flags) { return target.AddStringProxy(name, proxy, flags, 1); });
  if (IConstCaptureString* text = InterfaceOf<IConstCaptureString>(object))
    return AddProxy<DataModel::CConstCaptureStringMTProxy>(
        target, source, text, stringFlags(),
        [&](auto* proxy, int flags) { return target.AddConstStringProxy(name, proxy, flags, 1); });
  return true;
}

}  // namespace

bool ParseModelFile(Core::IMessageLog* log, const char* path, ISkinModel* model) {
  if (!model || !path) {
    if (log) log->Log(0, "Fatal error: model parsing failed", 0);
    return false;
  }
  // The factory receives the parser's address, so the parser is declared first: locals are
  // destroyed in reverse order and it outlives the factory.
  CSkinParser parser(log);
  CSkinModelFactory factory(log, &parser, model, nullptr);
  // The pre-parse runs first so that the parse creates every object of the
  // file, used or not; a failed one is not repeated by the parse.
  if (!factory.PreParseModel(path)) {
    if (log) log->Log(0, "Fatal error: model parsing failed", 0);
    return false;
  }
  return factory.ParseModel(path);
}

bool ExportModelObjects(ISkinModel* target, ISkinModel* source, const ISkinModelExposure* exposure) {
  if (!target || !source) return false;
  ISkinDynamicObjectsDictionary* objects = target->GetObjects();
  if (!objects) return false;
  bool result = true;
  for (const auto& exported : CollectExposedObjects(*source)) {
    // A null entry is skipped without making the result false.
    if (!exported.second) continue;
    const char* name = exported.first.c_str();
    // The curve exposure decides for every kind of object.
    if (exposure && exposure->GetCurveExposure(name) == 0) continue;
    // Add stands left of && so that it runs even after an earlier refusal. With the operands
    // swapped, the first refused name would keep all later objects out of the target.
    result = objects->Add(name, exported.second, 0) && result;
  }
  return result;
}

bool ExportModelObjectsAsProxies(ISkinModel* target, ISkinModel* source, const ISkinModelExposure* exposure) {
  if (!target || !source) return false;
  bool result = true;
  for (const auto& exported : CollectExposedObjects(*source)) {
    if (!exported.second) continue;
    // The call comes before && for the same reason as in ExportModelObjects: one failure must not
    // stop the remaining exports.
    result = ExportAsProxy(*target, *source, exported.first.c_str(), *exported.second, exposure) && result;
  }
  return result;
}

}  // namespace Vexa::SkinEngine
