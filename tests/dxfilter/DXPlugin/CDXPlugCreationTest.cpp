// Making the filter object when something fails on the way, and the answers
// that depend on an allocation.
#include <gtest/gtest.h>
#include <objidl.h>

#include <new>
#include <string>

#include "../../plugin/Support/NullPluginGUI.h"
#include "Audio/Plugin/IPluginGUI.h"
#include "Sdk/DirectShow/CUnknown.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"
#include "Support/CMeterFilter.h"
#include "Support/DXFilterSupport.h"

namespace {

using namespace DXFilterTest;

// A DSP filter that fails while the plug-in core is built over it, and tells
// when it is deleted.
class CFailingFilter : public CMeterFilter {
 public:
  CFailingFilter(bool fail, bool* deleted) : fail(fail), deleted(deleted) {}
  ~CFailingFilter() override { *deleted = true; }
  Vexa::Audio::DSP::IOutputDataSync* GetOutputDataSync() override {
    // The core makes this call while it is being built, so the filter already exists and has to be
    // deleted as the exception unwinds.
    if (fail) throw std::bad_alloc();
    return nullptr;
  }

 private:
  bool fail;
  bool* deleted;
};

// An editor that fails when it is connected, and tells when it is deleted.
class CFailingEditor : public PluginTest::CNullPluginGUI {
 public:
  CFailingEditor(bool fail, bool* deleted) : fail(fail), deleted(deleted) {}
  ~CFailingEditor() override { *deleted = true; }
  void SetConnections(const Vexa::Audio::Plugin::IPluginGUIConnections* connections) override {
    // Only a real connection fails. A call with null, which disconnects the editor, passes even
    // when the failure is armed, so clean-up does not throw a second time.
    if (connections && fail) throw std::bad_alloc();
  }
  bool Serialize(Vexa::Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Vexa::Serialization::IReadDataStream&) override { return true; }

 private:
  bool fail;
  bool* deleted;
};

TEST(CDXPlugCreationTest, AConstructionThatThrowsFreesTheDSPFilterTheEditorAndEveryObjectMade) {
  struct Case {
    const char* what;
    bool filterFails;
    bool editorFails;
  };
  // Each row arms one failure, but both deletions are expected in both rows: the editor must go
  // even if the core fails, and the filter even if the editor does.
  const Case cases[] = {{"while the core is built", true, false},
                        {"when the editor is connected", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Compared with the count afterwards instead of with zero, since other objects may be alive in
    // the process.
    const LONG objects = DS::CBaseObject::ObjectsActive();
    // Both flags live outside the inner block because the destructors write to them while that
    // block is being left.
    bool filterDeleted = false;
    bool editorDeleted = false;
    {
      CPlugInstance instance(new CFailingFilter(c.filterFails, &filterDeleted),
                             new CFailingEditor(c.editorFails, &editorDeleted));
      // The bad_alloc must arrive as a result code, with no filter handed out.
      EXPECT_EQ(E_OUTOFMEMORY, instance.CreationResult());
      EXPECT_EQ(nullptr, instance.Filter());
    }
    EXPECT_TRUE(filterDeleted);
    EXPECT_TRUE(editorDeleted);
    // Nothing half made keeps the module loaded.
    EXPECT_EQ(objects, DS::CBaseObject::ObjectsActive());
  }
}

// Makes every task-memory allocation fail while it is registered.
class CFailingMallocSpy : public IMallocSpy {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IMallocSpy)) {
      *object = static_cast<IMallocSpy*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The counts are constants because the spy is a local of the test: its scope, not a reference
  // count, ends its life.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  // The size is left alone, so the real allocation takes place and PostAlloc then hides its
  // result.
  SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T size) override { return size; }
  // The caller gets nothing; the block is kept to be freed afterwards.
  void* STDMETHODCALLTYPE PostAlloc(void* actual) override {
    // Only the first block is remembered. That is enough because the test insists on exactly one
    // allocation.
    if (failed++ == 0) taken = actual;
    return nullptr;
  }
  // From here on the hooks pass their arguments through, so freeing and resizing work as usual and
  // only new allocations fail.
  void* STDMETHODCALLTYPE PreFree(void* request, BOOL) override { return request; }
  void STDMETHODCALLTYPE PostFree(BOOL) override {}
  SIZE_T STDMETHODCALLTYPE PreRealloc(void* request, SIZE_T size, void** newRequest, BOOL) override {
    *newRequest = request;
    return size;
  }
  void* STDMETHODCALLTYPE PostRealloc(void* actual, BOOL) override { return actual; }
  void* STDMETHODCALLTYPE PreGetSize(void* request, BOOL) override { return request; }
  SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T actual, BOOL) override { return actual; }
  void* STDMETHODCALLTYPE PreDidAlloc(void* request, BOOL) override { return request; }
  int STDMETHODCALLTYPE PostDidAlloc(void*, BOOL, int actual) override { return actual; }
  void STDMETHODCALLTYPE PreHeapMinimize() override {}
  void STDMETHODCALLTYPE PostHeapMinimize() override {}

  int failed = 0;
  void* taken = nullptr;
};

TEST(CDXPlugCreationTest, WithoutMemoryForThePageListNoPageIsReported) {
  CPlugInstance instance;
  ASSERT_EQ(S_OK, instance.CreationResult());
  ISpecifyPropertyPages* pages = instance.Query<ISpecifyPropertyPages>(IID_ISpecifyPropertyPages);
  ASSERT_NE(nullptr, pages);
  // Registered once the instance and its interface exist, so that their allocations succeed and
  // the failure falls on GetPages.
  CFailingMallocSpy spy;
  ASSERT_EQ(S_OK, CoRegisterMallocSpy(&spy));
  // Starts with a count of 7 and a non-null pointer, so the checks for zero and null below pass
  // only if GetPages resets both itself when it fails.
  CAUUID list = {7, reinterpret_cast<GUID*>(1)};
  const HRESULT answer = pages->GetPages(&list);
  // Done before the first check: a failed ASSERT leaves the test at once, and COM must not go on
  // calling a spy whose scope has ended.
  CoRevokeMallocSpy();
  // The allocator did hand out this block although GetPages saw null, so nobody else can free it.
  CoTaskMemFree(spy.taken);
  ASSERT_EQ(1, spy.failed);
  EXPECT_EQ(E_OUTOFMEMORY, answer);
  EXPECT_EQ(0u, list.cElems);
  EXPECT_EQ(nullptr, list.pElems);
  pages->Release();
}

}  // namespace
