/*
 * Turns the elements of a MODEL into objects of a skin model, in two passes over the same file.
 * The first pass creates no model objects: it records the ids in use in the exposure and builds
 * the formulas ahead. The second pass runs the creating handlers, and the shared readers here add
 * control parameters just for ids the exposure knows. Work that must wait for the whole content is
 * queued as commands, which CloseModelElement runs in a fixed order before it applies the
 * persistent and exposed ids and enables the model.
 */
#include "SkinEngine/CSkinModelFactory.h"

#include <string>
#include <utility>

#include "Core/TCommand.h"
#include "Core/TIdentifier.h"
#include "CoreUtilities/CStringTokenizer.h"
#include "DataModel/Objects/CParamTextEnumValueBuilderString.h"
#include "DataModel/Wrappers/ModelObjectWrappers.h"
#include "SkinEngine/AttributeReaders.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/ModelElementHelpers.h"
#include "SkinEngine/ValueKeywords.h"

namespace Vexa::SkinEngine {

using namespace DataModel::Objects;

// The creating handlers are registered at once, so replayed content can be fed through the parser
// without a call to ParseModel. SetOtherModel fills in the object dictionary and the exposure,
// which is why both start as null.
CSkinModelFactory::CSkinModelFactory(Core::IMessageLog* log, CSkinParser* parser, ISkinModel* model,
                                     ISkinModel* otherModel)
    : m_pLog(log),
      m_pParser(parser),
      m_pModel(model),
      m_pOtherModel(nullptr),
      m_pObjects(nullptr),
      m_pExposure(nullptr),
      m_preParsed(false) {
  SetOtherModel(otherModel);
  RegisterElements();
}

CSkinModelFactory::~CSkinModelFactory() {
  m_persistentIds = "";
  m_exposedIds = "";
  m_preParsed = false;
  DeletePendingCommands();
}

// Drops what an unfinished parse has gathered, without running any queued command. Objects already
// added to the model stay there. Since the prebuilt formulas go too, m_preParsed is cleared, which
// makes the next ParseModel repeat the first pass.
void CSkinModelFactory::ResetPending() {
  DeletePendingCommands();
  m_formulas.Clear();
  m_pPendingForEach = nullptr;
  m_pPendingCollection = nullptr;
  m_preParsed = false;
  m_persistentIds = "";
  m_exposedIds = "";
}

void CSkinModelFactory::SetOtherModel(ISkinModel* otherModel) {
  m_pOtherModel = otherModel;
  // The other model, when there is one, supplies the dictionary and the exposure, so a collection
  // item works with the parent's ids. Without either model both pointers become null, and code
  // that uses the exposure has to test for that.
  ISkinModel* source = otherModel ? otherModel : m_pModel;
  m_pObjects = source ? source->GetObjects() : nullptr;
  m_pExposure = source ? source->GetExposure() : nullptr;
}

// Callers here use kind 0 for errors, 1 for warnings and 2 for progress; without a log the text is
// dropped.
void CSkinModelFactory::Log(int kind, const char* text) const {
  if (m_pLog) m_pLog->Log(kind, text, 0);
}

// The element name is put directly in front of the text, so callers begin theirs with ": ".
void CSkinModelFactory::LogElementError(const char* text) const {
  Log(0, (std::string(GetElementName()) + text).c_str());
}

void CSkinModelFactory::LogFormulaError(const char* text, const Attributes& attributes,
                                        const char* formula) const {
  std::string message = std::string(text) + " (" + GetElementName();
  if (const char* id = attributes.GetValue("id")) message += std::string(" '") + id + "'";
  // Replayed content (a collection item) has no line of its own.
  const int line = m_pParser ? m_pParser->GetCurrentLine() : 0;
  if (line > 0) message += ", line " + std::to_string(line);
  message += std::string(": '") + (formula ? formula : "") + "')";
  Log(0, message.c_str());
}

const char* CSkinModelFactory::GetElementName() const {
  return m_pParser ? m_pParser->GetCurrentElementName() : "";
}

// The command keeps a pointer to this factory, so the parser must not dispatch elements to it once
// the factory is gone.
void CSkinModelFactory::RegisterOpen(const char* name, Handler handler) {
  m_pParser->RegisterOpenHandler(
      name, new Core::TArgReturnCommand<CSkinModelFactory, bool, const Attributes&>(this, handler));
}

// Runs the first pass. The creating handlers from the constructor are cleared first, and no MODEL
// handler is put back, so neither OpenModelElement nor CloseModelElement takes part and the queued
// lists stay as they are. The preprocessor elements have to be registered again after the
// clearing.
bool CSkinModelFactory::PreParseModel(const char* path) {
  m_pParser->ClearElementHandlers();
  m_pParser->RegisterPreprocessorElements();
  m_pParser->SetRootElementName("MODEL");
  Log(2, "Pre-Parsing the model...");
  RegisterPreParseElements();
  m_preParsed = m_pParser->ParseFile(path);
  return m_preParsed;
}

bool CSkinModelFactory::ParseModel(const char* path) {
  // When the first pass was run separately by the caller, "*" is exposed, so every later query
  // answers "used" and all controls of objects with an id are created. Otherwise the first pass
  // runs here and its recorded ids decide.
  if (m_preParsed) {
    if (m_pExposure) m_pExposure->Expose("*");
  } else if (!PreParseModel(path)) {
    Log(0, "Fatal error: model parsing failed");
    return false;
  }
  Log(2, "Parsing the model...");
  // The first pass left its own handlers on the parser; they must go before the creating ones are
  // registered for the second reading of the file.
  m_pParser->ClearElementHandlers();
  m_pParser->RegisterPreprocessorElements();
  m_pParser->SetRootElementName("MODEL");
  RegisterElements();
  if (!m_pParser->ParseFile(path)) {
    Log(0, "Fatal error: model parsing failed");
    return false;
  }
  return true;
}

// Every element name here except MODEL also has a handler in RegisterPreParseElements. A new
// element needs an entry in both, or the ids it refers to are not recorded as used and their
// controls may not be created.
void CSkinModelFactory::RegisterElements() {
  if (!m_pParser) return;
  m_pParser->RegisterOpenHandler("MODEL",
                                 new Core::TArgReturnCommand<CSkinModelFactory, bool, const Attributes&>(
                                     this, &CSkinModelFactory::OpenModelElement));
  m_pParser->RegisterCloseHandler("MODEL", new Core::TReturnCommand<CSkinModelFactory, bool>(
                                               this, &CSkinModelFactory::CloseModelElement));
  RegisterOpen("PARAM_LINK", &CSkinModelFactory::OnParamLink);
  RegisterOpen("PARAM_TO_STRING_LINK", &CSkinModelFactory::OnParamToStringLink);
  RegisterOpen("PARAM_MULTI_LINK", &CSkinModelFactory::OnParamMultiLink);
  RegisterOpen("PARAM_CONNECTION", &CSkinModelFactory::OnParamConnection);
  RegisterOpen("CURVE_LINK", &CSkinModelFactory::OnCurveLink);
  RegisterOpen("CURVE_MULTI_LINK", &CSkinModelFactory::OnCurveMultiLink);
  RegisterOpen("STRING_LINK", &CSkinModelFactory::OnStringLink);
  RegisterOpen("STRING_MULTI_LINK", &CSkinModelFactory::OnStringMultiLink);
  RegisterOpen("PARAM_ANIMATED_LINK", &CSkinModelFactory::OnParamAnimatedLink);
  RegisterOpen("PARAM", &CSkinModelFactory::OnParam);
  RegisterOpen("FORMULA_PARAM", &CSkinModelFactory::OnFormulaParam);
  RegisterOpen("PARAM_ANIMATOR", &CSkinModelFactory::OnParamAnimator);
  RegisterOpen("CURVE", &CSkinModelFactory::OnCurve);
  RegisterOpen("FORMULA_CURVE", &CSkinModelFactory::OnFormulaCurve);
  RegisterOpen("CURVE_FROM_PARAM_OVER_TIME", &CSkinModelFactory::OnCurveFromParamOverTime);
  RegisterOpen("CURVE_VALUE_PARAM", &CSkinModelFactory::OnCurveValueParam);
  RegisterOpen("FORMULA_SURFACE", &CSkinModelFactory::OnFormulaSurface);
  RegisterOpen("SURFACE_FROM_CURVE_OVER_TIME", &CSkinModelFactory::OnSurfaceFromCurveOverTime);
  RegisterOpen("SURFACE_VALUE_PARAM", &CSkinModelFactory::OnSurfaceValueParam);
  RegisterOpen("STRING", &CSkinModelFactory::OnString);
  RegisterOpen("PERSISTENT_PARAMS", &CSkinModelFactory::OnPersistentObjects);
  RegisterOpen("PERSISTENT_OBJECTS", &CSkinModelFactory::OnPersistentObjects);
  RegisterOpen("EXPOSED_OBJECTS", &CSkinModelFactory::OnExposedObjects);
  RegisterOpen("COLLECTION", &CSkinModelFactory::OnCollectionOpen);
  RegisterClose("COLLECTION", &CSkinModelFactory::OnCollectionClose);
  RegisterOpen("FOREACH", &CSkinModelFactory::OnForEachOpen);
  RegisterClose("FOREACH", &CSkinModelFactory::OnForEachClose);
}

void CSkinModelFactory::RegisterPreParseElements() {
  // Formulas of an earlier first pass are dropped before new ones are built, even when there is no
  // parser.
  m_formulas.Clear();
  if (!m_pParser) return;
  RegisterOpen("PARAM_LINK", &CSkinModelFactory::PreParseLink);
  RegisterOpen("PARAM_TO_STRING_LINK", &CSkinModelFactory::PreParseLink);
  RegisterOpen("PARAM_MULTI_LINK", &CSkinModelFactory::PreParseMultiLink);
  RegisterOpen("PARAM_CONNECTION", &CSkinModelFactory::PreParseConnection);
  RegisterOpen("CURVE_LINK", &CSkinModelFactory::PreParseLink);
  RegisterOpen("CURVE_MULTI_LINK", &CSkinModelFactory::PreParseMultiLink);
  RegisterOpen("STRING_LINK", &CSkinModelFactory::PreParseLink);
  RegisterOpen("STRING_MULTI_LINK", &CSkinModelFactory::PreParseMultiLink);
  RegisterOpen("PARAM_ANIMATED_LINK", &CSkinModelFactory::PreParseLink);
  RegisterOpen("PARAM", &CSkinModelFactory::PreParseObject);
  RegisterOpen("CURVE", &CSkinModelFactory::PreParseObject);
  RegisterOpen("STRING", &CSkinModelFactory::PreParseObject);
  RegisterOpen("PARAM_ANIMATOR", &CSkinModelFactory::PreParseParamIdObject);
  RegisterOpen("CURVE_FROM_PARAM_OVER_TIME", &CSkinModelFactory::PreParseParamIdObject);
  RegisterOpen("CURVE_VALUE_PARAM", &CSkinModelFactory::PreParseCurveValueParam);
  RegisterOpen("SURFACE_FROM_CURVE_OVER_TIME", &CSkinModelFactory::PreParseCurveIdObject);
  RegisterOpen("SURFACE_VALUE_PARAM", &CSkinModelFactory::PreParseSurfaceValueParam);
  RegisterOpen("FORMULA_PARAM", &CSkinModelFactory::PreParseFormulaParam);
  RegisterOpen("FORMULA_CURVE", &CSkinModelFactory::PreParseFormulaCurve);
  RegisterOpen("FORMULA_SURFACE", &CSkinModelFactory::PreParseFormulaSurface);
  RegisterOpen("PERSISTENT_PARAMS", &CSkinModelFactory::PreParseIdLists);
  RegisterOpen("PERSISTENT_OBJECTS", &CSkinModelFactory::PreParseIdLists);
  RegisterOpen("EXPOSED_OBJECTS", &CSkinModelFactory::PreParseIdLists);
  RegisterOpen("COLLECTION", &CSkinModelFactory::PreParseCollectionOpen);
  RegisterClose("COLLECTION", &CSkinModelFactory::PreParseCollectionClose);
  // FOREACH shares the opening handler of COLLECTION in this pass but has a closing handler of its
  // own.
  RegisterOpen("FOREACH", &CSkinModelFactory::PreParseCollectionOpen);
  RegisterClose("FOREACH", &CSkinModelFactory::PreParseForEachClose);
}

// The list takes ownership of the command, and null is ignored; the same holds for the two methods
// below. Commands run in the order they were appended.
void CSkinModelFactory::AppendPreLinkCommand(CDeferredCommand* command) {
  if (command) m_preLinkCommands.emplace_back(command);
}

void CSkinModelFactory::AppendCollectionCountCommand(Core::ICommand* command) {
  if (command) m_collectionCountCommands.emplace_back(command);
}

void CSkinModelFactory::AppendLinkCommand(CDeferredCommand* command) {
  if (command) m_linkCommands.emplace_back(command);
}

// Destroys the commands without executing them.
void CSkinModelFactory::DeletePendingCommands() {
  m_preLinkCommands.clear();
  m_collectionCountCommands.clear();
  m_linkCommands.clear();
}

// --- MODEL element ---------------------------------------------------------

bool CSkinModelFactory::OpenModelElement(const Attributes& attributes) {
  // -1 stands for "not given", both here and for the period of a single object below.
  const int refreshTime = ReadIntAttribute(attributes, "refresh_time_ms", -1);
  if (m_pModel) {
    // Ids first: setting a period must not disturb the walk.
    std::vector<std::string> ids;
    // This handler runs before the content of the element is parsed, so the walk meets just the
    // objects that the model already holds.
    ISkinDynamicObjectsDictionary* own = m_pModel->GetObjects();
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> walk(own->CreateIdIterator());
    for (walk->GoToFirst(); !walk->IsEnd(); walk->Next()) ids.push_back(walk->GetCurrent());
    for (const std::string& id : ids) {
      // Each id is looked up again because the list holds only names; an id without an object, or
      // an object without a refresh time, is skipped.
      Runtime::IDynamicObject* object = own->Find(id.c_str());
      if (!object) continue;
      auto* timed =
          static_cast<Core::IRefreshTime*>(object->GetInterface(Core::GetIdentifier<Core::IRefreshTime>()));
      if (!timed) continue;
      // An object's own attribute wins over the common one. With refresh_time_ms="50" and
      // gain_refresh_time="20", the object "gain" gets 20 and the other timed objects get 50.
      const int period = ReadIntAttribute(attributes, (id + "_refresh_time").c_str(), -1);
      if (period != -1)
        timed->SetRefreshTime(period);
      else if (refreshTime != -1)
        timed->SetRefreshTime(refreshTime);
    }
    m_pModel->SetId(attributes.GetValue("id"));
  }
  // Just a model without another model gets the "alive" parameter, and only if something uses that
  // id, so collection items do not add one each.
  if (!m_pOtherModel && m_pExposure && m_pModel && m_pExposure->Contains("alive")) {
    DataModel::IConstCaptureParamWrapper* alive = DataModel::CreateAliveWrapper(m_pModel);
    // Refused (a second MODEL into the same model): the model keeps it off
    // its disconnect list, so it lets go of the model at once.
    if (!m_pModel->AddDisconnectableConstParam("alive", alive, 7, 1)) alive->Disconnect();
  }
  return true;
}

// Finishes the model once all its content has been read. A failing step makes the result false but
// does not stop the later ones; an id that cannot be made persistent or exposed is merely logged.
// The order matters: objects are published first, then collections are prepared and counted, and
// links come last.
bool CSkinModelFactory::CloseModelElement() {
  bool result = true;
  // Publishing comes before the commands because m_pObjects is the other model's dictionary here,
  // and the new ids cannot be found in it until they are added.
  if (m_pOtherModel && m_pModel) {
    ISkinDynamicObjectsDictionary* own = m_pModel->GetObjects();
    ISkinDynamicObjectsDictionary* other = m_pOtherModel->GetObjects();
    // Names and objects are collected before the first Add, so the walk over the own dictionary is
    // finished by then.
    std::vector<std::pair<std::string, Runtime::IDynamicObject*>> entries;
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> walk(own->CreateIdIterator());
    for (walk->GoToFirst(); !walk->IsEnd(); walk->Next())
      entries.emplace_back(walk->GetCurrent(), own->Find(walk->GetCurrent()));
    // The call stands to the left of &&, so the remaining objects are still added after one was
    // refused. The command loops below use the same order.
    for (const auto& entry : entries) result = other->Add(entry.first.c_str(), entry.second, 0) && result;
  }

  Log(2, "Pre-Linking objects (managing dynamic collections)...");
  // Moved out first: a command may append to the lists it is run from.
  std::vector<std::unique_ptr<CDeferredCommand>> preLink;
  // A command may queue work for a later list, which is swapped out and run further down. One
  // appended to a list that was already swapped is not run; the cleaning step deletes it.
  preLink.swap(m_preLinkCommands);
  for (auto& command : preLink) {
    result = command->Execute() && result;
    // Each command is destroyed right after it ran, before the next one starts.
    command.reset();
  }
  preLink.clear();

  Log(2, "Setting up collections count...");
  std::vector<std::unique_ptr<Core::ICommand>> counts;
  counts.swap(m_collectionCountCommands);
  for (auto& command : counts) {
    // The counts have no say in the result, unlike the pre-link and link commands.
    command->Execute();
    command.reset();
  }
  counts.clear();

  Log(2, "Linking objects...");
  std::vector<std::unique_ptr<CDeferredCommand>> links;
  // Links run last so that they can find ids published while the collections were being set up.
  links.swap(m_linkCommands);
  for (auto& command : links) {
    result = command->Execute() && result;
    command.reset();
  }
  links.clear();

  Log(2, "Storing objects information...");
  if (m_pModel) {
    ForEachListedId(m_persistentIds.GetText(), [this](const char* id) {
      // The id has to be accepted by the own model first; just then is it made persistent in the
      // other model too. Exposing, below, concerns the own model alone.
      bool stored = m_pModel->MakePersistent(id, true);
      if (stored && m_pOtherModel) stored = m_pOtherModel->MakePersistent(id, true);
      if (!stored)
        Log(1, (std::string(id) + ": cannot make object persistent (already persistent or unknown object).")
                   .c_str());
    });
    ForEachListedId(m_exposedIds.GetText(), [this](const char* id) {
      if (!m_pModel->Expose(id))
        Log(1, (std::string(id) + ": cannot expose object (already exposed or unknown object).").c_str());
    });
  }

  Log(2, "Cleaning...");
  m_persistentIds = "";
  m_exposedIds = "";
  // The first pass counts for one parse only, so the next ParseModel starts with a new one.
  m_preParsed = false;
  DeletePendingCommands();
  m_formulas.Clear();
  // The model is enabled at the very end, after all links have been made.
  if (m_pModel) m_pModel->Enable(true);
  return result;
}

// --- Persistence and exposure ----------------------------------------------

void CSkinModelFactory::AppendId(Core::CCharString& list, const char* ids) {
  // The text may itself be a list: "a;b" followed by "c" gives "a;b;c". Null and empty texts add
  // nothing, so no stray separator appears.
  if (!ids || !*ids) return;
  if (list.GetLength() > 0) list.Append(";");
  list.Append(ids);
}

bool CSkinModelFactory::OnPersistentObjects(const Attributes& attributes) {
  const char* ids = attributes.GetValue("param_ids");
  // object_ids is read only if param_ids is absent; a param_ids that is present but empty still
  // takes precedence.
  if (!ids) ids = attributes.GetValue("object_ids");
  AppendId(m_persistentIds, ids);
  return true;
}

bool CSkinModelFactory::OnExposedObjects(const Attributes& attributes) {
  AppendId(m_exposedIds, attributes.GetValue("object_ids"));
  return true;
}

// Gives a single object the same effect as naming its id in a PERSISTENT_OBJECTS or
// EXPOSED_OBJECTS element; both lists are applied when the MODEL closes.
void CSkinModelFactory::AddPersistenceFlags(const Attributes& attributes, const char* id) {
  if (AttributeEquals(attributes, "persistent", "true")) AppendId(m_persistentIds, id);
  if (AttributeEquals(attributes, "exposed", "true")) AppendId(m_exposedIds, id);
}

// --- Pre-parse -------------------------------------------------------------

void CSkinModelFactory::ExposeList(const char* ids) {
  if (!m_pExposure || !ids) return;
  // The list must be split here, since the exposure would store "a;b" as one identifier.
  ForEachListedId(ids, [this](const char* id) { m_pExposure->Expose(id); });
}

// The value is recorded whole, as one identifier, or as a pattern if it holds "*".
void CSkinModelFactory::ExposeAttribute(const Attributes& attributes, const char* name) {
  const char* value = attributes.GetValue(name);
  if (value && m_pExposure) m_pExposure->Expose(value);
}

// An object that is to be stored or exposed counts as used even if no link names it.
void CSkinModelFactory::ExposeOwnIdIfStored(const Attributes& attributes) {
  if (AttributeEquals(attributes, "persistent", "true") || AttributeEquals(attributes, "exposed", "true"))
    ExposeAttribute(attributes, "id");
}

bool CSkinModelFactory::CheckEndpoints(const Attributes& attributes, const char* first, const char* second,
                                       bool connection) {
  // The second endpoint is tested first and one name is reported: a PARAM_LINK with neither gives
  // "PARAM_LINK: invalid link, missing to attribute." An empty value counts as missing.
  const char* missing = nullptr;
  const char* secondValue = attributes.GetValue(second);
  const char* firstValue = attributes.GetValue(first);
  if (!secondValue || !*secondValue)
    missing = second;
  else if (!firstValue || !*firstValue)
    missing = first;
  if (!missing) return true;
  LogElementError((std::string(connection ? ": invalid connection, missing " : ": invalid link, missing ") +
                   missing + " attribute.")
                      .c_str());
  return false;
}

bool CSkinModelFactory::PreParseLink(const Attributes& attributes) {
  // A link with a missing end is logged and records nothing, but the handler still returns true,
  // so it does not count as a failure.
  if (!CheckEndpoints(attributes, "from", "to", false)) return true;
  ExposeAttribute(attributes, "from");
  ExposeAttribute(attributes, "to");
  return true;
}

bool CSkinModelFactory::PreParseMultiLink(const Attributes& attributes) {
  // Both ends can be lists here, so each id in them is recorded separately.
  if (!CheckEndpoints(attributes, "from", "to", false)) return true;
  ExposeList(attributes.GetValue("from"));
  ExposeList(attributes.GetValue("to"));
  return true;
}

bool CSkinModelFactory::PreParseConnection(const Attributes& attributes) {
  if (!CheckEndpoints(attributes, "id1", "id2", true)) return true;
  ExposeAttribute(attributes, "id1");
  ExposeAttribute(attributes, "id2");
  return true;
}

// Declaring an object does not make it used; its id is recorded only when it is persistent or
// exposed.
bool CSkinModelFactory::PreParseObject(const Attributes& attributes) {
  ExposeOwnIdIfStored(attributes);
  return true;
}

bool CSkinModelFactory::PreParseParamIdObject(const Attributes& attributes) {
  // The parameter referred to is recorded in any case, the object's own id only if it is stored.
  ExposeAttribute(attributes, "param_id");
  ExposeOwnIdIfStored(attributes);
  return true;
}

bool CSkinModelFactory::PreParseCurveIdObject(const Attributes& attributes) {
  ExposeAttribute(attributes, "curve_id");
  ExposeOwnIdIfStored(attributes);
  return true;
}

bool CSkinModelFactory::PreParseCurveValueParam(const Attributes& attributes) {
  ExposeAttribute(attributes, "curve_id");
  ExposeAttribute(attributes, "x_param_id");
  ExposeOwnIdIfStored(attributes);
  return true;
}

bool CSkinModelFactory::PreParseSurfaceValueParam(const Attributes& attributes) {
  ExposeAttribute(attributes, "surface_id");
  ExposeAttribute(attributes, "x_param_id");
  ExposeAttribute(attributes, "y_param_id");
  ExposeOwnIdIfStored(attributes);
  return true;
}

bool CSkinModelFactory::PreParseIdLists(const Attributes& attributes) {
  // Both attributes are read for all three list elements, and an absent one is ignored.
  ExposeList(attributes.GetValue("object_ids"));
  ExposeList(attributes.GetValue("param_ids"));
  return true;
}

namespace {

bool HasId(const Containers::IConstNamedAttributes& attributes) {
  const char* id = attributes.GetValue("id");
  return id && *id;
}

}  // namespace

// The formula is built here once, with the variable the parse uses, and kept
// for the parse; its names are recorded as a build with "x" would name them,
// so another letter is recorded as a used identifier.
bool CSkinModelFactory::PreParseFormula(const Attributes& attributes, CModelFormulaStore::EKind kind) {
  bool result = true;
  // Without an id the formula is not built and the element passes without an error.
  if (HasId(attributes))
    result = m_formulas.PreBuild(kind, attributes.GetValue("formula"), attributes.GetValue("variable"),
                                 m_pExposure);
  if (!result) LogFormulaError("Invalid formula.", attributes, attributes.GetValue("formula"));
  // The own id is recorded even after a formula failed to build.
  ExposeOwnIdIfStored(attributes);
  return result;
}

bool CSkinModelFactory::PreParseFormulaParam(const Attributes& attributes) {
  return PreParseFormula(attributes, CModelFormulaStore::EKind::kParam);
}

bool CSkinModelFactory::PreParseFormulaCurve(const Attributes& attributes) {
  return PreParseFormula(attributes, CModelFormulaStore::EKind::kCurve);
}

bool CSkinModelFactory::PreParseFormulaSurface(const Attributes& attributes) {
  return PreParseFormula(attributes, CModelFormulaStore::EKind::kSurface);
}

// --- Shared readers --------------------------------------------------------

bool CSkinModelFactory::ReadNameAndComment(const Attributes& attributes, DataModel::IObjectInfo& info,
                                           const char* prefix) {
  // The prefix selects one of several sets of attributes on an element: "x_" reads "x_name" and
  // "x_comment". An absent attribute clears the text instead of keeping the old one.
  const std::string p(prefix ? prefix : "");
  const char* name = attributes.GetValue((p + "name").c_str());
  info.SetName(name ? name : "");
  const char* comment = attributes.GetValue((p + "comment").c_str());
  info.SetComment(comment ? comment : "");
  return true;
}

bool CSkinModelFactory::ReadParamInfo(IParamInfo& info, const Attributes& attributes, const char* prefix) {
  const std::string p(prefix ? prefix : "");
  const char* typeText = attributes.GetValue((p + "type").c_str());
  // Without a type attribute the parameter is a float.
  const int type = typeText ? ParseValueTypeName(typeText) : kParamTypeFloat;
  info.SetType(static_cast<EParamType>(type));
  // The boolean range is set before min and max are read, so explicit attributes can still replace
  // it.
  if (type == kParamTypeBoolean) {
    info.SetMin(0.f);
    info.SetMax(1.f);
  }
  double number = 0.0;
  const char* maxText = attributes.GetValue((p + "max").c_str());
  const bool hasMax = maxText != nullptr;
  // Text that does not start with a number leaves the value in the info unchanged.
  if (maxText && ParseDoublePrefix(maxText, number) > 0) info.SetMax(static_cast<float>(number));
  const char* minText = attributes.GetValue((p + "min").c_str());
  if (minText && ParseDoublePrefix(minText, number) > 0) info.SetMin(static_cast<float>(number));
  const char* defaultText = attributes.GetValue((p + "default").c_str());
  if (defaultText && ParseDoublePrefix(defaultText, number) > 0)
    info.SetDefaultValue(static_cast<float>(number));
  info.SetUnit(attributes.GetValue((p + "unit").c_str()));
  const bool named = ReadNameAndComment(attributes, info, prefix);

  bool enumeration = true;
  const char* values = attributes.GetValue((p + "enum_values").c_str());
  // The separators are counted, not the values: "Low;Mid;High" has 2, so with a minimum of 0 the
  // maximum becomes 2, one step for each of the three values.
  if (values && typeText && std::string(typeText) == "enumeration") {
    int count = 0;
    for (const char* c = values; *c; ++c)
      if (*c == ';') ++count;
    // The warning needs a max attribute, but the maximum is taken from the list either way.
    if (hasMax && info.GetMax() - info.GetMin() != static_cast<float>(count))
      Log(1, "the number of values in the enumeration list is different from specified min/max range");
    info.SetMax(info.GetMin() + static_cast<float>(count));
    auto* builder = new CParamTextEnumValueBuilderString(&info);
    builder->SetValue(values);
    builder->GetWritableInfo().SetName("Enum Values");
    const char* id = attributes.GetValue("id");
    // The values are published as a string of their own, such as "mode.enum_values" for the id
    // "mode". With no id or no model there is nowhere to add the builder, so it is deleted here,
    // while the range set above remains.
    if (id && *id && m_pModel)
      enumeration = m_pModel->AddString((std::string(id) + p + ".enum_values").c_str(), builder, 7, 1);
    else
      delete builder;
  }
  return named && enumeration;
}

// --- Control parameters ----------------------------------------------------

bool CSkinModelFactory::GetUsedControlId(const Attributes& attributes, const char* name,
                                         Core::CCharString& controlId, int& flags) {
  // Decides whether a control parameter is worth creating: for the id "gain" and the name
  // "enabled" it asks the exposure about "gain.enabled". The flags tell which parts are used and
  // are handed on to the model; zero means no control is needed.
  const char* id = attributes.GetValue("id");
  if (!id || !*id || !m_pExposure || !m_pModel) return false;
  controlId = (std::string(id) + "." + name).c_str();
  flags = m_pExposure->GetParamExposure(controlId.GetText());
  return flags != 0;
}

bool CSkinModelFactory::AddControl(const Core::CCharString& controlId, int flags,
                                   DataModel::ICaptureParamWrapper* control) {
  // No control means nothing to add, which counts as success.
  if (!control) return true;
  if (m_pModel->AddDisconnectableParam(controlId.GetText(), control, flags, 1)) return true;
  // A refused control stays with the model, but off its disconnect list: cut
  // it from its object now, since the model may delete the object first.
  control->Disconnect();
  return false;
}

bool CSkinModelFactory::ReadEnabledControl(Core::IEnable* object, const Attributes& attributes,
                                           const char* prefix) {
  if (!object) return true;
  const std::string name = std::string(prefix ? prefix : "") + "enabled";
  // The attribute is applied whether or not a control is created. Anything but "false", including
  // an absent attribute, enables the object.
  object->Enable(!AttributeEquals(attributes, name.c_str(), "false"));
  Core::CCharString controlId;
  int flags = 0;
  // An unused control is not an error, so the reader reports success.
  if (!GetUsedControlId(attributes, name.c_str(), controlId, flags)) return true;
  return AddControl(controlId, flags, DataModel::CreateEnabledWrapper(object, controlId.GetText()));
}

bool CSkinModelFactory::ReadReverseControl(DataModel::IReverse* object, const Attributes& attributes,
                                           const char* prefix) {
  if (!object) return true;
  const std::string name = std::string(prefix ? prefix : "") + "reverse";
  // The default is the opposite of the enabled one: only "true" reverses the object.
  object->SetReverse(AttributeEquals(attributes, name.c_str(), "true"));
  Core::CCharString controlId;
  int flags = 0;
  if (!GetUsedControlId(attributes, name.c_str(), controlId, flags)) return true;
  return AddControl(controlId, flags, DataModel::CreateReverseWrapper(object, controlId.GetText()));
}

bool CSkinModelFactory::ReadRefreshTimeControl(Core::IRefreshTime* object, const Attributes& attributes) {
  if (!object) return true;
  // The old period is read before it is replaced, because it serves as the fallback for an absent
  // attribute and is also passed to the control. With a period of 100 and refresh_time_ms="40",
  // the object gets 40 and the wrapper is given 100.
  const int previous = object->GetRefreshTime();
  object->SetRefreshTime(ReadIntAttribute(attributes, "refresh_time_ms", previous));
  Core::CCharString controlId;
  int flags = 0;
  if (!GetUsedControlId(attributes, "refresh_time_ms", controlId, flags)) return true;
  return AddControl(controlId, flags,
                    DataModel::CreateRefreshTimeWrapper(object, controlId.GetText(), previous));
}

}  // namespace Vexa::SkinEngine
