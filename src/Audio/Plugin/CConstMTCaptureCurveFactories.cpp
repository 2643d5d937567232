/*
 * Holds a private copy of each output curve and renews it when the filter marks the curve dirty. A
 * copy is first tried in place, by passing the function's stored form through a record on the
 * stack; if that fails, the held curve is replaced by a clone. Refreshing copies the dirty curves,
 * then notifies and clears their flags, all under the shared lock when there is one.
 */
#include "Audio/Plugin/CConstMTCaptureCurveFactories.h"

#include <cstring>

#include "Core/CAutoLock.h"
#include "Serialization/IReadWriteDataStream.h"

namespace Vexa::Audio::Plugin {

namespace {

// A data object of fixed size on the stack for numbers and flags only: it
// carries a function's stored form from one object to another without
// touching the heap. Anything else (texts, blocks, nested objects, too many
// or too long keys) makes the write fail.
class CScalarRecord : public virtual Serialization::IReadWriteDataStream {
 public:
  // Nothing of these three kinds can be stored here, so reading one fails and leaves the outputs
  // alone.
  bool ReadObject(const char*, Serialization::IDeSerialize&) const override { return false; }
  bool ReadData(const char*, unsigned char*&, int&) const override { return false; }
  bool ReadString(const char*, char*&) const override { return false; }
  bool ReadDouble(const char* key, double& value) const override { return ReadScalar(key, kDouble, value); }
  bool ReadFloat(const char* key, float& value) const override { return ReadScalar(key, kFloat, value); }
  bool ReadInt(const char* key, int& value) const override { return ReadScalar(key, kInt, value); }
  bool ReadBool(const char* key, bool& value) const override { return ReadScalar(key, kBool, value); }

  // The refusal is remembered as well as returned, so it still shows in IsComplete when a function
  // ignores the result of a single write.
  bool WriteObject(const char*, const Serialization::ISerialize&) override { return Refuse(); }
  bool WriteData(const char*, const void*, int) override { return Refuse(); }
  bool WriteString(const char*, const char*) override { return Refuse(); }
  bool WriteDouble(const char* key, double value) override { return WriteScalar(key, kDouble, value); }
  bool WriteFloat(const char* key, float value) override { return WriteScalar(key, kFloat, value); }
  bool WriteInt(const char* key, int value) override { return WriteScalar(key, kInt, value); }
  bool WriteBool(const char* key, bool value) override { return WriteScalar(key, kBool, value); }

  // False once any write was refused.
  bool IsComplete() const { return m_complete; }

 private:
  enum EKind { kDouble, kFloat, kInt, kBool };
  // Room for 32 different keys of at most 47 characters, plus the terminating zero.
  static const int kCapacity = 32;
  static const size_t kKeySize = 48;

  // The kind tells which of number and integer holds the value; the other one has no meaning.
  struct Entry {
    char key[kKeySize];
    EKind kind;
    double number;
    int integer;
  };

  bool Refuse() {
    m_complete = false;
    return false;
  }

  // Where each type is kept in an entry: floats widened to the double.
  static void Take(const Entry& entry, double& value) { value = entry.number; }
  // Narrowing gives back the exact float that was widened on writing.
  static void Take(const Entry& entry, float& value) { value = static_cast<float>(entry.number); }
  static void Take(const Entry& entry, int& value) { value = entry.integer; }
  static void Take(const Entry& entry, bool& value) { value = entry.integer != 0; }
  // Floats land here too: float to double is a promotion, which overload resolution prefers to the
  // conversions to int or bool.
  static void Put(Entry& entry, double value) { entry.number = value; }
  static void Put(Entry& entry, int value) { entry.integer = value; }
  static void Put(Entry& entry, bool value) { entry.integer = value ? 1 : 0; }

  // On a miss the value is left alone, so a default set by the reader stays in place.
  template <class T>
  bool ReadScalar(const char* key, EKind kind, T& value) const {
    const Entry* entry = Find(key, kind);
    if (entry) Take(*entry, value);
    return entry != nullptr;
  }
  template <class T>
  bool WriteScalar(const char* key, EKind kind, T value) {
    Entry* entry = Store(key, kind);
    if (entry) Put(*entry, value);
    return entry != nullptr;
  }

  // The kind must match as well as the key: an entry written as an int is not found by a bool or
  // double read.
  const Entry* Find(const char* key, EKind kind) const {
    if (!key) return nullptr;
    for (int i = 0; i < m_count; ++i) {
      if (m_entries[i].kind == kind && std::strcmp(m_entries[i].key, key) == 0) return &m_entries[i];
    }
    return nullptr;
  }

