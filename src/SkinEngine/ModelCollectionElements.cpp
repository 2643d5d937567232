// COLLECTION and FOREACH of the MODEL section.

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "Containers/CNamedAttributes.h"
#include "Core/TCommand.h"
#include "DataModel/Wrappers/ModelObjectWrappers.h"
#include "SkinEngine/AttributeReaders.h"
#include "SkinEngine/CSkinCollection.h"
#include "SkinEngine/CSkinModelCollectionItemFactory.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/ExposeHelpers.h"
#include "SkinEngine/ModelElementHelpers.h"
#include "SkinEngine/TConnectCommand.h"

namespace Vexa::SkinEngine {

namespace {

// "count", "min_count" and "max_count" are read into 0..kMaxItems, so the
// range of the ".count" control never passes the limit either.
int ReadCountAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                       int defaultValue) {
  // The default is clamped as well: INT_MAX for a missing "max_count" comes out as kMaxItems, and
  // a written -3 becomes 0.
  const int value = ReadIntAttribute(attributes, name, defaultValue);
  return std::min(std::max(value, 0), CSkinCollectionBase::kMaxItems);
}

// A null instance means the replay already ended inside Instantiate. Otherwise it waits at an
// inner-content placeholder; there is no inner content to supply here, so it is resumed once and
// deleted.
void FinishReplay(IParsedTemplateInstance* instance) {
  if (!instance) return;
  instance->Step();
  delete instance;
}

}  // namespace

void CSkinModelFactory::RegisterClose(const char* name, CloseHandler handler) {
  m_pParser->RegisterCloseHandler(name, new Core::TReturnCommand<CSkinModelFactory, bool>(this, handler));
}

// --- Parse -----------------------------------------------------------------

bool CSkinModelFactory::OnCollectionOpen(const Attributes& attributes) {
  // Recording starts before any check, because a false result does not stop the reading: the body
  // still arrives, and the close handler stops a recording whether or not the open succeeded. No
  // attributes are saved, as they are all read here.
  m_pParser->StartContentRecording(nullptr);
  const char* id = attributes.GetValue("id");
  if (!id || !m_pModel) {
    Log(0, "Cannot create collection, id field is empty.");
    return false;
  }
  auto* collection = new CSkinCollection(id);
  // Carries the collection over to the close handler, which gives it the factory built from the
  // recorded body.
  m_pPendingCollection = collection;
  m_pPendingForEach = nullptr;
  collection->SetItemAttributeName(attributes.GetValue("item_name"));
  collection->SetThreadInvoker(m_pModel->GetThreadInvoker());
  // The dictionary's log lives as long as the skin; this factory's may not
  // (the factory of a collection item logs into a log of its own).
  collection->SetMessageLog(m_pObjects ? m_pObjects->GetMessageLog() : nullptr);
  // An empty id is allowed, unlike a missing one: the model owns the collection, but no dictionary
  // entry names it.
  if (!*id) {
    AdoptObject(*m_pModel, collection);
  } else if (!m_pModel->AddCollection(id, collection, 1)) {
    // The id is taken (the dictionary said so). The model keeps the object,
    // but it gets no items: links made in them would outlive their sources.
    m_pPendingCollection = nullptr;
    return false;
  }

  const int minCount = ReadCountAttribute(attributes, "min_count", 0);
  const int maxCount = ReadCountAttribute(attributes, "max_count", INT_MAX);
  // The maximum is applied last and so wins over a larger minimum: count 4, min_count 5 and
  // max_count 3 give 5, then 3.
  const int count = std::min(std::max(ReadCountAttribute(attributes, "count", 0), minCount), maxCount);

  bool result = true;
  const Core::CCharString controlId((std::string(id) + ".count").c_str());
  // The ".count" control is created only when the pre-parse found the skin using it; with flags 0
  // the collection still gets its initial count below.
  const int flags = m_pExposure ? m_pExposure->GetParamExposure(controlId.GetText()) : 0;
  if (flags)
    result =
        AddControl(controlId, flags,
                   DataModel::CreateCountWrapper(collection, controlId.GetText(), count, minCount, maxCount));
  AddPersistenceFlags(attributes, id);
  // The count is left to a command because the collection has no item factory yet: that comes with
  // the closing tag, once the body is recorded.
  AppendCollectionCountCommand(CreateCollectionCountCommand(collection, count));
  return result;
}

