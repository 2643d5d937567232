// The link elements of the MODEL section. Every link goes to the model at
// once (paused while a state is applied, disconnected when the model is
// cleared); its endpoints are connected by deferred commands at the close.
#include <string>

#include "DataModel/Objects/CCaptureCurveLink.h"
#include "DataModel/Objects/CCaptureParamConnection.h"
#include "DataModel/Objects/CCaptureParamLink.h"
#include "DataModel/Objects/CCaptureParamTimeLink.h"
#include "DataModel/Objects/CCaptureParamToStringLink.h"
#include "DataModel/Objects/CCaptureStringLink.h"
#include "DataModel/Objects/CMultipleCaptureCurveLink.h"
#include "DataModel/Objects/CMultipleCaptureParamLink.h"
#include "DataModel/Objects/CMultipleCaptureStringLink.h"
#include "DataModel/Wrappers/ModelObjectWrappers.h"
#include "Math/Formula/CFunctionFormulaBuilder.h"
#include "Math/TFunctionsOperation.h"
#include "SkinEngine/AttributeReaders.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/ModelElementHelpers.h"
#include "SkinEngine/TConnectCommand.h"
#include "SkinEngine/ValueKeywords.h"

namespace Vexa::SkinEngine {

using namespace DataModel::Objects;

namespace {

// Replaces a missing attribute with "", so that the result can go straight into a std::string or a
// name lookup, neither of which has to deal with null.
const char* ValueOrEmpty(const Containers::IConstNamedAttributes& attributes, const char* name) {
  const char* value = attributes.GetValue(name);
  return value ? value : "";
}

}  // namespace

template <class TLink>
bool CSkinModelFactory::ReadModeControl(TLink* link, const Attributes& attributes) {
  Core::CCharString controlId;
  int flags = 0;
  // An element that asks for no mode control, or whose control is not used, is no error. False
  // comes only from AddControl refusing the wrapper.
  if (!GetUsedControlId(attributes, "mode", controlId, flags)) return true;
  return AddControl(controlId, flags, DataModel::CreateModeWrapper(link, controlId.GetText()));
}

// The two commands of a single link: source from "from", then target from "to".
#define VEXA_APPEND_SINGLE_LINK_COMMANDS(LINK, SOURCE, TARGET)                                             \
  AppendLinkCommand(                                                                                       \
      new TConnectCommand<LINK, SOURCE>(m_pObjects, link, &LINK::SetSource, attributes.GetValue("from"))); \
  AppendLinkCommand(                                                                                       \
      new TConnectCommand<LINK, TARGET>(m_pObjects, link, &LINK::SetTarget, attributes.GetValue("to")))

bool CSkinModelFactory::OnParamLink(const Attributes& attributes) {
  // Checked before anything is created, so an element that fails here leaves no link in the model
  // and no pending command.
  if (!CheckEndpoints(attributes, "from", "to", false)) return false;
  auto* link = new CCaptureParamLink;
  // The model takes the link before the steps that can fail, which is why the error paths below
  // return without deleting it.
  m_pModel->AddDisconnectAndPause(link, 1);
  // The macro expands to two statements and relies on locals named link and attributes. It cannot
  // be the body of an if without braces.
  VEXA_APPEND_SINGLE_LINK_COMMANDS(CCaptureParamLink, IConstCaptureParam, ICaptureParam);
  link->SetTriggerOnModification(AttributeEquals(attributes, "trigger_condition", "modify"));
  if (AttributeEquals(attributes, "mode", "diff")) link->SetDiffMode(true);
  bool result = true;
  // A formula takes precedence: once the attribute is present, "response_curve" is not looked at,
  // even if the formula turns out to be invalid.
  if (const char* formula = attributes.GetValue("formula")) {
    // Without "variable" the curve has no variable: only formulas without one build.
    if (Math::IFunction* curve = CreateFunctionFromFormula(formula, attributes.GetValue("variable"),
                                                           &m_formulas.GetParseContext())) {
      link->SetFormulaCurve(curve, 1);
    } else {
      // The failure is only noted, so that the remaining attributes are still read and the link
      // keeps its other settings.
      LogFormulaError("Cannot create curve for link, invalid formula.", attributes, formula);
      result = false;
    }
  } else {
    link->SetResponseCurve(ParseResponseCurveName(ValueOrEmpty(attributes, "response_curve")));
  }
  // Both controls are read into locals before they are combined. Calling them inside the && chain
  // would skip the second one, or both after a bad formula.
  const bool reversed = ReadReverseControl(link, attributes, nullptr);
  const bool enabled = ReadEnabledControl(link, attributes, nullptr);
  result = result && reversed && enabled;
  if (AttributeEquals(attributes, "normalized", "true")) link->SetNormalized(true);
  // This assignment overwrites result, so it runs only while result is still true; otherwise a
  // successful mode control would hide an earlier failure. An element without "id" gets no mode
  // control.
  if (attributes.GetValue("id") && result) result = ReadModeControl(link, attributes);
  return result;
}

bool CSkinModelFactory::OnParamConnection(const Attributes& attributes) {
  if (!CheckEndpoints(attributes, "id1", "id2", true)) return false;
  auto* connection = new CCaptureParamConnection;
  m_pModel->AddDisconnectAndPause(connection, 1);
  // Both ends are connected as writable ICaptureParam, whereas a link takes its source through the
  // const interface. A read-only parameter therefore fits the source of a link but neither end of
  // a connection.
  AppendLinkCommand(new TConnectCommand<CCaptureParamConnection, ICaptureParam>(
      m_pObjects, connection, &CCaptureParamConnection::SetFirstParam, attributes.GetValue("id1")));
  AppendLinkCommand(new TConnectCommand<CCaptureParamConnection, ICaptureParam>(
      m_pObjects, connection, &CCaptureParamConnection::SetSecondParam, attributes.GetValue("id2")));
  connection->SetResponseCurve(ParseResponseCurveName(ValueOrEmpty(attributes, "response_curve")));
  if (AttributeEquals(attributes, "mode", "diff")) connection->SetDiffMode(true);
  // On unless the attribute says "false": a missing attribute or any other text leaves the
  // constraint set.
  connection->SetConstraint(!AttributeEquals(attributes, "constraint", "false"));
  const bool reversed = ReadReverseControl(connection, attributes, nullptr);
  const bool enabled = ReadEnabledControl(connection, attributes, nullptr);
  if (AttributeEquals(attributes, "normalized", "true")) connection->SetNormalized(true);
  // Starts true so that an element without "id", which has no mode control to read, does not count
  // as failed.
  bool mode = true;
  if (attributes.GetValue("id") && reversed && enabled) mode = ReadModeControl(connection, attributes);
  return reversed && enabled && mode;
}

bool CSkinModelFactory::OnCurveLink(const Attributes& attributes) {
  if (!CheckEndpoints(attributes, "from", "to", false)) return false;
  auto* link = new CCaptureCurveLink;
  m_pModel->AddDisconnectAndPause(link, 1);
  // Connecting is left to the commands because "from" and "to" may name curves that are declared
  // further down in the file and do not exist yet.
  VEXA_APPEND_SINGLE_LINK_COMMANDS(CCaptureCurveLink, IConstCaptureCurve, ICaptureCurve);
  link->SetTriggerOnModification(AttributeEquals(attributes, "trigger_condition", "modify"));
  return ReadEnabledControl(link, attributes, nullptr);
}

bool CSkinModelFactory::OnStringLink(const Attributes& attributes) {
  // Follows the same order as OnCurveLink: check the endpoints, hand the link to the model, queue
  // both connections, then read the trigger and enabled settings.
  if (!CheckEndpoints(attributes, "from", "to", false)) return false;
  auto* link = new CCaptureStringLink;
  m_pModel->AddDisconnectAndPause(link, 1);
  VEXA_APPEND_SINGLE_LINK_COMMANDS(CCaptureStringLink, IConstCaptureString, ICaptureString);
  link->SetTriggerOnModification(AttributeEquals(attributes, "trigger_condition", "modify"));
  return ReadEnabledControl(link, attributes, nullptr);
}

bool CSkinModelFactory::OnParamToStringLink(const Attributes& attributes) {
  if (!CheckEndpoints(attributes, "from", "to", false)) return false;
  auto* link = new CCaptureParamToStringLink;
  m_pModel->AddDisconnectAndPause(link, 1);
  VEXA_APPEND_SINGLE_LINK_COMMANDS(CCaptureParamToStringLink, IConstCaptureParam, ICaptureString);
  link->SetTriggerOnModification(AttributeEquals(attributes, "trigger_condition", "modify"));
  const bool enabled = ReadEnabledControl(link, attributes, nullptr);
  // ReadTextFormat returns true even when it refuses a format, so a bad "value_format" costs a
  // warning but does not fail the element.
  const bool formatted = ReadTextFormat(attributes, link->GetConverter(), GetElementName(), m_pLog);
  return enabled && formatted;
}

bool CSkinModelFactory::OnParamAnimatedLink(const Attributes& attributes) {
  if (!CheckEndpoints(attributes, "from", "to", false)) return false;
  auto* link = new CCaptureParamTimeLink(m_pModel->GetTimerProvider());
  m_pModel->AddDisconnectAndPause(link, 1);
  VEXA_APPEND_SINGLE_LINK_COMMANDS(CCaptureParamTimeLink, IConstCaptureParam, ICaptureParam);
  link->SetTriggerOnModification(AttributeEquals(attributes, "trigger_condition", "modify"));
  const bool refreshed = ReadRefreshTimeControl(link, attributes);
  // -1 marks a missing attribute, in which case the link keeps the duration it was constructed
  // with. A written "-1" is treated the same way.
  const int duration = ReadIntAttribute(attributes, "duration_ms", -1);
  if (duration != -1) link->SetDuration(duration);
  const bool enabled = ReadEnabledControl(link, attributes, nullptr);
  return refreshed && enabled;
}

#undef VEXA_APPEND_SINGLE_LINK_COMMANDS

template <class TLink, class Source, class Target>
bool CSkinModelFactory::ReadMultiLinkCommon(TLink* link, const Attributes& attributes) {
  // Set before the endpoint check, so the setting holds even when this returns false;
  // OnParamMultiLink reads it back from the link afterwards.
  link->SetTriggerOnModification(AttributeEquals(attributes, "trigger_condition", "modify"));
  // Here the link is already in the model, unlike with the single links. A failed check leaves it
  // there without any connect command.
  if (!CheckEndpoints(attributes, "from", "to", false)) return false;
  // One command per id, in list order and sources before targets: from="a;b" to="c" queues
  // AddSource for a, AddSource for b, then AddTarget for c. Source and Target are given explicitly
  // by the callers, as they cannot be deduced from the arguments.
  ForEachListedId(attributes.GetValue("from"), [this, link](const char* id) {
    AppendLinkCommand(new TConnectCommand<TLink, Source>(m_pObjects, link, &TLink::AddSource, id));
  });
  ForEachListedId(attributes.GetValue("to"), [this, link](const char* id) {
    AppendLinkCommand(new TConnectCommand<TLink, Target>(m_pObjects, link, &TLink::AddTarget, id));
  });
  return ReadEnabledControl(link, attributes, nullptr);
}

bool CSkinModelFactory::OnParamMultiLink(const Attributes& attributes) {
  auto* link = new CMultipleCaptureParamLink;
  m_pModel->AddDisconnectAndPause(link, 1);
  // The result is kept for the end instead of being returned at once, so the attributes below are
  // applied even when an endpoint is missing.
  const bool common =
      ReadMultiLinkCommon<CMultipleCaptureParamLink, IConstCaptureParam, ICaptureParam>(link, attributes);
  CMultipleCaptureParamLink::MuxFunction mux =
      CMultipleCaptureParamLink::FindMuxFunction(ValueOrEmpty(attributes, "mux_function"));
  // A missing or unknown function name is no error and falls back to the mean.
  link->SetMuxFunction(mux ? mux : &CMultipleCaptureParamLink::MuxMean);
  // The enabled and trigger settings tested here were read by ReadMultiLinkCommon, so this must
  // stay after that call, and after SetMuxFunction for the update to use the chosen function.
  if (link->IsEnabled() && !link->IsTriggerOnModification()) link->UpdateUnlessPaused();
  link->SetNormalized(AttributeEquals(attributes, "normalized", "true"));
  const bool reversed = ReadReverseControl(link, attributes, nullptr);
  // The presence of the attribute is what enables the lower limit; the 0 is only a fallback for
  // its value. Without the attribute the limit is neither set nor enabled, which is different from
  // a limit of 0.
  if (const char* minimum = attributes.GetValue("trigger_min")) {
    link->SetTriggerMin(ParseFloatOrDefault(minimum, 0.f));
    link->EnableTriggerMin();
  }
  if (const char* maximum = attributes.GetValue("trigger_max")) {
    link->SetTriggerMax(ParseFloatOrDefault(maximum, 0.f));
    link->EnableTriggerMax();
  }
  return common && reversed;
}

bool CSkinModelFactory::OnCurveMultiLink(const Attributes& attributes) {
  auto* link = new CMultipleCaptureCurveLink;
  m_pModel->AddDisconnectAndPause(link, 1);
  const bool common =
      ReadMultiLinkCommon<CMultipleCaptureCurveLink, IConstCaptureCurve, ICaptureCurve>(link, attributes);
  // Held as a std::string so that == compares the text and not the pointers. A missing attribute
  // gives "", which matches none of the operators, and the link then keeps the operation it was
  // constructed with. Unknown operators end the same way, without a message.
  const std::string mux = ValueOrEmpty(attributes, "mux_function");
  namespace F = Math::FunctionsLibrary;
  if (mux == "+")
    link->SetOperation(Math::TFunctionsOperation<F::Sum>());
  else if (mux == "-")
    link->SetOperation(Math::TFunctionsOperation<F::Difference>());
  else if (mux == "/")
    link->SetOperation(Math::TFunctionsOperation<F::Division>());
  else if (mux == "*")
    link->SetOperation(Math::TFunctionsOperation<F::Product>());
  return common;
}

bool CSkinModelFactory::OnStringMultiLink(const Attributes& attributes) {
  auto* link = new CMultipleCaptureStringLink;
  m_pModel->AddDisconnectAndPause(link, 1);
  const bool common =
      ReadMultiLinkCommon<CMultipleCaptureStringLink, IConstCaptureString, ICaptureString>(link, attributes);
  // Without the attribute the separator is explicitly set to the empty text.
  link->SetSeparator(ValueOrEmpty(attributes, "separator"));
  return common;
}

}  // namespace Vexa::SkinEngine