  // A write replaces an earlier one of the same key.
  Entry* Store(const char* key, EKind kind) {
    // Keeps the strcpy below inside the key array: 47 characters and the terminator fill it, 48
    // are refused.
    if (!key || std::strlen(key) >= kKeySize) {
      Refuse();
      return nullptr;
    }
    for (int i = 0; i < m_count; ++i) {
      if (std::strcmp(m_entries[i].key, key) == 0) {
        // The kind follows the latest write, so a key rewritten as an int can no longer be read as
        // a float.
        m_entries[i].kind = kind;
        return &m_entries[i];
      }
    }
    // Checked after the search, so a full record still accepts new values for the keys it has.
    if (m_count == kCapacity) {
      Refuse();
      return nullptr;
    }
    Entry& entry = m_entries[m_count++];
    std::strcpy(entry.key, key);
    entry.kind = kind;
    return &entry;
  }

  Entry m_entries[kCapacity];
  int m_count = 0;
  bool m_complete = true;
};

// Locks when there is a lock.
class COptionalLock {
 public:
  explicit COptionalLock(Core::ILock* lock) : m_pLock(lock) {
    if (m_pLock) m_pLock->Lock();
  }
  ~COptionalLock() {
    if (m_pLock) m_pLock->Unlock();
  }
  // A copy would unlock a second time for a single Lock.
  COptionalLock(const COptionalLock&) = delete;
  COptionalLock& operator=(const COptionalLock&) = delete;

 private:
  Core::ILock* m_pLock;
};

}  // namespace

// Copies the state of source into target without replacing the target object. It fails when a type
// is missing or differs, or when the stored form holds something the record refuses; target is
// touched only by the last step, so these failures leave it as it was.
bool CopyFunctionInPlace(const Math::IFunction& source, Math::IFunction& target) {
  const char* sourceType = source.GetTypeID();
  const char* targetType = target.GetTypeID();
  if (!sourceType || !targetType || std::strcmp(sourceType, targetType) != 0) return false;
  CScalarRecord record;
  if (!source.Serialize(record) || !record.IsComplete()) return false;
  return target.DeSerialize(record);
}

// ---------------------------------------------------------------------------
// CPreparedMTCaptureCurveFactory

Math::IFunction* CPreparedMTCaptureCurveFactory::CreateCurve() const {
  // The factory is its own lock, and locking needs a non-const object, hence the cast. Cloning
  // under the lock keeps CopyCurve from changing the held curve halfway through; the result is
  // null while no curve is held.
  Core::CAutoLock guard(const_cast<CPreparedMTCaptureCurveFactory*>(this));
  return m_pHeld ? m_pHeld->Clone() : nullptr;
}

void CPreparedMTCaptureCurveFactory::SetCurve(const Math::IFunction& curve) {
  // The event goes out after CopyCurve has given back its hold on the lock, and it is sent whether
  // the curve was rewritten or replaced.
  CopyCurve(curve);
  NotifyCurveChanged();
}

// True when the held object was rewritten in place, false when a clone took its place, as for the
// first curve or another function type. False is therefore no failure.
bool CPreparedMTCaptureCurveFactory::CopyCurve(const Math::IFunction& curve) {
  Core::CAutoLock guard(this);
  if (m_pHeld && CopyFunctionInPlace(curve, *m_pHeld)) return true;
  m_pHeld.reset(curve.Clone());
  return false;
}

// ---------------------------------------------------------------------------
// CConstMTCaptureCurveFactories

CConstMTCaptureCurveFactories::CConstMTCaptureCurveFactories(const DSP::IFilter::TCurvesInfo& infos,
                                                             const DSP::IFilter::TCurves& curves,
                                                             Core::ILock* lock)
    : TDynamicCollection(infos.GetCount()), m_pLock(lock) {
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    CPreparedMTCaptureCurveFactory& factory = GetFactory(i);
    factory.SetInfo(infos.GetAt(i));
    // With fewer curves than infos, the later factories get their info but no curve here.
    if (i < curves.GetCount()) factory.SetCurve(curves.GetAt(i));
    factory.SetExternalLock(lock);
  }
}

void CConstMTCaptureCurveFactories::RefreshCurves(DSP::IFilter& filter) {
  // Held through the events too, so listeners run with the lock taken when there is one.
  COptionalLock guard(m_pLock);
  Containers::TIVector<Core::IDirty>& flags = filter.GetOutputCurvesDirtyFlags();
  const DSP::IFilter::TCurves& curves = filter.GetOutputCurves();
  int count = GetCount();
  // The shortest list sets the range: 4 factories, 3 flags and 5 curves refresh the first 3.
  if (flags.GetCount() < count) count = flags.GetCount();
  if (curves.GetCount() < count) count = curves.GetCount();
  // Every copy first, then the events: a listener that reads another curve
  // of this refresh already finds it new.
  for (int i = 0; i < count; ++i) {
    if (flags.GetAt(i)->IsDirty()) GetFactory(i).CopyCurve(curves.GetAt(i));
  }
  for (int i = 0; i < count; ++i) {
    // The flags are still set from the copying loop and tell which factories to notify; clearing
    // them there would lose that.
    if (!flags.GetAt(i)->IsDirty()) continue;
    GetFactory(i).NotifyCurveChanged();
    flags.GetAt(i)->ClearDirty();
  }
}

}  // namespace Vexa::Audio::Plugin
