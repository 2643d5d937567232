/*
 * Saves the values of a model's persistent objects to a stream and puts them back. Serialize walks
 * the persistent dictionary into a CState and writes that under "state". DeSerialize fills a fresh
 * CState first and applies it only if the whole read succeeded, so a failed read changes no object
 * of the model. Applying follows a fixed order: disable the model, pause the links, set collection
 * counts, reset what the state leaves out, set the stored values, then resume and enable.
 */
#include <memory>
#include <set>
#include <string>

#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"
#include "Serialization/IndexedKeys.h"
#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/ObjectLookups.h"

namespace Vexa::SkinEngine {

using namespace DataModel::Objects;

namespace {

// DeSerialize compares the stored number with 2 to decide whether a collection count list is
// expected. A new list needs a higher number here and its own comparison there, or older states
// would fail for lacking it.
const int kStateVersion = 2;

// A list object: element + "Count", then element + index for each item.
template <class Item>
class TListSerializer : public virtual Serialization::ISerializable {
 public:
  // Keeps the addresses of the vector and of the element text, so both must outlive the
  // serializer. The helpers below build one for a single call and are given string literals.
  TListSerializer(std::vector<Item>& items, const char* element) : m_pItems(&items), m_element(element) {}

  bool Serialize(Serialization::IWriteDataStream& stream) const override {
    bool result =
        stream.WriteInt(Serialization::MakeCountKey(m_element).GetText(), static_cast<int>(m_pItems->size()));
    // A failed item does not stop the loop: the rest is still written, and the failure shows in
    // the result.
    for (size_t i = 0; i < m_pItems->size(); ++i) {
      const bool written = stream.WriteObject(
          Serialization::MakeIndexedKey(m_element, static_cast<int>(i)).GetText(), (*m_pItems)[i]);
      result = result && written;
    }
    return result;
  }

  // An item is kept only while every read of the list so far succeeded. The
  // count comes from outside: an absurd one fails before anything is read.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override {
    int count = 0;
    // A list without its count is a failure, not an empty list; an empty list is stored with count
    // 0.
    if (!stream.ReadInt(Serialization::MakeCountKey(m_element).GetText(), count)) return false;
    if (!Serialization::IsStoredCountValid(count)) return false;
    bool result = true;
    for (int i = 0; i < count; ++i) {
      Item item;
      const bool read = stream.ReadObject(Serialization::MakeIndexedKey(m_element, i).GetText(), item);
      // Once one item fails, result stays false and nothing more is kept, though the remaining
      // items are still read. With five items and item 2 unreadable, items 0 and 1 stay in the
      // vector and the list reports false.
      result = result && read && IsComplete(item);
      if (result) m_pItems->push_back(std::move(item));
    }
    return result;
  }

 private:
  template <class T>
  static bool IsComplete(const Serialization::TSerializableNamedTypedPointer<T>& item) {
    // A typed pointer can be read without error and still hold no object; such an item counts as a
    // failed read.
    return item.GetValue() != nullptr;
  }
  template <class T>
  static bool IsComplete(const Serialization::TSerializableNamedValue<T>&) {
    return true;
  }

  std::vector<Item>* m_pItems;
  const char* m_element;
};

template <class Item>
bool WriteList(Serialization::IWriteDataStream& stream, const char* key, const std::vector<Item>& items,
               const char* element) {
  // Writing and reading share one serializer, which needs a non-const vector. Serialize only reads
  // it, so casting away const here does not change the caller's state.
  return stream.WriteObject(key, TListSerializer<Item>(const_cast<std::vector<Item>&>(items), element));
}

template <class Item>
bool ReadList(const Serialization::IReadDataStream& stream, const char* key, std::vector<Item>& items,
              const char* element) {
  TListSerializer<Item> reader(items, element);
  return stream.ReadObject(key, reader);
}

template <class I>
I* InterfaceOf(Runtime::IDynamicObject* object) {
  // Accepts null, so the result of a dictionary lookup can be passed straight in. Null also comes
  // back when the object does not offer the interface, which is how the callers tell kinds of
  // objects apart.
  return object ? static_cast<I*>(object->GetInterface(Core::GetIdentifier<I>())) : nullptr;
}

// The state is the model's only serialized content.
class CStateWriter : public virtual Serialization::ISerialize {
 public:
  explicit CStateWriter(const CSkinModel::CState& state) : m_state(state) {}
  bool Serialize(Serialization::IWriteDataStream& stream) const override { return m_state.Serialize(stream); }