bool CSkinModelFactory::OnForEachOpen(const Attributes& attributes) {
  m_pParser->StartContentRecording(nullptr);
  const char* sources = attributes.GetValue("collection_id");
  if (!sources || !m_pModel) {
    Log(0, "Cannot create \"foreach\" collection, collection_id field is empty.");
    return false;
  }
  const char* idValue = attributes.GetValue("id");
  const std::string id(idValue ? idValue : "");
  auto* collection = new CForEachSkinCollection(id.c_str());
  m_pPendingForEach = collection;
  m_pPendingCollection = nullptr;
  collection->SetItemAttributeName(attributes.GetValue("item_name"));
  collection->SetThreadInvoker(m_pModel->GetThreadInvoker());
  collection->SetMessageLog(m_pObjects ? m_pObjects->GetMessageLog() : nullptr);
  // Without an id the collection goes on the disconnect list rather than being merely adopted,
  // since it follows other collections and has to be cut off from them before it is deleted.
  if (id.empty()) {
    m_pModel->AddDisconnect(collection, 1);
  } else if (!m_pModel->AddConstCollection(id.c_str(), collection, 1)) {
    // Refused as a COLLECTION is: it follows nothing and gets no items.
    m_pPendingForEach = nullptr;
    return false;
  }

  bool result = true;
  const std::string controlId = id + ".count";
  const int flags = m_pExposure ? m_pExposure->GetParamExposure(controlId.c_str()) : 0;
  if (flags) {
    // This control is read-only, unlike that of COLLECTION: the number of items follows from the
    // sources, so a skin can show it but not set it.
    DataModel::IConstCaptureParamWrapper* control =
        DataModel::CreateConstCountWrapper(collection, controlId.c_str());
    result = m_pModel->AddDisconnectableConstParam(controlId.c_str(), control, flags, 1);
    // Refused: off the disconnect list, so cut it loose from the collection now.
    if (!result && control) control->Disconnect();
  }

  using CFollowCommand = TConnectByRefWithIdCommand<CForEachSkinCollection, DataModel::IConstCollection>;
  // One command per listed source. The source is passed on by id together with the dictionary, not
  // looked up while the element is being parsed.
  ForEachListedId(sources, [this, collection](const char* source) {
    AppendPreLinkCommand(
        new CFollowCommand(m_pObjects, collection, &CForEachSkinCollection::AddFollowedCollection, source));
  });
  return result;
}

bool CSkinModelFactory::OnCollectionClose() { return CloseRecordedCollection(false); }

bool CSkinModelFactory::OnForEachClose() { return CloseRecordedCollection(true); }

// Turns the recorded body into an item factory and gives it to the collection left pending by the
// open handler. When the open failed there is no such collection, and the factory is deleted.
// Without a recorded body nothing is built and the pending collection is left alone.
bool CSkinModelFactory::CloseRecordedCollection(bool forEach) {
  Containers::INamedAttributes* kept = nullptr;
  std::unique_ptr<IParsedTemplate> body(m_pParser->StopContentRecording(kept));
  delete kept;
  if (!body) return true;
  ISkinModel* parent = m_pOtherModel ? m_pOtherModel : m_pModel;
  // The body passes from the local pointer to the factory here, so it must not be used through
  // that pointer afterwards.
  auto* factory = new CSkinModelCollectionItemFactory(parent, body.release(), m_pParser->GetPublicState());
  CSkinCollectionBase* pending = nullptr;
  if (forEach)
    pending = TakePendingForEach();
  else
    pending = TakePendingCollection();
  if (pending)
    pending->SetFactory(factory);
  else
    delete factory;
  return true;
}

// Clearing the field while reading it keeps a later element whose open failed early from attaching
// its body to this collection.
CSkinCollection* CSkinModelFactory::TakePendingCollection() {
  CSkinCollection* pending = m_pPendingCollection;
  m_pPendingCollection = nullptr;
  return pending;
}

CForEachSkinCollection* CSkinModelFactory::TakePendingForEach() {
  CForEachSkinCollection* pending = m_pPendingForEach;
  m_pPendingForEach = nullptr;
  return pending;
}

// --- Pre-parse -------------------------------------------------------------

bool CSkinModelFactory::PreParseCollectionOpen(const Attributes& attributes) {
  // A copy, because the attributes are needed again at the closing tag, when the body is replayed.
  // The recording holds it until StopContentRecording hands it back.
  auto* saved = new Containers::CNamedAttributes;
  CopyAttributes(&attributes, *saved);
  m_pParser->StartContentRecording(saved);
  return true;
}

bool CSkinModelFactory::PreParseCollectionClose() { return PreParseRecordedBody(false); }

bool CSkinModelFactory::PreParseForEachClose() { return PreParseRecordedBody(true); }

// The body is replayed once with "*" for the item index, so that the ids it
// uses reach the exposure as patterns.
bool CSkinModelFactory::PreParseRecordedBody(bool forEach) {
  Containers::INamedAttributes* keptAttributes = nullptr;
  std::unique_ptr<IParsedTemplate> body(m_pParser->StopContentRecording(keptAttributes));
  // Owns the saved attributes up to the end of the function; the name and id read below point into
  // them.
  std::unique_ptr<Containers::INamedAttributes> kept(keptAttributes);
  if (!body) return true;
  const char* savedName = kept ? kept->GetValue("item_name") : nullptr;
  const char* savedId = kept ? kept->GetValue("id") : nullptr;
  const std::string itemName(savedName ? savedName : "item_id");
  Containers::CNamedAttributes call;
  // With id "bands" and item_name "band", the body is replayed with band set to "bands[*]", so an
  // identifier built from it contains "*" and is kept as a pattern covering every index. A missing
  // id gives just "[*]".
  call.SetValue(itemName.c_str(), (std::string(savedId ? savedId : "") + "[*]").c_str());
  if (forEach && kept) {
    ForEachListedId(kept->GetValue("collection_id"), [&call, &itemName](const char* source) {
      // Each source gets a parameter of its own: collection_id "osc" with the default item name
      // adds osc_item_id set to "osc[*]".
      call.SetValue((std::string(source) + "_" + itemName).c_str(), (std::string(source) + "[*]").c_str());
    });
  }
  // The replay goes back into the parser, so the body's elements are handled like elements read
  // directly from the skin. The body has to outlive a suspended instance, which is why both steps
  // finish before it is released.
  FinishReplay(body->Instantiate(&call, m_pParser));
  return true;
}

}  // namespace Vexa::SkinEngine
