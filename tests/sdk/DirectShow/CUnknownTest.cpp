// The non-delegating unknown: aggregation and the module's object count.
#include <gtest/gtest.h>

#include "Sdk/DirectShow/CUnknown.h"

namespace DS = VexaExt::DirectShow;

namespace {

// {9A4B6C31-0E57-4F1D-8E2B-3C5D7E9F1A20}: an interface only the inner object has.
const IID IID_ITestInner = {0x9a4b6c31, 0x0e57, 0x4f1d, {0x8e, 0x2b, 0x3c, 0x5d, 0x7e, 0x9f, 0x1a, 0x20}};

struct ITestInner : IUnknown {
  virtual int STDMETHODCALLTYPE Value() = 0;
};

class CInner : public DS::CUnknown, public ITestInner {
 public:
  // The flag is written by the destructor, so it must outlive the object.
  CInner(IUnknown* owner, bool* deleted) : CUnknown(L"CInner", owner), m_deleted(deleted) {}
  ~CInner() override { *m_deleted = true; }
  VEXAEXT_DECLARE_IUNKNOWN
  HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override {
    // Handles its own interface first and leaves the rest, IUnknown included, to the base class.
    if (IsEqualIID(iid, IID_ITestInner)) return DS::GetInterface(static_cast<ITestInner*>(this), object);
    return CUnknown::NonDelegatingQueryInterface(iid, object);
  }
  int STDMETHODCALLTYPE Value() override { return 42; }
  LONG References() const { return m_cRef; }

 private:
  bool* m_deleted;
};

// An outer object that hands out the inner one's interface, as an aggregate does.
struct COuter : IUnknown {
  LONG count = 1;
  IUnknown* inner = nullptr;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (IsEqualIID(iid, IID_IUnknown)) {
      *object = static_cast<IUnknown*>(this);
      AddRef();
      return S_OK;
    }
    // The inner pointer must be the non-delegating unknown and be set before the first query. The
    // delegating one would send the query straight back here without end.
    return inner->QueryInterface(iid, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++count; }
  ULONG STDMETHODCALLTYPE Release() override { return --count; }
};

TEST(CUnknownTest, AnAggregatedObjectForwardsItsPublicCallsToTheOwner) {
  bool deleted = false;
  COuter outer;
  auto* inner = new CInner(&outer, &deleted);
  outer.inner = inner->NonDelegatingUnknown();
  // A new object starts with no references. This one is the outer object's hold on it and is given
  // back by the last release of the test.
  outer.inner->AddRef();
  EXPECT_EQ(1, inner->References());

  ITestInner* part = nullptr;
  ASSERT_EQ(S_OK, outer.QueryInterface(IID_ITestInner, reinterpret_cast<void**>(&part)));
  EXPECT_EQ(42, part->Value());
  // The part's references and queries are the outer object's.
  EXPECT_EQ(2, outer.count);
  // Handing out the part raised the outer count from 1 to 2 and left the inner one alone, so the
  // part keeps the whole aggregate alive.
  EXPECT_EQ(1, inner->References());
  IUnknown* identity = nullptr;
  ASSERT_EQ(S_OK, part->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)));
  // COM identity: asking any part of an aggregate for IUnknown has to give the same pointer, the
  // outer object's.
  EXPECT_EQ(static_cast<IUnknown*>(&outer), identity);
  identity->Release();
  part->Release();
  EXPECT_EQ(1, outer.count);

  // Drops the inner count from 1 to 0, which destroys the inner object. The outer one is on the
  // stack and needs no release.
  outer.inner->Release();
  EXPECT_TRUE(deleted);
}

TEST(CUnknownTest, AStandAloneObjectIsItsOwnOwnerAndDiesAtItsLastRelease) {
  bool deleted = false;
  auto* object = new CInner(nullptr, &deleted);
  // Without an owner, the object's own non-delegating unknown takes that place, so public calls
  // reach its own count.
  EXPECT_EQ(object->NonDelegatingUnknown(), object->GetOwner());
  ITestInner* part = nullptr;
  ASSERT_EQ(S_OK, object->NonDelegatingQueryInterface(IID_ITestInner, reinterpret_cast<void**>(&part)));
  // The query took the first reference, so this one makes two.
  EXPECT_EQ(2u, part->AddRef());
  EXPECT_EQ(1u, part->Release());
  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(E_NOINTERFACE, part->QueryInterface(IID_IDispatch, &none));
  EXPECT_EQ(nullptr, none);
  EXPECT_FALSE(deleted);
  EXPECT_EQ(0u, part->Release());
  EXPECT_TRUE(deleted);
}

TEST(CUnknownTest, TheModuleCountsItsLiveObjects) {
  // A starting value is used because other objects of the module may be alive.
  const LONG before = DS::CBaseObject::ObjectsActive();
  bool deleted = false;
  auto* object = new CInner(nullptr, &deleted);
  // The count has to go up to 1 first, so that the release below brings it to zero and deletes the
  // object.
  object->NonDelegatingAddRef();
  EXPECT_EQ(before + 1, DS::CBaseObject::ObjectsActive());
  object->NonDelegatingRelease();
  EXPECT_EQ(before, DS::CBaseObject::ObjectsActive());
}

}  // namespace