 private:
  const CSkinModel::CState& m_state;
};

}  // namespace

void CSkinModel::CState::Clear() {
  params.clear();
  curves.clear();
  surfaces.clear();
  strings.clear();
  counts.clear();
}

bool CSkinModel::CState::Serialize(Serialization::IWriteDataStream& stream) const {
  // Each result goes into its own variable before they are combined. Chaining the calls with &&
  // would skip the remaining lists after the first failure.
  const bool version = stream.WriteInt("version", kStateVersion);
  const bool p = WriteList(stream, "paramStates", params, "param");
  const bool c = WriteList(stream, "curveStates", curves, "curve");
  const bool s = WriteList(stream, "surfaceStates", surfaces, "surface");
  const bool t = WriteList(stream, "stringStates", strings, "string");
  const bool n = WriteList(stream, "collectionCountStates", counts, "collection");
  return version && p && c && s && t && n;
}

bool CSkinModel::CState::DeSerialize(const Serialization::IReadDataStream& stream) {
  // The lists append what they read, so values left from an earlier use must go first.
  Clear();
  int version = 0;
  stream.ReadInt("version", version);  // absent: an old state, version 0
  const bool p = ReadList(stream, "paramStates", params, "param");
  const bool c = ReadList(stream, "curveStates", curves, "curve");
  const bool s = ReadList(stream, "surfaceStates", surfaces, "surface");
  const bool t = ReadList(stream, "stringStates", strings, "string");
  // A state below version 2 has no count list; that counts as success and leaves counts empty, so
  // ApplyState changes no collection.
  const bool n = version >= 2 ? ReadList(stream, "collectionCountStates", counts, "collection") : true;
  return p && c && s && t && n;
}

void CSkinModel::CaptureState(CState& state) const {
  state.Clear();
  std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(m_persistent.CreateIdIterator());
  auto& persistent = const_cast<CDynamicObjectsDictionary&>(m_persistent);
  for (ids->GoToFirst(); !ids->IsEnd(); ids->Next()) {
    const char* id = ids->GetCurrent();
    // The name gets a ".count" ending, so collection "list" is stored as "list.count". ApplyState
    // cuts the same six characters off again, and the two must change together.
    if (auto* collection = InterfaceOf<DataModel::ICollection>(persistent.Find(id)))
      state.counts.emplace_back((std::string(id) + ".count").c_str(), collection->GetCount());
  }
  for (ids->GoToFirst(); !ids->IsEnd(); ids->Next()) {
    const char* id = ids->GetCurrent();
    Runtime::IDynamicObject* object = persistent.Find(id);
    // The tests are independent, not alternatives: an object offering several of these interfaces
    // is stored once in each matching list.
    if (auto* param = InterfaceOf<ICaptureParam>(object)) state.params.emplace_back(id, param->GetValue());
    if (auto* curve = InterfaceOf<ICaptureCurve>(object)) {
      state.curves.emplace_back();
      state.curves.back().SetName(id);
      // A clone, so the captured state does not change with the object's later values.
      state.curves.back().SetValue(curve->GetValue().Clone(), 1);
    }
    if (auto* surface = InterfaceOf<ICaptureSurface>(object)) {
      state.surfaces.emplace_back();
      state.surfaces.back().SetName(id);
      state.surfaces.back().SetValue(surface->GetValue().Clone(), 1);
    }
    if (auto* text = InterfaceOf<IConstCaptureString>(object))
      state.strings.emplace_back(id, Core::CCharString(text->GetValue()));
  }
}

