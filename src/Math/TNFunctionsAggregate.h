#pragma once

#include <vector>

#include "Containers/IConstCount.h"
#include "Core/TDynamicVector.h"
#include "Math/RuntimeMembers.h"

namespace Vexa::Math {

// An ordered list of member functions, owned or borrowed (the flag decides
// whether the aggregate deletes them); entries may be null. The base of the
// function operations and of the function composition, which read the
// entries directly. Stored form: "functions", holding "itemCount" and one
// typed record per entry under "item0", "item1", ...
template <class I>
class TNFunctionsAggregate : public virtual I, public virtual Containers::ICount {
 public:
  explicit TNFunctionsAggregate(int count = 0, int ownsFunctions = 0) : m_ownsFunctions(ownsFunctions) {
    Resize(count);
  }

  // The copy holds a clone of every non-null member and owns them.
  TNFunctionsAggregate(const TNFunctionsAggregate& source) : I(source), m_ownsFunctions(1) {
    const int count = source.GetCount();
    m_functions.SetSize(count, true);
    for (int i = 0; i < count; ++i)
      m_functions[i] = source.m_functions[i] ? source.m_functions[i]->Clone() : nullptr;
  }

  TNFunctionsAggregate& operator=(const TNFunctionsAggregate&) = delete;

  ~TNFunctionsAggregate() override { Clear(); }

  // A new copy of the whole aggregate, as the derived class.
  virtual TNFunctionsAggregate* CloneAggregate() const = 0;

  int GetCount() const override { return m_functions.GetSize(); }

  // Dropped entries are deleted when owned; new entries are null.
  void SetCount(int count) override {
    if (Resize(count)) OnMembersChanged();
  }

  // Replaces entry index (an owning aggregate takes the function over); an
  // index outside the entries is ignored.
  void SetFunction(int index, I* function) {
    if (index < 0 || index >= GetCount() || m_functions[index] == function) return;
    DeleteEntry(index);
    m_functions[index] = function;
    OnMembersChanged();
  }

  I* GetFunction(int index) const { return m_functions[index]; }
  int GetOwnsFunctions() const { return m_ownsFunctions; }
  void SetOwnsFunctions(int ownsFunctions) { m_ownsFunctions = ownsFunctions; }

  bool Serialize(Serialization::IWriteDataStream& stream) const override {
    const TMembersListSerializer<I> list(kItemPrefix, m_functions.GetData(), GetCount());
    return stream.WriteObject(kFunctionsKey, list);
  }

  // All or nothing: on any failure the aggregate is left empty. Reading
  // always leaves it owning.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override {
    Clear();
    m_ownsFunctions = 1;
    TMembersListDeSerializer<I> list(kItemPrefix, Serialization::kMaxStoredCount);
    const bool read = stream.ReadObject(kFunctionsKey, list);
    if (read) {
      const std::vector<I*> items = list.Detach();
      const int count = static_cast<int>(items.size());
      m_functions.SetSize(count, true);
      for (int i = 0; i < count; ++i) m_functions[i] = items[static_cast<size_t>(i)];
    }
    OnMembersChanged();
    return read;
  }

 protected:
  // After every change of the entries (not during construction or
  // destruction): for data a derived class keeps about its members.
  virtual void OnMembersChanged() {}

  Core::TDynamicVector<I*, Core::CStepGrowthStrategy> m_functions;
  int m_ownsFunctions;

 private:
  static constexpr const char* kFunctionsKey = "functions";
  static constexpr const char* kItemPrefix = "item";

  // False when the count stays.
  bool Resize(int count) {
    if (count < 0) count = 0;
    const int previous = GetCount();
    if (count == previous) return false;
    for (int i = count; i < previous; ++i) DeleteEntry(i);
    m_functions.SetSize(count, true);
    for (int i = previous; i < count; ++i) m_functions[i] = nullptr;
    return true;
  }

  void DeleteEntry(int index) {
    if (m_ownsFunctions == 1) delete m_functions[index];
    m_functions[index] = nullptr;
  }

  void Clear() {
    for (int i = 0; i < GetCount(); ++i) DeleteEntry(i);
    m_functions.SetSize(0, true);
  }
};

}  // namespace Vexa::Math
