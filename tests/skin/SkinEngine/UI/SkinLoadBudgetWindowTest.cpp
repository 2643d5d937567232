// Hostile SKIN collections loaded by a skin window on a thread with a host's
// stack: the load ends, refused or bounded, and the window tears down.
#include <windows.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "Core/TIdentifier.h"
#include "DataModel/ICollection.h"
#include "SkinEngine/ObjectLookups.h"
#include "foundation/Support/HostStack.h"
#include "skin/Support/SkinAssets.h"
#include "skin/Support/SkinWindowHost.h"

namespace {

using SkinWindowTest::CSkinWindowHost;

// Each level has count 1, so the text stands there once and only the depth grows. Depth 2 gives c0
// around c1 around the text.
std::string NestedCollections(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<COLLECTION id=\"c" + std::to_string(i) + "\" count=\"1\">";
  text += "<TEXT text=\"x\"/>";
  for (int i = 0; i < depth; ++i) text += "</COLLECTION>";
  return text;
}

// When outer is null the count is not checked.
struct SCase {
  const char* name;
  std::string body;
  bool loads;
  const char* outer;  // id of the outer collection when the skin loads
  int outerCount;
};

TEST(SkinLoadBudgetWindow, HostileCollectionsEndOnAHostStackAndTheWindowTearsDown) {
  // The product case would make 4096 x 4096 = 16,777,216 inner items if nothing bounded it. It
  // must still load with all 4096 outer items. The last case asks for 4096 x 3 = 12,288 inner
  // items.
  const SCase cases[] = {
      {"collections nested 1000 deep", NestedCollections(1000), false, nullptr, 0},
      {"collections nested 300 deep", NestedCollections(300), false, nullptr, 0},
      {"collections nested 33 deep", NestedCollections(33), false, nullptr, 0},
      {"4096 x 4096 collection product",
       R"(<COLLECTION id="a" item_name="x" count="4096"><COLLECTION id="$x$.b" item_name="y" count="4096">
            <TEXT text="y"/></COLLECTION></COLLECTION>)",
       true, "a", 4096},
      {"4096 items of collections",
       R"(<COLLECTION id="a" item_name="x" count="4096"><COLLECTION id="$x$.b" count="3">
            <TEXT text="y"/></COLLECTION></COLLECTION>)",
       true, "a", 4096},
  };
  int index = 0;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SkinTest::CAssetSkinFolder folder("load_budget_" + std::to_string(index++));
    const std::string path = folder.Path("skin.xml");
    std::ofstream(path) << "<SKIN width=\"120\" height=\"240\" show_warnings=\"false\"><COLUMN>" << c.body
                        << "</COLUMN></SKIN>";
    // Starts as the opposite of what is expected, and the count as -1, so a thread that sets
    // neither fails the checks.
    bool loaded = !c.loads;
    int outerCount = -1;
    const auto start = std::chrono::steady_clock::now();
    // The window lives and dies on the thread that made it.
    ASSERT_TRUE(VexaTest::RunOnHostStack([&] {
      // Built inside the function, so its destruction at the closing brace also runs on the
      // limited stack.
      CSkinWindowHost host;
      host.skin.SetShowReport(false);
      host.LoadPath(path);
      loaded = host.skin.IsLoaded();
      if (c.outer) {
        Vexa::Runtime::IDynamicObject* object = host.skin.GetSkinModel().GetObjects()->Find(c.outer);
        // GetInterface returns an untyped pointer, hence the cast. An id that is not found, or an
        // object that is no collection, leaves the count at -1 and fails the comparison below.
        auto* collection = object ? static_cast<Vexa::DataModel::ICollection*>(object->GetInterface(
                                        Vexa::Core::GetIdentifier<Vexa::DataModel::ICollection>()))
                                  : nullptr;
        if (collection) outerCount = collection->GetCount();
      }
    }));
    // The time is printed for the reader and held against no limit.
    std::printf("%s: %.2f s\n", c.name,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    EXPECT_EQ(c.loads, loaded);
    if (c.outer) {
      EXPECT_EQ(c.outerCount, outerCount);
    }
  }
}

}  // namespace
