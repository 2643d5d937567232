/*
 * Parses small skin models containing COLLECTION and FOREACH elements and checks the items they
 * publish, the ids of those items and the count control that resizes them. A body is replayed for
 * each index, with its item variable replaced by a name such as "voices[0]", and a FOREACH follows
 * the smallest of its source collections. Writing a count, directly or through its control,
 * creates or removes items and passes the change on to dependent rows. Later tests pump a thread
 * invoker by hand, because items removed by one of their own links leave the dictionary at once
 * but are destroyed later. Others cover refused ids, saved state, links, formulas and included
 * files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Core/TCommand.h"
#include "DataModel/ICollection.h"
#include "SkinEngine/CSkinCollection.h"
#include "foundation/System/CPumpedInvoker.h"
#include "skin/Support/ModelHarness.h"

namespace {

using SkinTest::CModelFile;
using SkinTest::CModelHarness;
using Vexa::DataModel::ICollection;
using Vexa::DataModel::IConstCollection;
using Vexa::SkinEngine::ISkinDynamicObjectsDictionary;

// Ids in the order the model's dictionary lets go of them.
class CRemovedIds {
 public:
  // Listens from construction to destruction, so it must be declared after the model whose
  // dictionary it watches: it is then destroyed first and can still unsubscribe.
  explicit CRemovedIds(ISkinDynamicObjectsDictionary* objects) : m_pObjects(objects) {
    m_pObjects->GetObjectRemovedEvent().AppendListener(&m_listener);
  }
  ~CRemovedIds() { m_pObjects->GetObjectRemovedEvent().RemoveListener(&m_listener); }
  // Gives the position of the first removal of id, or -1 if it was never removed. A smaller index
  // means an earlier removal, but two missing ids both give -1, so a caller should check for that
  // before comparing.
  long IndexOf(const std::string& id) const {
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : static_cast<long>(found - ids.begin());
  }
  std::vector<std::string> ids;

 private:
  void OnRemoved(const ISkinDynamicObjectsDictionary::Entry& entry) {
    // An entry may come without an identifier. It is stored as empty text so that the positions of
    // the others still match the order of removal.
    ids.push_back(entry.identifier ? entry.identifier : "");
  }

  ISkinDynamicObjectsDictionary* m_pObjects;
  // The command holds this object's address, so a copy of the recorder would still report into the
  // original.
  Vexa::Core::TArgCommand<CRemovedIds, const ISkinDynamicObjectsDictionary::Entry&> m_listener{
      this, &CRemovedIds::OnRemoved};
};

const char* const kVoicesAndRows = R"(
  <COLLECTION id="voices" item_name="voice" count="5" min_count="1" max_count="3">
    <PARAM id="$voice$.g" exposed="true"/>
  </COLLECTION>
  <COLLECTION id="other" count="5"></COLLECTION>
  <FOREACH id="rows" item_name="row" collection_id="voices;other">
    <STRING id="$voices_row$.t" exposed="true"/>
    <EXPOSED_OBJECTS object_ids="voices.count"/>
  </FOREACH>)";

TEST(ModelCollectionElementsTest, CollectionItemsAndForEachRowsArePublishedInTheModel) {
  CModelHarness h;
  // The five requested voices are cut to max_count 3, while "other" keeps its 5. The rows take the
  // smaller of the two, 3, and "$voices_row$" stands for the voice at the row's index, so row 1
  // publishes "voices[1].t".
  ASSERT_TRUE(h.Parse(kVoicesAndRows)) << ::testing::PrintToString(h.log.Texts());
  auto* voices = h.Get<ICollection>("voices");
  auto* rows = h.Get<IConstCollection>("rows");
  ASSERT_NE(nullptr, voices);
  ASSERT_NE(nullptr, rows);
  EXPECT_EQ(3, voices->GetCount());
  EXPECT_EQ(5, h.Get<ICollection>("other")->GetCount());
  EXPECT_EQ(3, rows->GetCount());
  EXPECT_EQ(nullptr, h.Get<ICollection>("rows"));  // FOREACH is read-only
  for (int i = 0; i < 3; ++i) {
    const std::string voice = "voices[" + std::to_string(i) + "]";
    EXPECT_NE(nullptr, h.Param((voice + ".g").c_str())) << voice;
    EXPECT_NE(nullptr, h.String((voice + ".t").c_str())) << voice;
  }
  // Index 3 would be the fourth item. It must be missing both from the voices, which were cut to
  // 3, and from the rows, even though "other" has an item there.
  EXPECT_FALSE(h.Has("voices[3].g"));
  EXPECT_FALSE(h.Has("voices[3].t"));

  Vexa::DataModel::Objects::ICaptureParam* count = h.Param("voices.count");
  ASSERT_NE(nullptr, count);
  // The control takes its range from min_count and max_count, and its value is the count after
  // clamping, 3, not the 5 that was asked for.
  EXPECT_FLOAT_EQ(1.f, count->GetInfo().GetMin());
  EXPECT_FLOAT_EQ(3.f, count->GetInfo().GetMax());
  EXPECT_FLOAT_EQ(3.f, count->GetValue());

  // Attached just before the count drops, so the recorded order covers this one change and nothing
  // from the load.
  CRemovedIds removed(h.model.GetObjects());
  count->SetValue(1);
  EXPECT_EQ(1, voices->GetCount());
  EXPECT_EQ(1, rows->GetCount());
  for (const char* id : {"voices[1].g", "voices[2].g", "voices[1].t", "voices[2].t"})
    EXPECT_FALSE(h.Has(id)) << id;
  for (const char* id : {"voices[0].g", "voices[0].t"}) EXPECT_TRUE(h.Has(id)) << id;
  // The rows let go of what they hold before the voices go.
  ASSERT_GE(removed.IndexOf("voices[1].t"), 0);
  ASSERT_GE(removed.IndexOf("voices[1].g"), 0);
  // Both removed rows have to go before the first removed voice. A row may refer to objects inside
  // its voice, so the opposite order would leave it pointing at something already gone.
  EXPECT_LT(removed.IndexOf("voices[1].t"), removed.IndexOf("voices[1].g"));
  EXPECT_LT(removed.IndexOf("voices[2].t"), removed.IndexOf("voices[1].g"));

  // Growing again replays the bodies, so the voice and the row at index 2 both come back under
  // their former ids.
  count->SetValue(3);
  EXPECT_EQ(3, rows->GetCount());
  EXPECT_TRUE(h.Has("voices[2].g"));
  EXPECT_TRUE(h.Has("voices[2].t"));
  // Both sources are followed: the smaller one now is "other".
  h.Get<ICollection>("other")->SetCount(2);
  // The smaller source is now 2, so row 2 goes with its "t". Voice 2 keeps its "g", because the
  // voices still count 3 and a FOREACH does not own its sources.
  EXPECT_EQ(2, rows->GetCount());
  EXPECT_FALSE(h.Has("voices[2].t"));
  EXPECT_TRUE(h.Has("voices[2].g"));
}

TEST(ModelCollectionElementsTest, CountAttributesAreClampedAndGiveTheCountControlItsRange) {
  struct Case {
    const char* attributes;
    int count;
    // The limits are floats because they are compared with the range of the count control, which
    // is a parameter.
    float min, max;
  } const cases[] = {
      {R"(count="5" min_count="1" max_count="3")", 3, 1, 3},
      {R"(count="0" min_count="2")", 2, 2, 4096},
      {R"(count="1000000")", 4096, 0, 4096},
      {R"(count="2" max_count="99999999999")", 2, 0, 4096},
      {R"(count="-4" min_count="-9")", 0, 0, 4096},
      {R"(count="many")", 0, 0, 4096},
      {R"()", 0, 0, 4096},
  };
  for (const Case& c : cases) {
    CModelHarness h;
    ASSERT_TRUE(h.Parse(std::string(R"(<COLLECTION id="c" )") + c.attributes +
                        R"(><PARAM id="$item_id$.p" exposed="true"/></COLLECTION>)"
                        R"(<EXPOSED_OBJECTS object_ids="c.count"/>)"))
        << c.attributes;
    ICollection* collection = h.Get<ICollection>("c");
    ASSERT_NE(nullptr, collection) << c.attributes;
    EXPECT_EQ(c.count, collection->GetCount()) << c.attributes;
    // Checks both sides of the boundary: with count 3, "c[2].p" exists and "c[3].p" does not. With
    // count 0 the first name becomes "c[-1].p", which must be missing too.
    EXPECT_EQ(c.count > 0, h.Has(("c[" + std::to_string(c.count - 1) + "].p").c_str())) << c.attributes;
    EXPECT_FALSE(h.Has(("c[" + std::to_string(c.count) + "].p").c_str())) << c.attributes;
    auto* control = h.Param("c.count");
    ASSERT_NE(nullptr, control) << c.attributes;
    EXPECT_FLOAT_EQ(c.min, control->GetInfo().GetMin()) << c.attributes;
    EXPECT_FLOAT_EQ(c.max, control->GetInfo().GetMax()) << c.attributes;
    // The default is the count after clamping: count="5" with max_count="3" gives a default of 3,
    // so resetting the control returns to the loaded size.
    EXPECT_FLOAT_EQ(static_cast<float>(c.count), control->GetInfo().GetDefaultValue()) << c.attributes;
  }
}

TEST(ModelCollectionElementsTest, FloatsWrittenIntoTheCountControlAreClampedNotOverflowed) {
  struct Case {
    float written;
    // 2147483648 is one more than the largest 32-bit int, and converting such a float to int is
    // undefined in C++, so the limit has to be applied before the conversion. Fractions are cut
    // off, 4095.7 giving 4095, and NaN leaves the count at the loaded 2.
    int count;
  } const cases[] = {
      {2147483648.f, 4096}, {3e9f, 4096}, {1e30f, 4096}, {-3e9f, 0}, {4095.7f, 4095}, {std::nanf(""), 2},
  };
  for (const Case& c : cases) {
    // A fresh model per case keeps the starting count at 2, which the NaN case relies on. The
    // max_count of 100000 is itself cut to 4096, hence the expected upper results.
    CModelHarness h;
    ASSERT_TRUE(h.Parse(R"(<COLLECTION id="c" count="2" max_count="100000"></COLLECTION>
                           <EXPOSED_OBJECTS object_ids="c.count"/>)"));
    h.Param("c.count")->SetValue(c.written);
    EXPECT_EQ(c.count, h.Get<ICollection>("c")->GetCount()) << c.written;
  }
}

TEST(ModelCollectionElementsTest, CountControlsExistOnlyWhenUsedAndTheForEachOneIsReadOnly) {
  CModelHarness h;
  ASSERT_TRUE(h.Parse(R"(<COLLECTION id="a" count="2"><PARAM id="$item_id$.p"/></COLLECTION>
                         <COLLECTION id="b" count="1"></COLLECTION>
                         <FOREACH id="f" collection_id="a"><PARAM id="$item_id$.q"/></FOREACH>
                         <EXPOSED_OBJECTS object_ids="f.count"/>)"));
  // Nothing in the text names "a.count" or "b.count", so those controls are not made. "f.count"
  // exists because EXPOSED_OBJECTS asks for it.
  EXPECT_FALSE(h.Has("a.count"));
  EXPECT_FALSE(h.Has("b.count"));
  ASSERT_NE(nullptr, h.ConstParam("f.count"));
  // A FOREACH takes its size from its sources, so its count is offered through the read-only
  // interface alone and the writable lookup gives null.
  EXPECT_EQ(nullptr, h.Param("f.count"));
  EXPECT_FLOAT_EQ(2.f, h.ConstParam("f.count")->GetValue());
  // This is 2 to the power of 31, the float nearest to the largest 32-bit int, which a float
  // cannot hold exactly.
  EXPECT_FLOAT_EQ(2147483648.f, h.ConstParam("f.count")->GetInfo().GetMax());
  h.Get<ICollection>("a")->SetCount(1);
  // The read-only control is not a snapshot: shrinking the source from 2 to 1 shows in it without
  // another lookup.
  EXPECT_FLOAT_EQ(1.f, h.ConstParam("f.count")->GetValue());
}

TEST(ModelCollectionElementsTest, MissingIdsAreErrorsAndTheBodyIsDiscarded) {
  struct Case {
    const char* text;
    const char* message;
  } const cases[] = {
      {R"(<COLLECTION count="2"><PARAM id="x" exposed="true"/></COLLECTION>)",
       "Cannot create collection, id field is empty."},
      {R"(<FOREACH id="f"><PARAM id="x" exposed="true"/></FOREACH>)",
       "Cannot create \"foreach\" collection, collection_id field is empty."},
  };
  for (const Case& c : cases) {
    CModelHarness h;
    EXPECT_FALSE(h.Parse(c.text)) << c.text;
    // KindOf gives 0 for a message logged as an error and -1 for one that is not in the log, so
    // this checks the text and its severity together.
    EXPECT_EQ(0, h.log.KindOf(c.message)) << ::testing::PrintToString(h.log.Texts());
    EXPECT_FALSE(h.Has("x")) << c.text;
    EXPECT_FALSE(h.Has("f")) << c.text;
    // If the body were replayed under the missing id, the item prefix would start with the bare
    // index, so this name is checked as well.
    EXPECT_FALSE(h.Has("[0].x")) << c.text;
  }
}

// A second collection under a taken id is refused and builds nothing: its
// items' links would otherwise reach into the first one's items and outlive
// them when the model is torn down.
TEST(ModelCollectionElementsTest, ACollectionUnderATakenIdIsRefusedAndMakesNoItems) {
  const char* const cases[] = {
      R"(<COLLECTION id="voices" item_name="v" count="2"><PARAM id="$v$.a" exposed="true"/></COLLECTION>
         <COLLECTION id="voices" item_name="v" count="3"><PARAM id="$v$.b" exposed="true"/>
           <PARAM_LINK from="$v$.a" to="$v$.b"/></COLLECTION>)",
      R"(<COLLECTION id="voices" item_name="v" count="2"><PARAM id="$v$.a" exposed="true"/></COLLECTION>
         <FOREACH id="voices" item_name="r" collection_id="voices"><PARAM id="$voices_r$.b" exposed="true"/>
           <PARAM_LINK from="$voices_r$.a" to="$voices_r$.b"/></FOREACH>)",
  };
  // Both kinds of newcomer are tried, a COLLECTION and a FOREACH. The checks after the failed
  // parse show that the first collection still has its two items and is the one found under the
  // id.
  for (const char* text : cases) {
    CModelHarness h;
    EXPECT_FALSE(h.Parse(text)) << text;
    EXPECT_EQ(1, h.log.Count("'voices' : this object identifier already exists, use another identifier."))
        << ::testing::PrintToString(h.log.Texts());
    ASSERT_NE(nullptr, h.Get<ICollection>("voices")) << text;
    EXPECT_EQ(2, h.Get<ICollection>("voices")->GetCount());
    EXPECT_TRUE(h.Has("voices[1].a")) << text;
    // Index 0 would be an item sharing its name with one of the first collection, and index 2 one
    // beyond its end. Neither may have been built.
    for (const char* id : {"voices[0].b", "voices[2].b"}) EXPECT_FALSE(h.Has(id)) << id;
  }
}

TEST(ModelCollectionElementsTest, CollectionWithAnEmptyIdMakesItemsButCannotBeFound) {
  CModelHarness h;
  // An empty id is accepted, unlike a missing one. The parse as a whole fails because the FOREACH
  // names an unknown source, yet the model keeps what was built, so the items can still be
  // inspected.
  ASSERT_TRUE(h.Parse(R"(<COLLECTION id="" count="2"><PARAM id="$item_id$.p" exposed="true"/></COLLECTION>
                         <FOREACH collection_id="nowhere"></FOREACH>
                         <EXPOSED_OBJECTS object_ids=".count"/>)") == false);
  EXPECT_FALSE(h.Has(""));
  // The item name is the id followed by the index. With an empty id that leaves "[0]" and "[1]".
  EXPECT_TRUE(h.Has("[0].p"));
  EXPECT_TRUE(h.Has("[1].p"));
  // Its count control is looked up under ".count" and works.
  ASSERT_NE(nullptr, h.Param(".count"));
  h.Param(".count")->SetValue(1);
  EXPECT_FALSE(h.Has("[1].p"));
  // The unknown source of the FOREACH is the lookup's error in the pre-link pass.
  const int preLink = h.log.IndexOf("Pre-Linking objects (managing dynamic collections)...");
  const int unknown = h.log.IndexOf("nowhere: Unknown identifier (object does not exist).");
  ASSERT_GE(preLink, 0);
  EXPECT_GT(unknown, preLink);
  // The lookup error has to fall between the two progress lines: sources are resolved before the
  // counts are set, since a FOREACH needs them to know its size.
  EXPECT_LT(unknown, h.log.IndexOf("Setting up collections count..."));
}

TEST(ModelCollectionElementsTest, PreParseBindsItemVariablesToWildcardPatterns) {
  CModelHarness h;
  CModelFile file("patterns", CModelHarness::Wrap(R"(
    <FOREACH id="rows" item_name="row" collection_id="a;b">
      <PARAM_LINK from="$row$.x" to="$a_row$.y"/>
      <PARAM_LINK from="$b_row$.z" to="plain"/>
    </FOREACH>
    <COLLECTION id="c"><PARAM_LINK from="$item_id$.u" to="$item_id$.w"/></COLLECTION>)"));
  // During the pre-parse no count is known, so an item variable has to stand for any index.
  // "$row$.x" therefore matches "rows[4].x", and "$a_row$.y" matches "a[0].y".
  ASSERT_TRUE(h.factory.PreParseModel(file.Path().c_str())) << ::testing::PrintToString(h.log.Texts());
  auto* exposure = h.model.GetExposure();
  for (const char* id : {"rows[4].x", "a[0].y", "b[12].z", "plain", "c[3].u", "c[0].w"})
    EXPECT_TRUE(exposure->Contains(id)) << id;
  // The wildcard replaces the index alone. "rows.x" has no index, and the other three pair a
  // collection with a suffix that the text uses for a different one.
  for (const char* id : {"rows.x", "a[0].x", "b[1].y", "c[2].x"}) EXPECT_FALSE(exposure->Contains(id)) << id;
}

TEST(ModelCollectionElementsTest, AppliedStateCreatesItemsBeforeTheirValuesAreSet) {
  CModelHarness h;
  ASSERT_TRUE(h.Parse(R"(<COLLECTION id="c" count="1" persistent="true">
                           <PARAM id="$item_id$.v" max="10" persistent="true"/>
                         </COLLECTION>)"))
      << ::testing::PrintToString(h.log.Texts());
  // Makes sure the item is missing at count 1, otherwise the check after ApplyState would prove
  // nothing.
  ASSERT_FALSE(h.Has("c[3].v"));
  Vexa::SkinEngine::CSkinModel::CState state;
  // The count must be applied before the values. "c[3].v" does not exist until the collection has
  // grown to 4, so in the opposite order its 7 would have no parameter to go to.
  state.counts.emplace_back("c.count", 4);
  state.params.emplace_back("c[0].v", 2.f);
  state.params.emplace_back("c[3].v", 7.f);
  h.model.ApplyState(state);
  EXPECT_EQ(4, h.Get<ICollection>("c")->GetCount());
  ASSERT_NE(nullptr, h.Param("c[3].v"));
  EXPECT_FLOAT_EQ(7.f, h.Param("c[3].v")->GetValue());
  EXPECT_FLOAT_EQ(2.f, h.Param("c[0].v")->GetValue());

  // And the count is part of the captured state.
  Vexa::SkinEngine::CSkinModel::CState captured;
  h.model.CaptureState(captured);
  ASSERT_EQ(1u, captured.counts.size());
  EXPECT_STREQ("c.count", captured.counts[0].GetName().GetText());
  EXPECT_EQ(4, captured.counts[0].GetValue());
  // Each of the four items has one persistent parameter, so the captured values grow with the
  // collection while the count stays a single entry.
  EXPECT_EQ(4u, captured.params.size());
}

TEST(ModelCollectionElementsTest, LinksOfTheSectionReachObjectsInsideItems) {
  CModelHarness h;
  ASSERT_TRUE(h.Parse(R"(<PARAM id="source" max="1" exposed="true"/>
                         <COLLECTION id="c" count="2"><PARAM id="$item_id$.p" max="1"/></COLLECTION>
                         <PARAM_LINK from="source" to="c[1].p"/>)"))
      << ::testing::PrintToString(h.log.Texts());
  // The link stands outside the collection and names an object inside item 1, so it can be
  // resolved only once the items exist. The item's parameter is not marked as exposed; being named
  // by the link is enough for it to be found.
  h.Param("source")->SetValue(0.25f);
  EXPECT_FLOAT_EQ(0.25f, h.Param("c[1].p")->GetValue()) << ::testing::PrintToString(h.log.Texts());
}

TEST(ModelCollectionElementsTest, ItemMessagesAreDiscardedAndAFailedItemIsStillStored) {
  CModelHarness h;
  // The item's link names an object that exists nowhere: the item's close
  // fails, but the item and its parameter stay.
  h.Parse(R"(<COLLECTION id="c" count="2">
               <PARAM id="$item_id$.p" max="1" exposed="true"/>
               <PARAM_LINK from="$item_id$.p" to="$item_id$.missing"/>
             </COLLECTION>
             <EXPOSED_OBJECTS object_ids="c.count"/>)");
  EXPECT_TRUE(h.Has("c[0].p"));
  EXPECT_TRUE(h.Has("c[1].p"));
  EXPECT_EQ(2, h.Get<ICollection>("c")->GetCount());
  // Only the section's own progress lines: none of the items' factories.
  EXPECT_EQ(1, h.log.Count("Linking objects..."));
  EXPECT_EQ(1, h.log.Count("Cleaning..."));
  // An item whose links failed still belongs to the collection, so lowering the count has to
  // remove it and its parameter like any other.
  h.Param("c.count")->SetValue(0);
  EXPECT_FALSE(h.Has("c[0].p"));
}

TEST(ModelCollectionElementsTest, FormulaInsideABodyCannotNameAnItemObject) {
  struct Case {
    const char* formula;
    bool created;
  } const cases[] = {
      {"k*2", true}, {"$item_id$.g*2", false},  // "[" is no identifier character of formulas
  };
  for (const Case& c : cases) {
    CModelHarness h;
    // The variable is replaced before the formula is read, so "$item_id$.g*2" becomes "c[0].g*2".
    // The other case names "k", which lies outside the body and needs no index.
    const bool parsed = h.Parse(std::string(R"(<PARAM id="k" max="10"/>
        <COLLECTION id="c" count="1">
          <PARAM id="$item_id$.g" max="10"/>
          <FORMULA_PARAM id="$item_id$.f" exposed="true" formula=")") +
                                c.formula + R"("/>
        </COLLECTION>)");
    EXPECT_EQ(c.created, parsed) << c.formula;
    EXPECT_EQ(c.created, h.Has("c[0].f")) << c.formula;
    // A formula that cannot be read makes the whole load fail with this error (kind 0). For the
    // valid one the message must not appear at all (-1).
    EXPECT_EQ(c.created ? -1 : 0, h.log.KindOf("Fatal error: model parsing failed")) << c.formula;
  }
}

// --- Count changed from inside an item ---------------------------------------

// A model whose thread invoker is pumped by hand.
struct CPumpedModel {
  // The log, timers and invoker come before the parser, model and factory that are given their
  // addresses. Members are destroyed in reverse order, so the model is gone before the services it
  // uses.
  SkinTest::CRecordingLog log;
  VexaTest::CManualTimerProvider timers;
  VexaTest::CPumpedInvoker invoker;
  Vexa::SkinEngine::CSkinParser parser{&log};
  Vexa::SkinEngine::CSkinModel model{&timers, &invoker, &log};
  Vexa::SkinEngine::CSkinModelFactory factory{&log, &parser, &model, nullptr};

  bool Parse(const std::string& body) {
    // The file object has to live until ParseModel returns, since the factory receives nothing but
    // its path.
    CModelFile file("pumped", CModelHarness::Wrap(body));
    return factory.ParseModel(file.Path().c_str());
  }
  template <class I>
  I* Get(const char* id) {
    Vexa::Runtime::IDynamicObject* object = model.GetObjects()->Find(id);
    return object ? static_cast<I*>(object->GetInterface(Vexa::Core::GetIdentifier<I>())) : nullptr;
  }
};

// Each item links its own "shrink" parameter to the collection's count, so
// writing it removes the item whose link is running.
const char* const kSelfShrinking = R"(
  <COLLECTION id="c" count="3" min_count="0" max_count="3">
    <PARAM id="$item_id$.shrink" max="3" default="3"/>
    <PARAM_LINK from="$item_id$.shrink" to="c.count"/>
  </COLLECTION>)";

TEST(ModelCollectionElementsTest, CountWrittenFromInsideAnItemDestroysItAfterTheHandlerReturned) {
  CPumpedModel m;
  ASSERT_TRUE(m.Parse(kSelfShrinking)) << ::testing::PrintToString(m.log.Texts());
  auto* collection = m.Get<ICollection>("c");
  ASSERT_NE(nullptr, collection);
  // Each "shrink" parameter defaults to 3, the same as the count, so setting up the links leaves
  // the collection at full size.
  ASSERT_EQ(3, collection->GetCount());
  auto* shrink = m.Get<Vexa::DataModel::Objects::ICaptureParam>("c[2].shrink");
  ASSERT_NE(nullptr, shrink);

  // The write runs through item 2's own link into "c.count" and removes items 2 and 1 while that
  // link is still on the call stack. Destroying item 2 right there would delete the code's own
  // object, so removed items are set aside and destroyed by a posted call.
  shrink->SetValue(1);

  EXPECT_EQ(1, collection->GetCount());
  EXPECT_EQ(nullptr, m.model.GetObjects()->Find("c[2].shrink"));
  EXPECT_EQ(nullptr, m.model.GetObjects()->Find("c[1].shrink"));
  EXPECT_NE(nullptr, m.model.GetObjects()->Find("c[0].shrink"));
  auto* base = dynamic_cast<Vexa::SkinEngine::CSkinCollectionBase*>(collection);
  ASSERT_NE(nullptr, base);
  // Two items wait, but one shrink posts one call, so a single pump destroys both. Their ids have
  // already left the dictionary by then.
  EXPECT_EQ(2, base->GetDetachedItemCount());
  EXPECT_EQ(1, m.invoker.Pump());
  EXPECT_EQ(0, base->GetDetachedItemCount());

  // The item left can do the same to itself.
  m.Get<Vexa::DataModel::Objects::ICaptureParam>("c[0].shrink")->SetValue(0);
  EXPECT_EQ(0, collection->GetCount());
  EXPECT_EQ(nullptr, m.model.GetObjects()->Find("c[0].shrink"));
  EXPECT_EQ(1, base->GetDetachedItemCount());
  // Clearing the model before the pump destroys it at once (the collection
  // with it); the ticket left in the queue then touches nothing.
  m.model.Clear();
  // The posted call still counts as run although its items are gone. The collection died in Clear,
  // so neither "collection" nor "base" may be used from here on.
  EXPECT_EQ(1, m.invoker.Pump());
}

TEST(ModelCollectionElementsTest, ItemsDestroyedLateLeaveTheIdsOfTheItemsNowAtTheirIndexes) {
  CPumpedModel m;
  ASSERT_TRUE(m.Parse(kSelfShrinking)) << ::testing::PrintToString(m.log.Texts());
  auto* collection = m.Get<ICollection>("c");
  ASSERT_NE(nullptr, collection);
  m.Get<Vexa::DataModel::Objects::ICaptureParam>("c[2].shrink")->SetValue(1);
  ASSERT_EQ(1, collection->GetCount());
  // Grown back before the posted destruction of items 1 and 2 ran: the new
  // items publish the same ids.
  collection->SetCount(3);
  // These pointers are kept to compare with a later lookup, which shows whether the ids still lead
  // to the same new objects.
  auto* second = m.Get<Vexa::DataModel::Objects::ICaptureParam>("c[1].shrink");
  auto* third = m.Get<Vexa::DataModel::Objects::ICaptureParam>("c[2].shrink");
  ASSERT_NE(nullptr, second);
  ASSERT_NE(nullptr, third);

  // Destroys the old items 1 and 2, whose ids now belong to their replacements. Teardown must not
  // remove an entry by name alone, or the new items would vanish from the dictionary.
  EXPECT_EQ(1, m.invoker.Pump());

  EXPECT_EQ(3, collection->GetCount());
  for (const char* id : {"c[0].shrink", "c[1].shrink", "c[2].shrink"})
    EXPECT_NE(nullptr, m.model.GetObjects()->Find(id)) << id << " of a live item is gone";
  EXPECT_EQ(second, m.Get<Vexa::DataModel::Objects::ICaptureParam>("c[1].shrink"));
  EXPECT_EQ(third, m.Get<Vexa::DataModel::Objects::ICaptureParam>("c[2].shrink"));
  // The new items work: the last one shrinks the collection again.
  third->SetValue(2);
  EXPECT_EQ(2, collection->GetCount());
  EXPECT_EQ(nullptr, m.model.GetObjects()->Find("c[2].shrink"));
  EXPECT_NE(nullptr, m.model.GetObjects()->Find("c[1].shrink"));
  EXPECT_EQ(1, m.invoker.Pump());
  EXPECT_NE(nullptr, m.model.GetObjects()->Find("c[1].shrink"));
}

// --- INCLUDE inside a replayed body ------------------------------------------

TEST(ModelCollectionElementsTest, IncludeInsideTheBodyReadsItsFileForItemsMadeAfterTheLoad) {
  const std::string name =
      "vexa_collection_include_" + std::to_string(reinterpret_cast<std::uintptr_t>(&name) & 0xffff) + ".inc";
  const std::filesystem::path included = std::filesystem::temp_directory_path() / name;
  // The stream is a temporary, so it is closed at the end of this statement and the file is
  // complete before the parser opens it.
  std::ofstream(included, std::ios::binary)
      << R"(<PART><DEFINE><ITEM_PARAM base_type="PARAM" max="9" exposed="true"/></DEFINE></PART>)";
  {
    // The inner block ends the model's life before the included file is removed, since the file
    // may be read again whenever the collection grows.
    CModelHarness h;
    ASSERT_TRUE(
        h.Parse(std::string(R"(<COLLECTION id="c" count="1"><INCLUDE file=")") + name +
                R"("/><ITEM_PARAM id="$item_id$.p"/></COLLECTION><EXPOSED_OBJECTS object_ids="c.count"/>)"))
        << ::testing::PrintToString(h.log.Texts());
    ASSERT_NE(nullptr, h.Param("c[0].p"));
    EXPECT_FLOAT_EQ(9.f, h.Param("c[0].p")->GetInfo().GetMax());
    // Long after the load, with the recording parser gone.
    h.Param("c.count")->SetValue(3);
    for (const char* id : {"c[1].p", "c[2].p"}) {
      ASSERT_NE(nullptr, h.Param(id)) << id;
      EXPECT_FLOAT_EQ(9.f, h.Param(id)->GetInfo().GetMax()) << id;
    }
  }
  // With an error code argument, remove reports a failure there and does not throw, so cleaning up
  // cannot fail the test.
  std::error_code ignored;
  std::filesystem::remove(included, ignored);
}

}  // namespace
