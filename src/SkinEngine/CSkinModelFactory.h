#pragma once

#include <memory>
#include <vector>

#include "Containers/INamedAttributes.h"
#include "Core/CCharString.h"
#include "Core/ICommand.h"
#include "Core/IEnable.h"
#include "Core/IMessageLog.h"
#include "Core/IRefreshTime.h"
#include "DataModel/IObjectInfo.h"
#include "DataModel/IReverse.h"
#include "DataModel/Objects/IParamInfo.h"
#include "DataModel/TICaptureObjectWrapper.h"
#include "DataModel/Wrappers/TCaptureValueWrapper.h"
#include "SkinEngine/CModelFormulaStore.h"
#include "SkinEngine/ISkinModel.h"

namespace Vexa::SkinEngine {

class CForEachSkinCollection;
class CSkinCollection;
class CSkinParser;

// The builder of a MODEL section: registers one handler per MODEL element in
// the parser and fills a skin model from a MODEL file in two passes. The
// pre-parse only records in the exposure the identifiers the file uses; the
// parse creates the used objects and keeps every connection between objects
// as a deferred command, run at the MODEL close in fixed passes (pre-link,
// collection counts, links), before the persistent and exposed ids are stored
// and the model is enabled.
//
//   CSkinModelFactory factory(&log, &parser, &model, nullptr);
//   bool ok = factory.ParseModel(path);  // pre-parses first, then parses
//
// With an other model, identifiers are looked up and used ids read in the
// other model, and at the close every object of the model is also published
// in the other model's dictionary (collection items). Nothing is owned but
// the pending commands and the load's formulas (CModelFormulaStore: the
// pre-parse builds each formula once, the parse takes it); log, parser and
// models must outlive the factory. One thread at a time, the one that parses.
class CSkinModelFactory {
 public:
  using Attributes = Containers::IConstNamedAttributes;
  using CDeferredCommand = Core::TIReturnCommand<bool>;

  // Registers the parse handlers at once.
  CSkinModelFactory(Core::IMessageLog* log, CSkinParser* parser, ISkinModel* model, ISkinModel* otherModel);
  CSkinModelFactory(const CSkinModelFactory&) = delete;
  CSkinModelFactory& operator=(const CSkinModelFactory&) = delete;
  // Deletes the commands still pending without running them.
  virtual ~CSkinModelFactory();

  // Drops the pending command lists without running them and the formulas
  // kept for the parse, clears the pre-parsed flag and the persistent and
  // exposed ids (the SKIN builder's reset between two loads).
  void ResetPending();

  // Lookups and used ids go to the other model, or back to the own one (null).
  void SetOtherModel(ISkinModel* otherModel);

  // Collects the used identifiers; the result is also kept as "pre-parsed".
  bool PreParseModel(const char* path);
  // Creates the objects; pre-parses first unless a pre-parse already ran, in
  // which case every object of the file is created ("*" is recorded as used).
  bool ParseModel(const char* path);

  // The parse handlers, resp. the pre-parse handlers, of every MODEL element;
  // the latter begin a pre-parse, so they drop formulas kept from an earlier one.
  void RegisterElements();
  void RegisterPreParseElements();

  // The MODEL element; the SKIN section calls them for a MODEL of a skin.
  bool OpenModelElement(const Attributes& attributes);
  bool CloseModelElement();

  // The pending command lists, run at the close in this order; the factory
  // owns a command from here on (null is ignored).
  void AppendPreLinkCommand(CDeferredCommand* command);
  void AppendCollectionCountCommand(Core::ICommand* command);
  void AppendLinkCommand(CDeferredCommand* command);

