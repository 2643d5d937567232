// The MFX instrument and its name lists as a host reads them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "DXPlugin/CInstrument.h"

namespace {

namespace DX = VexaExt::DXPlugin;
namespace Mfx = VexaExt::Mfx;

// The instrument with the one reference a filter holds.
class CInstrumentTest : public testing::Test {
 protected:
  // The AddRef here pairs with the Release in the destructor, so a test that takes a further
  // reference, as through QueryInterface, has to give it back itself.
  CInstrumentTest() : instrument(new DX::CInstrument()) { instrument->AddRef(); }
  ~CInstrumentTest() override { instrument->Release(); }

  // The list a getter hands out, as IMfxNameList2; the caller's reference is released at the end of the test.
  Mfx::IMfxNameList2* List(HRESULT (*get)(Mfx::IMfxInstrument*, Mfx::IMfxNameList**)) {
    // FAILED lets S_FALSE pass, which matters for the note names: that getter answers S_FALSE and
    // still hands out a list. The null check covers a success without a list.
    Mfx::IMfxNameList* list = nullptr;
    if (FAILED(get(instrument, &list)) || !list) return nullptr;
    Mfx::IMfxNameList2* list2 = nullptr;
    // The result needs no check here, because a failed QueryInterface leaves null in list2; the
    // tests stop on that null with ASSERT_NE, and TearDown skips it.
    list->QueryInterface(Mfx::IID_IMfxNameList2, reinterpret_cast<void**>(&list2));
    // list2 carries its own reference by now, so the getter's one can go.
    list->Release();
    held.push_back(list2);
    return list2;
  }

  // GoogleTest runs TearDown before the fixture's destructor, so the lists are given back while
  // the instrument still has its reference. It also runs after a failed ASSERT, so an early exit
  // leaks no list.
  void TearDown() override {
    for (Mfx::IMfxNameList2* list : held)
      if (list) list->Release();
  }

