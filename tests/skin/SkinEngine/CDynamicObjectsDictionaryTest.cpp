/*
 * Checks a dictionary that maps identifiers to dynamic objects, with a flag per entry that says
 * whether the dictionary owns the object. Ownership is followed through adding, refusing,
 * removing, detaching and clearing by means of probes that count their destruction. Further tests
 * watch the added and removed events, the agreement of the three iterators, and the log that
 * receives a message for a refused duplicate. Objects added with flag 0 stay the test's own to
 * destroy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Core/TCommand.h"
#include "CoreUtilities/CMemMessageLog.h"
#include "Runtime/CDynamicObject.h"
#include "SkinEngine/CDynamicObjectsDictionary.h"

namespace {

using Vexa::Runtime::CDynamicObject;
using Vexa::Runtime::IDynamicObject;
using Vexa::SkinEngine::CDynamicObjectsDictionary;
using Entry = Vexa::SkinEngine::ISkinDynamicObjectsDictionary::Entry;

// A dynamic object that counts its destruction.
class CProbe : public CDynamicObject {
 public:
  // The counter belongs to the test and must outlive the probe, whose destructor writes to it.
  explicit CProbe(int* deleted) : m_pDeleted(deleted) {}
  ~CProbe() override { ++*m_pDeleted; }

 private:
  int* m_pDeleted;
};

std::vector<std::string> Texts(const Vexa::CoreUtilities::CMemMessageLog& log) {
  std::vector<std::string> texts;
  for (int i = 0; i < log.GetMessages().GetSize(); ++i) texts.push_back(log.GetMessages()[i].text.GetText());
  return texts;
}

// Records every event as "+id" or "-id".
struct CEventRecorder {
  std::vector<std::string> events;
  // Stores a copy of the identifier, so the record can be compared after the entry has gone.
  void Added(const Entry& entry) { events.push_back(std::string("+") + entry.identifier); }
  void Removed(const Entry& entry) { events.push_back(std::string("-") + entry.identifier); }
};

TEST(CDynamicObjectsDictionaryTest, DuplicateIsRefusedLoggedOnceAndOwnedCopyDeleted) {
  Vexa::CoreUtilities::CMemMessageLog log;
  CDynamicObjectsDictionary dictionary(&log);
  int firstDeleted = 0, secondDeleted = 0;
  CProbe* first = new CProbe(&firstDeleted);

  EXPECT_TRUE(dictionary.Add("a", first, 1));
  // With flag 1 the dictionary takes over the object even when it refuses it, and deletes it at
  // once. A caller must not touch or delete such an object after a failed Add.
  EXPECT_FALSE(dictionary.Add("a", new CProbe(&secondDeleted), 1));

  EXPECT_EQ(1, secondDeleted);
  EXPECT_EQ(0, firstDeleted);
  EXPECT_EQ(first, dictionary.Find("a"));
  ASSERT_EQ(1, log.GetMessages().GetSize());
  EXPECT_EQ("'a' : this object identifier already exists, use another identifier.", Texts(log)[0]);
  EXPECT_EQ(0, log.GetMessages()[0].kind);
  EXPECT_EQ(0u, log.GetMessages()[0].verbosity);
  dictionary.Clear();
  EXPECT_EQ(1, firstDeleted);
}

TEST(CDynamicObjectsDictionaryTest, WithoutLogDuplicateIsRefusedSilentlyAndNotOwnedIsKept) {
  CDynamicObjectsDictionary dictionary(nullptr);
  int deleted = 0;
  // This probe lives on the stack, so a refused Add with flag 0 must leave it alone.
  CProbe kept(&deleted);
  EXPECT_TRUE(dictionary.Add("a", new CDynamicObject, 1));
  EXPECT_FALSE(dictionary.Add("a", &kept, 0));
  EXPECT_EQ(0, deleted);
  EXPECT_EQ(nullptr, dictionary.GetMessageLog());
}

TEST(CDynamicObjectsDictionaryTest, IdentifiersAreExactAndNullFindsNothing) {
  CDynamicObjectsDictionary dictionary;
  CDynamicObject lower, upper;
  EXPECT_TRUE(dictionary.Add("gain", &lower, 0));
  EXPECT_TRUE(dictionary.Add("Gain", &upper, 0));
  EXPECT_EQ(&lower, dictionary.Find("gain"));
  EXPECT_EQ(&upper, dictionary.Find("Gain"));
  EXPECT_EQ(nullptr, dictionary.Find("gain "));
  EXPECT_EQ(nullptr, dictionary.Find(nullptr));
}

TEST(CDynamicObjectsDictionaryTest, DetachHandsOwnedObjectBackAndLaterRemoveDoesNothing) {
  CDynamicObjectsDictionary dictionary;
  int deleted = 0;
  CProbe* probe = new CProbe(&deleted);
  dictionary.Add("a", probe, 1);
  int owned = -1;

  EXPECT_EQ(nullptr, dictionary.Detach("missing", owned));
  // A failed Detach does not write to owned, so the -1 set above survives.
  EXPECT_EQ(-1, owned);
  EXPECT_EQ(probe, dictionary.Detach("a", owned));
  EXPECT_EQ(1, owned);
  EXPECT_EQ(0, deleted);
  // The entry left with Detach, so Remove finds nothing to delete and the test has to delete the
  // probe itself.
  dictionary.Remove("a");
  EXPECT_EQ(0, deleted);
  delete probe;
}

TEST(CDynamicObjectsDictionaryTest, RemoveAndDetachNotifyBeforeTheEntryGoesButClearNotifies) {
  CDynamicObjectsDictionary dictionary;
  CEventRecorder recorder;
  Vexa::Core::TArgCommand<CEventRecorder, const Entry&> added(&recorder, &CEventRecorder::Added);
  bool presentDuringRemoval = false;
  struct CCheck {
    CDynamicObjectsDictionary* dictionary;
    bool* present;
    CEventRecorder* recorder;
    // Looks the entry up from inside the event. Finding the same object shows that listeners are
    // called while the entry is still in the dictionary.
    void Removed(const Entry& entry) {
      *present = dictionary->Find(entry.identifier) == entry.object;
      recorder->Removed(entry);
    }
  } check{&dictionary, &presentDuringRemoval, &recorder};
  Vexa::Core::TArgCommand<CCheck, const Entry&> removed(&check, &CCheck::Removed);
  dictionary.GetObjectAddedEvent().AppendListener(&added);
  dictionary.GetObjectRemovedEvent().AppendListener(&removed);

  int deleted = 0;
  dictionary.Add("a", new CProbe(&deleted), 1);
  dictionary.Add("b", new CDynamicObject, 1);
  dictionary.Add("c", new CDynamicObject, 1);
  dictionary.Add("a", new CDynamicObject, 1);  // refused: no event
  dictionary.Remove("a");
  // The flag holds the answer for the latest removal, here that of "a".
  EXPECT_TRUE(presentDuringRemoval);
  EXPECT_EQ(1, deleted);
  int owned = 0;
  // Detach raises the removed event as Remove does, but the object now belongs to the caller.
  delete dictionary.Detach("b", owned);
  dictionary.Clear();

  // The refused second "a" adds no event, and Clear drops "c" without one, so the list ends at
  // "-b".
  EXPECT_EQ((std::vector<std::string>{"+a", "+b", "+c", "-a", "-b"}), recorder.events);
  EXPECT_EQ(nullptr, dictionary.Find("c"));
  // The commands are declared after the dictionary and so are destroyed before it. Taking them off
  // the events first leaves no listener that points to a dead object.
  dictionary.GetObjectAddedEvent().RemoveListener(&added);
  dictionary.GetObjectRemovedEvent().RemoveListener(&removed);
}

TEST(CDynamicObjectsDictionaryTest, ObjectAndIdentifierIteratorsWalkTheSameOrder) {
  CDynamicObjectsDictionary dictionary;
  // These pointers own the objects, so each is added with flag 0; with flag 1 both sides would
  // delete them.
  std::vector<std::unique_ptr<CDynamicObject>> objects;
  for (int i = 0; i < 40; ++i) {
    objects.emplace_back(new CDynamicObject);
    dictionary.Add(("id" + std::to_string(i)).c_str(), objects.back().get(), 0);
  }
  std::unique_ptr<Vexa::Containers::TIConstValueIterator<const char*>> ids(dictionary.CreateIdIterator());
  std::unique_ptr<Vexa::Containers::TIIterator<IDynamicObject>> walk(dictionary.CreateIterator());
  std::unique_ptr<Vexa::Containers::TIConstIterator<IDynamicObject>> constWalk(
      dictionary.CreateConstIterator());
  // A new iterator stands at its end until GoToFirst is called, so a loop without that call would
  // visit nothing.
  EXPECT_TRUE(ids->IsEnd());
  int count = 0;
  for (ids->GoToFirst(), walk->GoToFirst(), constWalk->GoToFirst(); !ids->IsEnd();
       ids->Next(), walk->Next(), constWalk->Next(), ++count) {
    ASSERT_FALSE(walk->IsEnd());
    // Find ties each identifier to the object at the same step, which proves that the walks agree
    // without assuming the order of insertion.
    EXPECT_EQ(dictionary.Find(ids->GetCurrent()), walk->GetCurrent());
    EXPECT_EQ(walk->GetCurrent(), constWalk->GetCurrent());
  }
  EXPECT_TRUE(walk->IsEnd());
  EXPECT_TRUE(constWalk->IsEnd());
  EXPECT_EQ(40, count);
}

TEST(CDynamicObjectsDictionaryTest, SetMessageLogReturnsThePreviousOne) {
  Vexa::CoreUtilities::CMemMessageLog first, second;
  CDynamicObjectsDictionary dictionary(&first);
  EXPECT_EQ(&first, dictionary.SetMessageLog(&second));
  EXPECT_EQ(&second, dictionary.GetMessageLog());
  dictionary.Add("a", new CDynamicObject, 1);
  // The duplicate is refused after the switch, so its message goes to the second log and the first
  // stays empty.
  dictionary.Add("a", new CDynamicObject, 1);
  EXPECT_EQ(0, first.GetMessageCount());
  EXPECT_EQ(1, second.GetMessageCount());
}

}  // namespace