  // Shared readers of the element handlers (the SKIN section reuses them).
  // Parameter description with the attribute prefix (null: none): type,
  // boolean range, max, min, default, unit, name, comment and enumeration;
  // false when the enumeration's builder string is refused by the model.
  bool ReadParamInfo(DataModel::Objects::IParamInfo& info, const Attributes& attributes, const char* prefix);
  // prefix + "name" and prefix + "comment" (absent: empty); always true.
  static bool ReadNameAndComment(const Attributes& attributes, DataModel::IObjectInfo& info,
                                 const char* prefix);
  // "persistent" / "exposed" exactly "true" append the id to the lists.
  void AddPersistenceFlags(const Attributes& attributes, const char* id);
  // Made persistent, like the ids of "persistent" objects, when the section
  // closes.
  void AddPersistentId(const char* id) { AppendId(m_persistentIds, id); }

  // Control parameters of an object with an "id" (id + "." + name), added
  // only when the exposure reports them used; true when nothing is added,
  // else the add's result.
  bool ReadEnabledControl(Core::IEnable* object, const Attributes& attributes, const char* prefix);
  bool ReadReverseControl(DataModel::IReverse* object, const Attributes& attributes, const char* prefix);
  bool ReadRefreshTimeControl(Core::IRefreshTime* object, const Attributes& attributes);
  // The recipe's steps 1 to 3: the control's identifier when the element has
  // an id and the control is used (flags > 0), else false.
  bool GetUsedControlId(const Attributes& attributes, const char* name, Core::CCharString& controlId,
                        int& flags);
  // Adds a writable control made for a used identifier (owned); false when
  // the model refuses it.
  bool AddControl(const Core::CCharString& controlId, int flags, DataModel::ICaptureParamWrapper* control);

  // The COLLECTION resp. FOREACH whose body is being recorded, no longer
  // pending from here on (null when none): the closes of the MODEL section
  // and of the SKIN section hand it its item factory.
  CSkinCollection* TakePendingCollection();
  CForEachSkinCollection* TakePendingForEach();

  ISkinModel* GetModel() const { return m_pModel; }
  ISkinModel* GetOtherModel() const { return m_pOtherModel; }
  ISkinModelExposure* GetExposure() const { return m_pExposure; }
  ISkinDynamicObjectsDictionary* GetObjects() const { return m_pObjects; }
  bool IsPreParsed() const { return m_preParsed; }
  const char* GetPersistentIds() const { return m_persistentIds.GetText(); }
  const char* GetExposedIds() const { return m_exposedIds.GetText(); }

 private:
  using Handler = bool (CSkinModelFactory::*)(const Attributes&);
  using CloseHandler = bool (CSkinModelFactory::*)();

  void Log(int kind, const char* text) const;
  // The element's non-empty "id"; without one, null after the message
  // "Cannot create <kind>, id field is empty.".
  const char* RequireId(const Attributes& attributes, const char* kind) const;
  void LogElementError(const char* text) const;
  // The error, then the element, its id, its line and the formula text.
  void LogFormulaError(const char* text, const Attributes& attributes, const char* formula) const;
  const char* GetElementName() const;
  void RegisterOpen(const char* name, Handler handler);
  void RegisterClose(const char* name, CloseHandler handler);
  void DeletePendingCommands();
  static void AppendId(Core::CCharString& list, const char* ids);
  // "<ELEMENT>: invalid link, missing <attr> attribute." when an endpoint is
  // absent or empty (second first); true when both are there.
  bool CheckEndpoints(const Attributes& attributes, const char* first, const char* second, bool connection);

  // Pre-parse handlers.
  bool PreParseLink(const Attributes& attributes);
  bool PreParseMultiLink(const Attributes& attributes);
  bool PreParseConnection(const Attributes& attributes);
  bool PreParseObject(const Attributes& attributes);
  bool PreParseFormulaParam(const Attributes& attributes);
  bool PreParseFormulaCurve(const Attributes& attributes);
  bool PreParseFormulaSurface(const Attributes& attributes);
  bool PreParseParamIdObject(const Attributes& attributes);
  bool PreParseCurveIdObject(const Attributes& attributes);
  bool PreParseCurveValueParam(const Attributes& attributes);
  bool PreParseSurfaceValueParam(const Attributes& attributes);
  bool PreParseIdLists(const Attributes& attributes);
  void ExposeOwnIdIfStored(const Attributes& attributes);
  void ExposeAttribute(const Attributes& attributes, const char* name);
  void ExposeList(const char* ids);

