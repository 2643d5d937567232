/*
 * Checks the reference counting of a shared holder: it starts at one, tells its listeners after
 * each change, and destroys what it holds on the last release. The tests watch from outside,
 * through a listener that records the count or a flag set by a destructor, because the holder
 * cannot be asked once it is gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../Support/TestHelpers.h"
#include "Core/TOwnership.h"
#include "Serialization/CIncrementalMemDataObject.h"
#include "Serialization/CSharedObjectHolder.h"
#include "Serialization/ISerialize.h"
#include "Serialization/IWriteDataStream.h"

using namespace Vexa::Serialization;

namespace {

struct CCountListener {
  // The command stores the address of this object and a reference to the holder, so the listener
  // must not be copied and must not be notified once either is gone.
  explicit CCountListener(CSharedObjectHolder& holder)
      : command([this, &holder] { counts.push_back(holder.GetReferenceCount()); }) {}
  VexaTest::CLambdaCommand command;
  std::vector<int> counts;  // the count seen at each notification
};

TEST(SharedObjectHolder, EveryCountChangeNotifiesAfterItIsMade) {
  CSharedObjectHolder* holder = new CSharedObjectHolder(new CIncrementalDataBuffer());
  EXPECT_EQ(holder->GetReferenceCount(), 1);
  CCountListener listener(*holder);
  holder->GetEventProvider().AppendListener(&listener.command);
  holder->AddReference();
  holder->AddReference();
  holder->Release();
  EXPECT_EQ(listener.counts, (std::vector<int>{2, 3, 2}));
  // Brings the count to 1. This notification is recorded too, but the list has been compared
  // already.
  holder->Release();
  holder->GetEventProvider().RemoveListener(&listener.command);
  holder->Release();
}

TEST(SharedObjectHolder, LastReleaseDestroysTheHeldValue) {
  // The held value is a nested snapshot whose own value sits in a second
  // holder: that holder's last notification shows the value was destroyed.
  struct CInner : ISerialize {
    bool Serialize(IWriteDataStream& s) const override { return s.WriteInt("x", 1); }
  };
  CIncrementalDataBuffer* buffer = new CIncrementalDataBuffer();
  bool identical = true;
  ASSERT_TRUE(buffer->SetObject(CInner(), nullptr, identical));
  EXPECT_FALSE(identical);
  // FindHolder gives a const pointer here, while attaching a listener needs a modifiable holder.
  CSharedObjectHolder* inner = const_cast<CSharedObjectHolder*>(buffer->GetNestedObject()->FindHolder("x"));
  ASSERT_NE(inner, nullptr);
  CCountListener innerListener(*inner);
  inner->GetEventProvider().AppendListener(&innerListener.command);

  CSharedObjectHolder* outer = new CSharedObjectHolder(buffer);
  outer->AddReference();
  outer->Release();
  // The count of outer went from 1 to 2 and back, which must not touch the value inside.
  EXPECT_TRUE(innerListener.counts.empty());
  outer->Release();
  // Destroying the buffer destroys its nested snapshot, which gives up the only reference to
  // inner. The listener reads the 0 during the notification, while that holder still exists.
  EXPECT_EQ(innerListener.counts, (std::vector<int>{0}));
}

TEST(SharedObjectHolder, SharedObjectLivesUntilTheLastRelease) {
  struct CTracked {
    explicit CTracked(bool* destroyed) : pDestroyed(destroyed) {}
    ~CTracked() { *pDestroyed = true; }
    bool* pDestroyed;
  };
  bool destroyed = false;
  CTracked* object = new CTracked(&destroyed);
  CSharedObjectHolder* holder = new CSharedObjectHolder(new Vexa::Core::TOwnership<CTracked>(object, 1));
  EXPECT_EQ(object, holder->GetSharedObject());
  // An object passed in through TOwnership is reached with GetSharedObject only; GetObject stays
  // null for it.
  EXPECT_EQ(nullptr, holder->GetObject());
  holder->AddReference();
  holder->Release();
  EXPECT_FALSE(destroyed);
  holder->Release();
  EXPECT_TRUE(destroyed);
}

}  // namespace
