/*
 * Checks how a snapshot built on a previous one shares unchanged values through reference-counted
 * holders and reports whether the two are identical. Most tests write a state into a first
 * snapshot, pass its address to a second, write the same or a changed state there and compare the
 * holders: an equal pointer from FindHolder means the value is shared, a different one that it was
 * stored anew. The older snapshot is kept alive while the newer one compares against it, and
 * DetachPrevious cuts the link before the older one goes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Serialization/CIncrementalMemDataObject.h"
#include "Serialization/CSharedObjectHolder.h"
#include "Serialization/ISerializable.h"

using namespace Vexa::Serialization;

namespace {

// A state with a value of every kind and a nested object with two values.
struct CState : ISerialize {
  int version = 2;
  bool bypass = false;
  float gain = -6.0f;
  double rate = 44100.0;
  std::string name = "Init";
  // The length is given because the bytes contain a zero; built from the literal alone, the string
  // would stop after its first byte.
  std::string blob = std::string("\x01\x00\x02", 3);
  std::string skin = "default.xml";
  int zoom = 100;
  // Switching this off makes the nested object write one key less, which is how a dropped nested
  // key is produced.
  bool withComment = true;

  // Each write stands to the left of && so that it still runs after an earlier failure; with r
  // first, one failed key would silently drop all the later ones.
  bool Serialize(IWriteDataStream& s) const override {
    bool r = s.WriteInt("version", version);
    r = s.WriteBool("bypass", bypass) && r;
    r = s.WriteFloat("gain", gain) && r;
    r = s.WriteDouble("rate", rate) && r;
    r = s.WriteString("name", name.c_str()) && r;
    r = s.WriteData("blob", blob.data(), static_cast<int>(blob.size())) && r;
    struct CGui : ISerialize {
      // Only a reference, so the adapter must not outlive the state. It is used as a temporary
      // inside the WriteObject call.
      const CState& state;
      explicit CGui(const CState& state) : state(state) {}
      bool Serialize(IWriteDataStream& g) const override {
        bool ok = g.WriteString("skin", state.skin.c_str());
        ok = g.WriteInt("zoom", state.zoom) && ok;
        if (state.withComment) ok = g.WriteString("comment", "note") && ok;
        return ok;
      }
    };
    return s.WriteObject("GUI", CGui(*this)) && r;
  }
};

// Has to match the top-level keys written by CState::Serialize; a key left out here would go
// unchecked by the sharing test.
const char* const kTopKeys[] = {"version", "bypass", "gain", "rate", "name", "blob", "GUI"};

// Goes from holder to buffer to nested snapshot without a null check, so the key must name a value
// that was written with WriteObject.
const CIncrementalMemDataObject& Nested(const CIncrementalMemDataObject& snapshot, const char* key) {
  return *snapshot.FindHolder(key)->GetObject()->GetNestedObject();
}

// Without a previous snapshot there is nothing to be identical to, so an empty and a filled
// snapshot both answer false.
TEST(IncrementalMemDataObject, FirstSnapshotIsNeverIdentical) {
  CIncrementalMemDataObject empty;
  EXPECT_FALSE(empty.IsIdentical());
  CIncrementalMemDataObject first;
  CState().Serialize(first);
  EXPECT_FALSE(first.IsIdentical());
}

TEST(IncrementalMemDataObject, UnchangedStateSharesEveryHolder) {
  CIncrementalMemDataObject first;
  ASSERT_TRUE(CState().Serialize(first));
  CIncrementalMemDataObject second(&first);
  ASSERT_TRUE(CState().Serialize(second));
  EXPECT_TRUE(second.IsIdentical());
  for (const char* key : kTopKeys) {
    SCOPED_TRACE(key);
    const CSharedObjectHolder* holder = second.FindHolder(key);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder, first.FindHolder(key));
    // One reference from each snapshot: the second took over the holder of the first instead of
    // storing an equal value in a new one.
    EXPECT_EQ(holder->GetReferenceCount(), 2);
  }
}

// The change from 100 to 150 sits one level down. The GUI object as a whole therefore needs a new
// holder, while its skin and comment, and version beside it, keep the old ones.
TEST(IncrementalMemDataObject, ChangedNestedValueCopiesOnlyWhatChanged) {
  CIncrementalMemDataObject first;
  CState state;
  state.Serialize(first);
  state.zoom = 150;
  CIncrementalMemDataObject second(&first);
  state.Serialize(second);
  EXPECT_FALSE(second.IsIdentical());

  EXPECT_EQ(second.FindHolder("version"), first.FindHolder("version"));
  EXPECT_NE(second.FindHolder("GUI"), first.FindHolder("GUI"));
  const CIncrementalMemDataObject& gui1 = Nested(first, "GUI");
  const CIncrementalMemDataObject& gui2 = Nested(second, "GUI");
  // The new nested snapshot is linked to its counterpart in the first one, which is what makes a
  // comparison key by key possible inside GUI.
  EXPECT_EQ(gui2.GetPrevious(), &gui1);
  EXPECT_EQ(gui2.FindHolder("skin"), gui1.FindHolder("skin"));
  EXPECT_EQ(gui2.FindHolder("comment"), gui1.FindHolder("comment"));
  EXPECT_NE(gui2.FindHolder("zoom"), gui1.FindHolder("zoom"));
  int zoom = 0;
  struct CZoom : IDeSerialize {
    int& zoom;
    explicit CZoom(int& zoom) : zoom(zoom) {}
    bool DeSerialize(const IReadDataStream& s) override { return s.ReadInt("zoom", zoom); }
  } reader(zoom);
  EXPECT_TRUE(second.ReadObject("GUI", reader));
  EXPECT_EQ(zoom, 150);
}

// The two values of a case look alike but must not share a holder. In C++ 1 == 1.0f and 0.0 ==
// -0.0 are both true, so a plain comparison of values would wrongly share them; "ab" as text and
// as three bytes, terminator included, differ only in kind.
TEST(IncrementalMemDataObject, ValueOfAnotherKindIsNotShared) {
  const struct {
    const char* name;
    std::function<void(IWriteDataStream&)> before, after;
  } cases[] = {
      {"int then float", [](IWriteDataStream& s) { s.WriteInt("k", 1); },
       [](IWriteDataStream& s) { s.WriteFloat("k", 1.0f); }},
      {"float then double", [](IWriteDataStream& s) { s.WriteFloat("k", 0.5f); },
       [](IWriteDataStream& s) { s.WriteDouble("k", 0.5); }},
      {"bool then int", [](IWriteDataStream& s) { s.WriteBool("k", true); },
       [](IWriteDataStream& s) { s.WriteInt("k", 1); }},
      {"string then data", [](IWriteDataStream& s) { s.WriteString("k", "ab"); },
       [](IWriteDataStream& s) { s.WriteData("k", "ab", 3); }},
      {"null text then empty text", [](IWriteDataStream& s) { s.WriteString("k", nullptr); },
       [](IWriteDataStream& s) { s.WriteString("k", ""); }},
      {"zero then minus zero", [](IWriteDataStream& s) { s.WriteDouble("k", 0.0); },
       [](IWriteDataStream& s) { s.WriteDouble("k", -0.0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CIncrementalMemDataObject first;
    c.before(first);
    CIncrementalMemDataObject second(&first);
    c.after(second);
    EXPECT_FALSE(second.IsIdentical());
    EXPECT_NE(second.FindHolder("k"), first.FindHolder("k"));
    // Still only the reference of the first snapshot: the second kept none on the value it did not
    // take over.
    EXPECT_EQ(first.FindHolder("k")->GetReferenceCount(), 1);
  }
}

// Looking only at the values being written would miss this case, because each of them matches. The
// result must also account for keys that the previous snapshot has and the new one lacks.
TEST(IncrementalMemDataObject, DroppedKeyIsAChange) {
  // Top level: every value written is shared, one key is not written again.
  CIncrementalMemDataObject first;
  first.WriteInt("a", 1);
  first.WriteInt("b", 2);
  CIncrementalMemDataObject second(&first);
  second.WriteInt("a", 1);
  EXPECT_EQ(second.FindHolder("a"), first.FindHolder("a"));
  EXPECT_FALSE(second.IsIdentical());

  // Nested: the object that lost a key is not shared, the snapshot not identical.
  CState state;
  CIncrementalMemDataObject before;
  state.Serialize(before);
  state.withComment = false;
  CIncrementalMemDataObject after(&before);
  state.Serialize(after);
  EXPECT_FALSE(after.IsIdentical());
  EXPECT_NE(after.FindHolder("GUI"), before.FindHolder("GUI"));
  EXPECT_FALSE(Nested(after, "GUI").HasValue("comment"));
}

TEST(IncrementalMemDataObject, NewerSnapshotOutlivesTheOlderItShares) {
  // Held by pointer so that it can be destroyed while the second snapshot is still in use.
  std::unique_ptr<CIncrementalMemDataObject> first(new CIncrementalMemDataObject());
  CState state;
  state.Serialize(*first);
  // One changed value gives the second snapshot a mix: gain sits in a holder of its own, the other
  // values are shared.
  state.gain = 3.0f;
  CIncrementalMemDataObject second(first.get());
  state.Serialize(second);
  const CSharedObjectHolder* shared = second.FindHolder("name");
  EXPECT_EQ(shared->GetReferenceCount(), 2);

  // The second snapshot was given the address of the first, so the link is cut before that address
  // becomes invalid.
  second.DetachPrevious();
  EXPECT_FALSE(second.IsIdentical());
  first.reset();
  // Destroying the first snapshot gave back its reference, 2 down to 1, and the value lives on
  // through the second.
  EXPECT_EQ(shared->GetReferenceCount(), 1);

  float gain = 0;
  EXPECT_TRUE(second.ReadFloat("gain", gain));
  EXPECT_EQ(gain, 3.0f);
  char* name = nullptr;
  ASSERT_TRUE(second.ReadString("name", name));
  // The text comes back as an array that the caller has to free, and so do the bytes read below.
  std::unique_ptr<char[]> owner(name);
  EXPECT_STREQ(name, "Init");
  unsigned char* blob = nullptr;
  int size = 0;
  ASSERT_TRUE(second.ReadData("blob", blob, size));
  std::unique_ptr<unsigned char[]> blobOwner(blob);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(blob), size), state.blob);
  // Starts as the opposite of the stored value, so a read that left it untouched would be noticed.
  bool bypass = true;
  EXPECT_TRUE(second.ReadBool("bypass", bypass));
  EXPECT_FALSE(bypass);
}

TEST(IncrementalMemDataObject, RewriteAfterClearComparesAgain) {
  CIncrementalMemDataObject first;
  CState().Serialize(first);
  CIncrementalMemDataObject second(&first);
  CState().Serialize(second);
  ASSERT_TRUE(second.IsIdentical());
  second.Clear();
  EXPECT_FALSE(second.IsIdentical());
  EXPECT_EQ(first.FindHolder("version")->GetReferenceCount(), 1);
  // Clear has left the result false, so it is set back before the second round of writes, which is
  // then judged on its own.
  second.ResetIdentical();
  CState().Serialize(second);
  EXPECT_TRUE(second.IsIdentical());
}

TEST(IncrementalMemDataObject, MissingKeyLeavesTheOutput) {
  CIncrementalMemDataObject snapshot;
  snapshot.WriteInt("k", 1);
  // Must survive two failing reads: one where the key holds an int and one where the key does not
  // exist.
  float value = 2.5f;
  EXPECT_FALSE(snapshot.ReadFloat("k", value));
  EXPECT_FALSE(snapshot.ReadFloat("other", value));
  EXPECT_EQ(value, 2.5f);
  EXPECT_TRUE(snapshot.RemoveValue("k"));
  EXPECT_FALSE(snapshot.HasValue("k"));
}

}  // namespace