  // Persistence and exposure elements.
  bool OnPersistentObjects(const Attributes& attributes);
  bool OnExposedObjects(const Attributes& attributes);

  // PARAM, STRING, CURVE.
  bool OnParam(const Attributes& attributes);
  bool OnString(const Attributes& attributes);
  bool OnCurve(const Attributes& attributes);

  // Formula objects.
  bool OnFormulaParam(const Attributes& attributes);
  bool OnFormulaCurve(const Attributes& attributes);
  bool OnFormulaSurface(const Attributes& attributes);
  // The three above: the object, its formula's maker, its exposure and
  // where it is added (ModelObjectElements.cpp).
  template <class TObject, auto kTake, auto kExposure, auto kAdd>
  bool OnFormulaObject(const Attributes& attributes, const char* kindName);
  bool PreParseFormula(const Attributes& attributes, CModelFormulaStore::EKind kind);
  template <class TObject, class TFormula>
  void AppendFormulaCommands(TObject* object, const TFormula& formula);

  // Value and time objects.
  bool OnCurveValueParam(const Attributes& attributes);
  bool OnSurfaceValueParam(const Attributes& attributes);
  bool OnCurveFromParamOverTime(const Attributes& attributes);
  bool OnSurfaceFromCurveOverTime(const Attributes& attributes);
  bool OnParamAnimator(const Attributes& attributes);
  template <class TObject>
  bool ReadPausedControl(TObject* object, const Attributes& attributes);
  template <class TObject>
  bool ReadOverTimeSettings(TObject* object, const Attributes& attributes);

  // Links.
  bool OnParamLink(const Attributes& attributes);
  bool OnParamAnimatedLink(const Attributes& attributes);
  bool OnParamToStringLink(const Attributes& attributes);
  bool OnCurveLink(const Attributes& attributes);
  bool OnStringLink(const Attributes& attributes);
  bool OnParamMultiLink(const Attributes& attributes);
  bool OnCurveMultiLink(const Attributes& attributes);
  bool OnStringMultiLink(const Attributes& attributes);
  bool OnParamConnection(const Attributes& attributes);
  template <class TLink, class TSource, class TTarget>
  bool ReadMultiLinkCommon(TLink* link, const Attributes& attributes);
  template <class TLink>
  bool ReadModeControl(TLink* link, const Attributes& attributes);

  // Collections (ModelCollectionElements.cpp): the body is recorded from the
  // open to the close, which hands it to the pending collection's factory.
  bool OnCollectionOpen(const Attributes& attributes);
  bool OnCollectionClose();
  bool OnForEachOpen(const Attributes& attributes);
  bool OnForEachClose();
  bool CloseRecordedCollection(bool forEach);
  bool PreParseCollectionOpen(const Attributes& attributes);
  bool PreParseCollectionClose();
  bool PreParseForEachClose();
  bool PreParseRecordedBody(bool forEach);

  std::vector<std::unique_ptr<CDeferredCommand>> m_preLinkCommands;
  std::vector<std::unique_ptr<Core::ICommand>> m_collectionCountCommands;
  std::vector<std::unique_ptr<CDeferredCommand>> m_linkCommands;
  Core::CCharString m_persistentIds;
  Core::CCharString m_exposedIds;
  Core::IMessageLog* m_pLog;
  CSkinParser* m_pParser;
  ISkinModel* m_pModel;
  ISkinModel* m_pOtherModel;
  ISkinDynamicObjectsDictionary* m_pObjects;
  ISkinModelExposure* m_pExposure;
  bool m_preParsed;
  CModelFormulaStore m_formulas;
  // Owned by the model; set from the element's open to its close.
  CForEachSkinCollection* m_pPendingForEach = nullptr;
  CSkinCollection* m_pPendingCollection = nullptr;
};

}  // namespace Vexa::SkinEngine