  DX::CInstrument* instrument;
  std::vector<Mfx::IMfxNameList2*> held;
};

// One row of the parameterised test: the getter to call and what its list must report.
struct SListCase {
  const char* name;
  HRESULT (*get)(Mfx::IMfxInstrument*, Mfx::IMfxNameList**);
  const char* title;
  // Expected from GetCount, which is the limit of the numbers and not how many names there are:
  // the controllers have a bound of 128 but an entry count of 2.
  int bound;
  std::vector<std::pair<int, std::string>> entries;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SListCase. Failures then show the case name instead of raw bytes.
void PrintTo(const SListCase& test, std::ostream* out) { *out << test.name; }

class CInstrumentListTest : public CInstrumentTest, public testing::WithParamInterface<SListCase> {};

TEST_P(CInstrumentListTest, ListHasItsTitleBoundAndEntriesInOrder) {
  const SListCase& test = GetParam();
  Mfx::IMfxNameList2* list = List(test.get);
  ASSERT_NE(nullptr, list);
  char text[64];
  ASSERT_EQ(S_OK, list->GetTitle(text, sizeof(text)));
  EXPECT_STREQ(test.title, text);
  int count = 0;
  ASSERT_EQ(S_OK, list->GetCount(&count));
  EXPECT_EQ(test.bound, count);
  ASSERT_EQ(S_OK, list->GetEntryCount(&count));
  EXPECT_EQ(static_cast<int>(test.entries.size()), count);

  std::vector<std::pair<int, std::string>> walked;
  Mfx::MFX_POSITION position = nullptr;
  ASSERT_EQ(S_OK, list->GetStartPosition(&position));
  // The guard ends the loop after 200 steps if GetNext never reports the end; the comparison below
  // then fails instead of the test hanging. A list with 200 entries or more would need a higher
  // limit.
  for (int guard = 0; guard < 200; ++guard) {
    int number = -1;
    const HRESULT hr = list->GetNext(&position, &number, text, sizeof(text));
    // The end is reported by a call of its own that brings no entry, so the loop leaves before
    // recording anything. For the controllers, the third call is the one that returns S_FALSE.
    if (hr == S_FALSE) break;
    ASSERT_EQ(S_OK, hr);
    walked.emplace_back(number, text);
  }
  // Comparing pairs in a vector checks number, name and order at once.
  EXPECT_EQ(test.entries, walked);
}

// These small functions give getters with different parameters the one signature that
// SListCase::get takes.
HRESULT Patches(Mfx::IMfxInstrument* i, Mfx::IMfxNameList** l) { return i->GetPatchNames(0, l); }
// Bank -1 stands for any bank and is expected to give the same title and entries as bank 0.
HRESULT AnyBankPatches(Mfx::IMfxInstrument* i, Mfx::IMfxNameList** l) { return i->GetPatchNames(-1, l); }
HRESULT Notes(Mfx::IMfxInstrument* i, Mfx::IMfxNameList** l) { return i->GetNoteNames(0, 5, l); }
HRESULT Controllers(Mfx::IMfxInstrument* i, Mfx::IMfxNameList** l) { return i->GetControllerNames(l); }
HRESULT RPNs(Mfx::IMfxInstrument* i, Mfx::IMfxNameList** l) { return i->GetRPNNames(l); }
HRESULT NRPNs(Mfx::IMfxInstrument* i, Mfx::IMfxNameList** l) { return i->GetNRPNNames(l); }

const SListCase kLists[] = {
    {"Patches", Patches, "Default Patches", 128, {{0, "Sine"}, {1, "Square"}, {2, "Saw-Tooth"}}},
    {"AnyBankPatches",
     AnyBankPatches,
     "Default Patches",
     128,
     {{0, "Sine"}, {1, "Square"}, {2, "Saw-Tooth"}}},
    {"Notes", Notes, "Default Notes", 128, {}},
    {"Controllers", Controllers, "Default Controllers", 128, {{7, "Volume"}, {10, "Pan"}}},
    {"RPNs", RPNs, "Default RPNs", 16383, {}},
    {"NRPNs", NRPNs, "Default NRPNs", 16383, {}},
};

INSTANTIATE_TEST_SUITE_P(Lists, CInstrumentListTest, testing::ValuesIn(kLists),
                         [](const testing::TestParamInfo<SListCase>& info) {
                           // GoogleTest makes this part of the test's name, so each row's name
                           // must be unique and hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST_F(CInstrumentTest, ControllerNamesByNumberAndOutOfRange) {
  Mfx::IMfxNameList2* list = List(Controllers);
  ASSERT_NE(nullptr, list);
  // The rows sit on both sides of the range: 127 is the last number accepted, 128 and -1 fall
  // outside. A null name means that the buffer is not looked at after the failure.
  struct {
    int number;
    HRESULT result;
    const char* name;
  } const cases[] = {{7, S_OK, "Volume"},
                     {8, S_OK, ""},
                     {127, S_OK, ""},
                     {128, E_INVALIDARG, nullptr},
                     {-1, E_INVALIDARG, nullptr}};
  for (const auto& test : cases) {
    // Filled beforehand, so that the empty text expected for 8 and 127 proves that GetName wrote
    // to the buffer.
    char text[32] = "untouched";
    EXPECT_EQ(test.result, list->GetName(test.number, text, sizeof(text))) << test.number;
    if (test.name) {
      EXPECT_STREQ(test.name, text) << test.number;
    }
  }
  char text[32] = "untouched";
  // Lookup treats a number without a name differently from GetName: for 8 it returns S_FALSE and
  // leaves the buffer alone, where GetName returns S_OK and an empty text.
  EXPECT_EQ(S_FALSE, list->Lookup(8, text, sizeof(text)));
  EXPECT_STREQ("untouched", text);
  EXPECT_EQ(S_OK, list->Lookup(10, text, sizeof(text)));
  EXPECT_STREQ("Pan", text);
}

TEST_F(CInstrumentTest, TextsAreCutToTheBufferAndAlwaysTerminated) {
  Mfx::IMfxNameList2* list = List(Controllers);
  ASSERT_NE(nullptr, list);
  char text[8];
  std::memset(text, 'x', sizeof(text));
  // The length counts the terminator: 4 leaves room for "Vol" and the zero in text[3], and text[4]
  // must keep its 'x'.
  EXPECT_EQ(S_OK, list->GetName(7, text, 4));
  EXPECT_STREQ("Vol", text);
  EXPECT_EQ('x', text[4]);
  std::memset(text, 'x', sizeof(text));
  // With a length of 0 there is no room even for the terminator, so the call succeeds and writes
  // nothing.
  EXPECT_EQ(S_OK, list->GetName(7, text, 0));
  EXPECT_EQ('x', text[0]);
  // A length of 1 holds just the terminator, so the title comes back empty.
  EXPECT_EQ(S_OK, list->GetTitle(text, 1));
  EXPECT_EQ(0, text[0]);
  // Without a buffer only a zero length is allowed.
  EXPECT_EQ(E_POINTER, list->GetName(7, nullptr, 4));
  EXPECT_EQ(S_OK, list->GetName(7, nullptr, 0));
  EXPECT_EQ(E_POINTER, list->Lookup(7, nullptr, 4));
  EXPECT_EQ(E_POINTER, list->GetTitle(nullptr, 4));
  EXPECT_EQ(E_POINTER, list->GetCount(nullptr));
  EXPECT_EQ(E_POINTER, list->GetEntryCount(nullptr));
  EXPECT_EQ(E_POINTER, list->GetStartPosition(nullptr));
  EXPECT_EQ(E_POINTER, list->GetNext(nullptr, nullptr, text, 4));
}

TEST_F(CInstrumentTest, WalkEndsOnAPositionThatNamesNoEntry) {
  Mfx::IMfxNameList2* list = List(Controllers);
  ASSERT_NE(nullptr, list);
  Mfx::MFX_POSITION position = nullptr;
  int number = -1;
  // A null position is already the end. The number must stay untouched, which the last check
  // covers for both calls, as it still expects the initial -1.
  EXPECT_EQ(S_FALSE, list->GetNext(&position, &number, nullptr, 0));
  // A made-up position beyond the bound is the end as well.
  position = reinterpret_cast<Mfx::MFX_POSITION>(static_cast<uintptr_t>(100000));
  EXPECT_EQ(S_FALSE, list->GetNext(&position, &number, nullptr, 0));
  EXPECT_EQ(-1, number);
}

TEST_F(CInstrumentTest, PatchChecksAcceptAnyAndInRangeBanksAndPatches) {
  // The two methods agree on what is out of range but answer a valid pair differently: CheckPatch
  // gives S_FALSE, ValidatePatch S_OK. -1 is accepted for bank and patch alike, -2 for neither.
  struct {
    int bank;
    int patch;
    HRESULT check;
    HRESULT validate;
  } const cases[] = {
      {0, 0, S_FALSE, S_OK},
      {-1, -1, S_FALSE, S_OK},
      {16383, 127, S_FALSE, S_OK},
      {16384, 0, E_INVALIDARG, E_INVALIDARG},
      {-2, 0, E_INVALIDARG, E_INVALIDARG},
      {0, 128, E_INVALIDARG, E_INVALIDARG},
      {0, -2, E_INVALIDARG, E_INVALIDARG},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(test.check, instrument->CheckPatch(test.bank, test.patch)) << test.bank << "/" << test.patch;
    EXPECT_EQ(test.validate, instrument->ValidatePatch(test.bank, test.patch))
        << test.bank << "/" << test.patch;
  }
}

TEST_F(CInstrumentTest, ListRequestsCheckTheBankAndTheOutPointer) {
  Mfx::IMfxNameList* list = nullptr;
  EXPECT_EQ(E_INVALIDARG, instrument->GetPatchNames(16384, &list));
  EXPECT_EQ(E_INVALIDARG, instrument->GetNoteNames(-2, 0, &list));
  // The two refused requests before this must not have stored anything.
  EXPECT_EQ(nullptr, list);
  EXPECT_EQ(E_POINTER, instrument->GetPatchNames(0, nullptr));
  EXPECT_EQ(E_POINTER, instrument->GetNoteNames(0, 0, nullptr));
  EXPECT_EQ(E_POINTER, instrument->GetControllerNames(nullptr));
  EXPECT_EQ(E_POINTER, instrument->GetRPNNames(nullptr));
  EXPECT_EQ(E_POINTER, instrument->GetNRPNNames(nullptr));
  // Note names come as S_FALSE with an (empty) list all the same.
  EXPECT_EQ(S_FALSE, instrument->GetNoteNames(-1, 3, &list));
  ASSERT_NE(nullptr, list);
  list->Release();
}

TEST_F(CInstrumentTest, AListIsMadeOnceAndOutlivesTheInstrumentForItsHolder) {
  Mfx::IMfxNameList* first = nullptr;
  Mfx::IMfxNameList* second = nullptr;
  ASSERT_EQ(S_OK, instrument->GetControllerNames(&first));
  ASSERT_EQ(S_OK, instrument->GetControllerNames(&second));
  // Both calls return the same object, yet each adds a reference, so first and second are released
  // separately.
  EXPECT_EQ(first, second);
  second->Release();
  // Another bank has a list of its own.
  Mfx::IMfxNameList* otherBank = nullptr;
  ASSERT_EQ(S_OK, instrument->GetPatchNames(5, &otherBank));
  Mfx::IMfxNameList* bankZero = nullptr;
  ASSERT_EQ(S_OK, instrument->GetPatchNames(0, &bankZero));
  // The lists for bank 5 and bank 0 are both still held here, so different addresses really mean
  // different objects.
  EXPECT_NE(otherBank, bankZero);
  otherBank->Release();
  bankZero->Release();

  DX::CInstrument* other = new DX::CInstrument();
  other->AddRef();
  Mfx::IMfxNameList* kept = nullptr;
  ASSERT_EQ(S_OK, other->GetControllerNames(&kept));
  // This gives back the test's only reference to the second instrument; the list must go on
  // answering from its own reference.
  other->Release();
  char text[16];
  EXPECT_EQ(S_OK, kept->GetName(10, text, sizeof(text)));
  EXPECT_STREQ("Pan", text);
  kept->Release();
  first->Release();
}

TEST_F(CInstrumentTest, NameBanksAndIdentity) {
  char name[8];
  // Unlike the name lists, which cut a text to fit, the instrument refuses a buffer that is too
  // short.
  EXPECT_EQ(E_POINTER, instrument->GetName(name, 7));  // "Default" needs 8
  EXPECT_EQ(E_POINTER, instrument->GetName(nullptr, 8));
  ASSERT_EQ(S_OK, instrument->GetName(name, 8));
  EXPECT_STREQ("Default", name);

  int* banks = nullptr;
  int count = 0;
  EXPECT_EQ(E_POINTER, instrument->GetBanks(nullptr, &count));
  EXPECT_EQ(E_POINTER, instrument->GetBanks(&banks, nullptr));
  ASSERT_EQ(S_OK, instrument->GetBanks(&banks, &count));
  ASSERT_EQ(1, count);
  EXPECT_EQ(0, banks[0]);
  // The array belongs to the caller and is freed with the COM task allocator.
  CoTaskMemFree(banks);

  void* object = nullptr;
  EXPECT_EQ(S_OK, instrument->QueryInterface(Mfx::IID_IMfxInstrument, &object));
  // The cast yields the address of the IMfxInstrument part of the object, which is the pointer
  // QueryInterface has to return.
  EXPECT_EQ(static_cast<Mfx::IMfxInstrument*>(instrument), object);
  // Gives back the reference that the successful QueryInterface added.
  instrument->Release();
  EXPECT_EQ(E_NOINTERFACE, instrument->QueryInterface(Mfx::IID_IMfxNameList, &object));
  // object still held the instrument's address from the first query, so null shows that the failed
  // one cleared it.
  EXPECT_EQ(nullptr, object);
  EXPECT_EQ(E_POINTER, instrument->QueryInterface(IID_IUnknown, nullptr));
}

}  // namespace
