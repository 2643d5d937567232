// The object elements of the MODEL section: PARAM, STRING, CURVE, the formula
// objects and the value and time objects.
#include <memory>
#include <string>
#include <vector>

#include "DataModel/Objects/CCaptureCurve.h"
#include "DataModel/Objects/CCaptureCurveValueParam.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CCaptureParamAnimation.h"
#include "DataModel/Objects/CCaptureString.h"
#include "DataModel/Objects/CCaptureSurfaceFromCurveOverTime.h"
#include "DataModel/Objects/CCaptureSurfaceValueParam.h"
#include "DataModel/Objects/CCurveFromParamOverTime.h"
#include "DataModel/Objects/TParametrizedCaptureObject.h"
#include "DataModel/Wrappers/ModelObjectWrappers.h"
#include "Math/CConstant.h"
#include "SkinEngine/AttributeReaders.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/TConnectCommand.h"

namespace Vexa::SkinEngine {

using namespace DataModel::Objects;

namespace {

// Folds a missing and an empty attribute into null, so callers need one test. The pointer belongs
// to the attributes and is not a copy.
const char* NonEmptyValue(const Containers::IConstNamedAttributes& attributes, const char* name) {
  const char* value = attributes.GetValue(name);
  return value && *value ? value : nullptr;
}

// Takes ownership of the iterator and deletes it on return. The names are copied, so the list no
// longer depends on the iterator. A null iterator gives an empty list.
std::vector<std::string> Names(Containers::TIConstValueIterator<const char*>* iterator) {
  std::vector<std::string> names;
  std::unique_ptr<Containers::TIConstValueIterator<const char*>> walk(iterator);
  if (!walk) return names;
  for (walk->GoToFirst(); !walk->IsEnd(); walk->Next()) names.push_back(walk->GetCurrent());
  return names;
}

// The over-time objects keep their description to themselves; it is their
// own member, so writing its name and comment through it is sound.
template <class TInfo>
DataModel::IObjectInfo* WritableDescription(const TInfo& info) {
  // The dynamic_cast gives null when the description does not implement IObjectInfo, and the
  // caller then leaves name and comment alone.
  return const_cast<DataModel::IObjectInfo*>(dynamic_cast<const DataModel::IObjectInfo*>(&info));
}

template <class TObject>
void ReadCommentThenName(TObject& object, const Containers::IConstNamedAttributes& attributes) {
  DataModel::IObjectInfo* info = WritableDescription(object.GetInfo());
  if (!info) return;
  const char* comment = attributes.GetValue("comment");
  // A missing attribute clears the text instead of leaving what the object had before; the name
  // below is handled the same way.
  info->SetComment(comment ? comment : "");
  const char* name = attributes.GetValue("name");
  info->SetName(name ? name : "");
}

}  // namespace

// The kind is only used in the message: "parameter" gives "Cannot create parameter, id field is
// empty." On null the message is already logged, so callers just return false.
const char* CSkinModelFactory::RequireId(const Attributes& attributes, const char* kind) const {
  const char* id = NonEmptyValue(attributes, "id");
  if (!id) Log(0, (std::string("Cannot create ") + kind + ", id field is empty.").c_str());
  return id;
}

// --- PARAM, STRING, CURVE --------------------------------------------------

bool CSkinModelFactory::OnParam(const Attributes& attributes) {
  const char* id = RequireId(attributes, "parameter");
  if (!id) return false;
  const int flags = m_pExposure->GetParamExposure(id);
  // Flags of 0 mean that nothing uses this id. The element then counts as read successfully
  // although no object is created, a pattern repeated by the other object elements.
  if (flags == 0) return true;
  auto* param = new CCaptureParam;
  // Must come before the value is set, because the default and the range used below are filled in
  // here. A false result does not stop the element: the parameter is still added, and the failure
  // is returned at the end.
  const bool result = ReadParamInfo(param->GetWritableInfo(), attributes, nullptr);
  // Limited here as the parameter would: a default equal to the initial 0 is
  // no change, so the parameter's own limit would never run.
  const IConstParamInfo& info = param->GetInfo();
  param->SetValue(DataModel::Objects::LimitToRange(info.GetDefaultValue(), info));
  if (!m_pModel->AddParam(id, param, flags, 1)) return false;
  AddPersistenceFlags(attributes, id);
  return result;
}

bool CSkinModelFactory::OnString(const Attributes& attributes) {
  const char* id = RequireId(attributes, "string");
  if (!id) return false;
  // Strings are asked with a plain yes or no, so there are no flags to pass on and AddString gets
  // a fixed 1.
  if (!m_pExposure->IsExposed(id)) return true;
  auto* text = new CCaptureString;
  const char* defaultText = attributes.GetValue("default");
  // The default text goes both into the description and, below, into the value itself, with "" for
  // a missing attribute. Setting the description alone would not change the current text.
  text->GetWritableInfo().SetDefaultValue(defaultText ? defaultText : "");
  ReadNameAndComment(attributes, text->GetWritableInfo(), nullptr);
  text->SetValue(defaultText ? defaultText : "");
  m_pModel->AddString(id, text, 1, 1);  // a refused string is not an error of the element
  AddPersistenceFlags(attributes, id);
  return true;
}

bool CSkinModelFactory::OnCurve(const Attributes& attributes) {
  const char* id = RequireId(attributes, "curve");
  if (!id) return false;
  const int flags = m_pExposure->GetCurveExposure(id);
  if (flags == 0) return true;
  auto* curve = new CCaptureCurve;
  // Both axes are described by the same element and told apart by the attribute prefix. Each is
  // read into its own local so that a failure on x does not keep y from being read.
  const bool x = ReadParamInfo(curve->GetWritableInfo().GetWritableXInfo(), attributes, "x_");
  const bool y = ReadParamInfo(curve->GetWritableInfo().GetWritableYInfo(), attributes, "y_");
  // The curve starts flat at the default of its y axis: a default of 0.5 gives 0.5 for every x.
  // The y description must have been read by then.
  curve->SetValue(Math::CConstantFunction(curve->GetInfo().GetYInfo().GetDefaultValue()));
  const bool added = m_pModel->AddCurve(id, curve, flags, 1);
  AddPersistenceFlags(attributes, id);
  return x && y && added;
}

// --- Formula objects -------------------------------------------------------

template <class TObject, class TFormula>
void CSkinModelFactory::AppendFormulaCommands(TObject* object, const TFormula& formula) {
  // The names a formula uses are the ids of the objects it reads: a formula with the constant
  // parameter "gain" gets a command that looks up "gain" and binds it under that name. Constants
  // bind to parameters, functions to curves and binary functions to surfaces. The lookup is
  // deferred, so those objects may be declared after the formula element.
  for (const std::string& name : Names(formula.GetConstantParameterNames()))
    AppendLinkCommand(new TConnectByRefWithIdCommand<TObject, IConstCaptureParam, const IConstCaptureParam*>(
        m_pObjects, object, &TObject::BindConstantParameter, name.c_str()));
  for (const std::string& name : Names(formula.GetFunctionParameterNames()))
    AppendLinkCommand(new TConnectByRefWithIdCommand<TObject, IConstCaptureCurve, const IConstCaptureCurve*>(
        m_pObjects, object, &TObject::BindCurveParameter, name.c_str()));
  for (const std::string& name : Names(formula.GetBinaryFunctionParameterNames()))
    AppendLinkCommand(
        new TConnectByRefWithIdCommand<TObject, IConstCaptureSurface, const IConstCaptureSurface*>(
            m_pObjects, object, &TObject::BindSurfaceParameter, name.c_str()));
}

namespace {

// How the formula elements read the description of their object, by its kind.
bool ReadFormulaInfo(CSkinModelFactory& factory, IParamInfo& info,
                     const Containers::IConstNamedAttributes& a) {
  // OnFormulaObject calls ReadFormulaInfo for every kind, and the type of the object's description
  // selects the overload. A parameter has a single range, so its attributes carry no prefix.
  return factory.ReadParamInfo(info, a, nullptr);
}

bool ReadFormulaInfo(CSkinModelFactory& factory, CCurveInfo& info,
                     const Containers::IConstNamedAttributes& a) {
  // All axes are read before the results are combined, here and in the surface overload, so one
  // bad axis does not leave the next without its description.
  const bool x = factory.ReadParamInfo(info.GetWritableXInfo(), a, "x_");
  const bool y = factory.ReadParamInfo(info.GetWritableYInfo(), a, "y_");
  return x && y;
}

bool ReadFormulaInfo(CSkinModelFactory& factory, CSurfaceInfo& info,
                     const Containers::IConstNamedAttributes& a) {
  const bool x = factory.ReadParamInfo(info.GetWritableXInfo(), a, "x_");
  const bool y = factory.ReadParamInfo(info.GetWritableYInfo(), a, "y_");
  const bool z = factory.ReadParamInfo(info.GetWritableZInfo(), a, "z_");
  return x && y && z;
}

// The formula of each kind: the one the pre-parse built, else a new build.
Math::TIParametrizedFunction<Math::IConstant>* TakeParam(CModelFormulaStore& store, const char* text,
                                                         const char*) {
  // The three Take functions share one signature so that OnFormulaObject can receive any of them
  // as a template argument; a parameter has no variable and ignores the last one. The caller owns
  // the formula it gets.
  return store.TakeParam(text);
}

Math::TIParametrizedFunction<Math::IFunction>* TakeCurve(CModelFormulaStore& store, const char* text,
                                                         const char* variable) {
  // Text and variable are both passed, since the same text with another variable is a different
  // curve.
  return store.TakeCurve(text, variable);
}

Math::TIParametrizedFunction<Math::IBinaryFunction>* TakeSurface(CModelFormulaStore& store, const char* text,
                                                                 const char* variable) {
  return store.TakeSurface(text, variable);
}

}  // namespace

// The formula elements differ in the kind their messages name, the object,
// the formula made from the text and variable, the exposure asked and where
// the object is added.
template <class TObject, auto kTake, auto kExposure, auto kAdd>
bool CSkinModelFactory::OnFormulaObject(const Attributes& attributes, const char* kindName) {
  const std::string kind = kindName;
  const char* id = RequireId(attributes, kindName);
  if (!id) return false;
  const char* text = attributes.GetValue("formula");
  const char* variable = attributes.GetValue("variable");
  // The formula is taken before the exposure is asked, so an invalid one is reported even when the
  // id is unused. A missing "variable" means "x": formula="x*2" alone gives a curve in x. A
  // missing formula is tried as "".
  auto* formula = kTake(m_formulas, text ? text : "", variable ? variable : "x");
  if (!formula) {
    LogFormulaError(("Cannot create " + kind + ", invalid formula.").c_str(), attributes, text);
    return false;
  }
  const int flags = (m_pExposure->*kExposure)(id);
  if (flags == 0) {
    // No object has taken the formula over yet, so it has to be deleted here.
    delete formula;
    return true;
  }
  // From here on the formula belongs to the object, which is why no later path deletes it.
  auto* object = new TObject(formula);
  const bool read = ReadFormulaInfo(*this, object->GetWritableInfo(), attributes);
  const bool added = (m_pModel->*kAdd)(id, object, flags, 1);
  // The commands keep a pointer to the object, so they are queued only once the model has accepted
  // it. The same goes for reading the names out of the formula, which now lives inside the object.
  if (added) {
    AddPersistenceFlags(attributes, id);
    AppendFormulaCommands(object, *formula);
  }
  return read && added;
}

// Formula objects are computed, so all three kinds are added through the model's const methods:
// other elements can read them but not write to them. The kind name ends up in the messages, such
// as "Cannot create param, invalid formula."
bool CSkinModelFactory::OnFormulaParam(const Attributes& attributes) {
  return OnFormulaObject<CFormulaCaptureParam, &TakeParam, &ISkinModelExposure::GetParamExposure,
                         &ISkinModel::AddDisconnectableConstParam>(attributes, "param");
}

bool CSkinModelFactory::OnFormulaCurve(const Attributes& attributes) {
  return OnFormulaObject<CFormulaCaptureCurve, &TakeCurve, &ISkinModelExposure::GetCurveExposure,
                         &ISkinModel::AddDisconnectableConstCurve>(attributes, "curve");
}

bool CSkinModelFactory::OnFormulaSurface(const Attributes& attributes) {
  return OnFormulaObject<CFormulaCaptureSurface, &TakeSurface, &ISkinModelExposure::GetSurfaceExposure,
                         &ISkinModel::AddDisconnectableConstSurface>(attributes, "surface");
}

// --- Value and time objects ------------------------------------------------

bool CSkinModelFactory::OnCurveValueParam(const Attributes& attributes) {
  const char* id = RequireId(attributes, "curve");
  if (!id) return false;
  // The object reads a curve but is itself a parameter, so its own id is looked up among the
  // parameters.
  const int flags = m_pExposure->GetParamExposure(id);
  if (flags == 0) return true;
  // Starts on the model's not-found curve and parameter, so the object has something to read until
  // the commands connect the real ones, and also when an id is missing.
  auto* object = new CCaptureCurveValueParam(m_pModel->GetNotFoundCurve(), m_pModel->GetNotFoundParam());
  // Returning here keeps the commands below from being queued for an object the model did not
  // take.
  if (!m_pModel->AddDisconnectableConstParam(id, object, flags, 1)) return false;
  const char* curveId = attributes.GetValue("curve_id");
  const char* xId = attributes.GetValue("x_param_id");
  // Each id that is present gets its command even if the other one is missing. The error comes
  // afterwards, and the object stays in the model, connected as far as possible.
  if (curveId)
    AppendLinkCommand(new TConnectCommand<CCaptureCurveValueParam, IConstCaptureCurve>(
        m_pObjects, object, &CCaptureCurveValueParam::SetCurve, curveId));
  if (xId)
    AppendLinkCommand(new TConnectCommand<CCaptureCurveValueParam, IConstCaptureParam>(
        m_pObjects, object, &CCaptureCurveValueParam::SetXParam, xId));
  if (curveId && xId) return true;
  Log(0, "Cannot create curve, an id field is missing.");
  return false;
}

bool CSkinModelFactory::OnSurfaceValueParam(const Attributes& attributes) {
  const char* id = RequireId(attributes, "surface");
  if (!id) return false;
  const int flags = m_pExposure->GetParamExposure(id);
  if (flags == 0) return true;
  // The same not-found parameter serves as placeholder for both x and y.
  auto* object = new CCaptureSurfaceValueParam(m_pModel->GetNotFoundSurface(), m_pModel->GetNotFoundParam(),
                                               m_pModel->GetNotFoundParam());
  if (!m_pModel->AddDisconnectableConstParam(id, object, flags, 1)) return false;
  const char* surfaceId = attributes.GetValue("surface_id");
  const char* xId = attributes.GetValue("x_param_id");
  const char* yId = attributes.GetValue("y_param_id");
  // As in OnCurveValueParam, the ids are handled one by one: with "surface_id" and "x_param_id"
  // but no "y_param_id", two commands are queued, y stays on the placeholder, and the element
  // returns false with one message.
  if (surfaceId)
    AppendLinkCommand(new TConnectCommand<CCaptureSurfaceValueParam, IConstCaptureSurface>(
        m_pObjects, object, &CCaptureSurfaceValueParam::SetSurface, surfaceId));
  if (xId)
    AppendLinkCommand(new TConnectCommand<CCaptureSurfaceValueParam, IConstCaptureParam>(
        m_pObjects, object, &CCaptureSurfaceValueParam::SetXParam, xId));
  if (yId)
    AppendLinkCommand(new TConnectCommand<CCaptureSurfaceValueParam, IConstCaptureParam>(
        m_pObjects, object, &CCaptureSurfaceValueParam::SetYParam, yId));
  if (surfaceId && xId && yId) return true;
  Log(0, "Cannot create surface, an id field is missing.");
  return false;
}

template <class TObject>
bool CSkinModelFactory::ReadPausedControl(TObject* object, const Attributes& attributes) {
  Core::CCharString controlId;
  int flags = 0;
  // Having no pause control, or one that nothing uses, is not a failure; only a control refused by
  // AddControl is.
  if (!GetUsedControlId(attributes, "paused", controlId, flags)) return true;
  return AddControl(controlId, flags, DataModel::CreatePausedWrapper(object, controlId.GetText()));
}

// Duration, refresh time, description and pause of an over-time object, in
// that order; false when the refresh-time control was refused.
template <class TObject>
bool CSkinModelFactory::ReadOverTimeSettings(TObject* object, const Attributes& attributes) {
  // A missing duration becomes 5000 ms, that is 5 seconds. The links and the animator differ: they
  // keep their built-in duration instead.
  object->SetDuration(ReadIntAttribute(attributes, "duration_ms", 5000));
  const bool refreshed = ReadRefreshTimeControl(object, attributes);
  ReadCommentThenName(*object, attributes);
  // Anything other than "true", a missing attribute included, leaves the object running. This sets
  // the initial state, while ReadPausedControl adds the control that can change it later.
  object->SetPaused(AttributeEquals(attributes, "paused", "true"));
  return refreshed;
}

bool CSkinModelFactory::OnCurveFromParamOverTime(const Attributes& attributes) {
  const char* id = RequireId(attributes, "curve");
  if (!id) return false;
  const int flags = m_pExposure->GetCurveExposure(id);
  if (flags == 0) return true;
  auto* object = new CCurveFromParamOverTime(m_pModel->GetNotFoundParam(), m_pModel->GetTimerProvider());
  // The result is kept and not acted on until the end. A refused refresh-time control therefore
  // does not prevent the object from being added and connected.
  const bool refreshed = ReadOverTimeSettings(object, attributes);
  if (!m_pModel->AddDisconnectableConstCurve(id, object, flags, 1)) return false;
  AddPersistenceFlags(attributes, id);
  const char* paramId = attributes.GetValue("param_id");
  // A missing "param_id" is not reported here; the command is queued with "" as the id to look up.
  // The value parameters above queue nothing in that case and fail.
  AppendLinkCommand(
      new TConnectByRefCommand<CCurveFromParamOverTime, IConstCaptureParam, const IConstCaptureParam*>(
          m_pObjects, object, &CCurveFromParamOverTime::Connect, paramId ? paramId : ""));
  // Leaving here skips the pause control, but the object, its persistence flags and its connect
  // command remain.
  if (!refreshed) return false;
  return ReadPausedControl(object, attributes);
}

bool CSkinModelFactory::OnSurfaceFromCurveOverTime(const Attributes& attributes) {
  const char* id = NonEmptyValue(attributes, "id");
  if (!id) return false;  // silent, unlike its siblings
  const int flags = m_pExposure->GetSurfaceExposure(id);
  if (flags == 0) return true;
  // Works like OnCurveFromParamOverTime one dimension up: the source is a curve, the result a
  // surface, so the exposure and the add method are those of surfaces.
  auto* object =
      new CCaptureSurfaceFromCurveOverTime(m_pModel->GetNotFoundCurve(), m_pModel->GetTimerProvider());
  const bool refreshed = ReadOverTimeSettings(object, attributes);
  if (!m_pModel->AddDisconnectableConstSurface(id, object, flags, 1)) return false;
  AddPersistenceFlags(attributes, id);
  const char* curveId = attributes.GetValue("curve_id");
  AppendLinkCommand(new TConnectByRefCommand<CCaptureSurfaceFromCurveOverTime, IConstCaptureCurve,
                                             const IConstCaptureCurve*>(
      m_pObjects, object, &CCaptureSurfaceFromCurveOverTime::Connect, curveId ? curveId : ""));
  if (!refreshed) return false;
  return ReadPausedControl(object, attributes);
}

bool CSkinModelFactory::OnParamAnimator(const Attributes& attributes) {
  const char* id = NonEmptyValue(attributes, "id");
  const char* paramId = NonEmptyValue(attributes, "param_id");
  // Both ids are required before anything is created, and one message covers both. An animator
  // without a parameter to drive is not built at all.
  if (!id || !paramId) {
    Log(0, "Cannot create parameter animator, id field is empty.");
    return false;
  }
  const int flags = m_pExposure->GetParamExposure(id);
  if (flags == 0) return true;
  auto* animator = new CCaptureParamAnimation(m_pModel->GetTimerProvider());
  // The animator is itself a writable parameter under its own id, so it is added through the
  // non-const method, unlike the computed objects above.
  if (!m_pModel->AddDisconnectableParam(id, animator, flags, 1)) return false;
  AddPersistenceFlags(attributes, id);
  // Registers the same object a second time, now to be disconnected and paused with the links. The
  // model already owns it through the call above, so this one passes 0; claiming it twice would
  // delete it twice.
  m_pModel->AddDisconnectAndPause(animator, 0);
  AppendLinkCommand(new TConnectByRefCommand<CCaptureParamAnimation, ICaptureParam, ICaptureParam*>(
      m_pObjects, animator, &CCaptureParamAnimation::Connect, paramId));
  const bool refreshed = ReadRefreshTimeControl(animator, attributes);
  const bool enabled = ReadEnabledControl(animator, attributes, nullptr);
  // -1 stands for a missing attribute and leaves the animator's own duration in place.
  const int duration = ReadIntAttribute(attributes, "duration_ms", -1);
  if (duration != -1) animator->SetDuration(duration);
  return refreshed && enabled;
}

}  // namespace Vexa::SkinEngine