void CSkinModel::ApplyState(const CState& state) {
  Enable(false);
  for (DataModel::IDisconnectAndPause* link : m_disconnectAndPause) link->Pause(true);
  for (DataModel::IProxyValueUpdate* proxy : m_proxies) proxy->UpdateValue();

  // Counts first: the items they create hold objects whose values follow.
  for (const CState::CCountState& item : state.counts) {
    const std::string name = item.GetName().GetText() ? item.GetName().GetText() : "";
    // ".count" has six characters: "list.count" has ten and gives "list". A name of six characters
    // or fewer leaves an empty id.
    const std::string id = name.size() > 6 ? name.substr(0, name.size() - 6) : std::string();
    DataModel::ICollection* collection = FindCollectionObject(id.c_str(), &m_persistent);
    // An equal count is left alone, so a collection that already has the right size is not set
    // again.
    if (collection && collection->GetCount() != item.GetValue()) collection->SetCount(item.GetValue());
  }

  // What the state does not mention goes back to its default.
  std::set<std::string> unmentioned;
  {
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(m_persistent.CreateIdIterator());
    // Collected after the counts were applied, so the set holds the ids as the dictionary has them
    // now, not as they were before collections grew or shrank.
    for (ids->GoToFirst(); !ids->IsEnd(); ids->Next()) unmentioned.insert(ids->GetCurrent());
  }
  auto mention = [&unmentioned](const Core::CCharString& name) {
    unmentioned.erase(name.GetText() ? name.GetText() : "");
  };
  for (const auto& item : state.params) mention(item.GetName());
  for (const auto& item : state.curves) mention(item.GetName());
  for (const auto& item : state.surfaces) mention(item.GetName());
  for (const auto& item : state.strings) mention(item.GetName());
  // The full name is removed here, ending included. A persistent object with the id "list.count"
  // is thus not reset to its default after the count was set.
  for (const auto& item : state.counts) mention(item.GetName());
  for (const std::string& id : unmentioned) {
    Runtime::IDynamicObject* object = m_persistent.Find(id.c_str());
    if (auto* param = InterfaceOf<ICaptureParam>(object)) param->SetValue(param->GetInfo().GetDefaultValue());
    if (auto* curve = InterfaceOf<ICaptureCurve>(object))
      curve->SetValue(curve->GetInfo().GetDefaultFunction());
    if (auto* text = InterfaceOf<ICaptureString>(object)) text->SetValue(text->GetInfo().GetDefaultValue());
  }

  // A stored name with no matching persistent object is passed over, so a state saved from a
  // different set of objects still applies where the ids agree.
  for (const auto& item : state.params)
    if (ICaptureParam* param = FindParamObject(item.GetName().GetText(), &m_persistent))
      param->SetValue(item.GetValue());
  for (const auto& item : state.curves)
    if (ICaptureCurve* curve = FindCurveObject(item.GetName().GetText(), &m_persistent))
      if (item.GetValue()) curve->SetValue(*item.GetValue());
  for (const auto& item : state.surfaces)
    if (ICaptureSurface* surface = FindSurfaceObject(item.GetName().GetText(), &m_persistent))
      if (item.GetValue()) surface->SetValue(*item.GetValue());
  for (const auto& item : state.strings)
    if (ICaptureString* text = FindStringObject(item.GetName().GetText(), &m_persistent))
      text->SetValue(item.GetValue().GetText());

  for (DataModel::IDisconnectAndPause* link : m_disconnectAndPause) link->Pause(false);
  Enable(true);
}

bool CSkinModel::Serialize(Serialization::IWriteDataStream& stream) const {
  CState state;
  CaptureState(state);
  return stream.WriteObject("state", CStateWriter(state));
}

bool CSkinModel::DeSerialize(const Serialization::IReadDataStream& stream) {
  CState state;
  const bool read = stream.ReadObject("state", state);
  if (read) ApplyState(state);
  return read;
}

}  // namespace Vexa::SkinEngine
