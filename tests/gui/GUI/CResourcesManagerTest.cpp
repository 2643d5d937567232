/*
 * Pins down who owns what in CResourcesManager: named cursors belong to the manager from AddCursor
 * on, while pictures are shared between its cache and the callers. Cursor deletions are followed
 * through CTrackedCursor, which counts them into a variable of the test, and pictures through the
 * number of cached images.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GUI/CResourcesManager.h"
#include "GUI/ICursor.h"

using Vexa::GUI::CResourcesManager;
using Vexa::GUI::ICursor;

namespace {

// A cursor that counts its deletions into the test's counter.
class CTrackedCursor : public ICursor {
 public:
  explicit CTrackedCursor(int& deletions) : m_deletions(deletions) {}
  ~CTrackedCursor() override { ++m_deletions; }
  HCURSOR GetHandle() override { return nullptr; }
  HCURSOR GetHandleConst() const override { return nullptr; }
  // Clones count into the same counter, so a copy made and deleted by the manager would show up in
  // the totals as well.
  ICursor* Clone() override { return new CTrackedCursor(m_deletions); }
  ICursor* CloneConst() const override { return new CTrackedCursor(m_deletions); }

 private:
  // Held by reference: the counter must outlive each cursor and clone that refers to it.
  int& m_deletions;
};

std::string Fixture(const char* name) { return std::string(VEXA_TEST_FIXTURES) + "/Graphics/" + name; }

TEST(ResourcesManagerTest, KeepsNamedCursorsUntilReplacedOrCleared) {
  CResourcesManager manager;
  int deletions = 0;
  CTrackedCursor* first = new CTrackedCursor(deletions);
  CTrackedCursor* second = new CTrackedCursor(deletions);
  CTrackedCursor* other = new CTrackedCursor(deletions);
  manager.AddCursor("grab", first);
  manager.AddCursor("size", other);
  EXPECT_EQ(first, manager.GetCursor("grab"));
  EXPECT_EQ(nullptr, manager.GetCursor("nothing"));
  EXPECT_EQ(nullptr, manager.GetCursor(nullptr));

  manager.AddCursor("grab", second);
  EXPECT_EQ(1, deletions);
  EXPECT_EQ(second, manager.GetCursor("grab"));
  // Adding the same pointer under its own name again must not delete it, or the manager would keep
  // a dangling cursor.
  manager.AddCursor("grab", second);
  EXPECT_EQ(1, deletions);

  // A cursor without a name cannot be stored, but it was handed over all the same, so the manager
  // deletes it at once.
  manager.AddCursor(nullptr, new CTrackedCursor(deletions));
  EXPECT_EQ(2, deletions);

  manager.Clear(false);
  // The replaced and the unnamed cursor made two; clearing adds those still stored as grab and
  // size.
  EXPECT_EQ(4, deletions);
  EXPECT_EQ(nullptr, manager.GetCursor("grab"));
  EXPECT_EQ(nullptr, manager.GetCursor("size"));
}

TEST(ResourcesManagerTest, ClearPassesItsFlagToThePictureCaches) {
  CResourcesManager manager;
  std::unique_ptr<Vexa::Graphics::ISharedImage> kept(
      manager.GetGraphicResources().GetImage(Fixture("rgb24.bmp").c_str()));
  ASSERT_TRUE(kept) << Fixture("rgb24.bmp");
  // The caller deletes its own image object, yet the cache keeps its entry, so the count below is
  // still 2.
  delete manager.GetGraphicResources().GetImage(Fixture("grey8.bmp").c_str());
  ASSERT_EQ(2, manager.GetGraphicResources().GetCachedImageCount());

  // Only what nobody else shares goes.
  manager.Clear(false);
  EXPECT_EQ(1, manager.GetGraphicResources().GetCachedImageCount());
  manager.Clear(true);
  EXPECT_EQ(0, manager.GetGraphicResources().GetCachedImageCount());
  // The caller's copy outlives the caches.
  EXPECT_NE(nullptr, kept->GetHandle());
}

TEST(ResourcesManagerTest, DestructionDeletesTheNamedCursors) {
  int deletions = 0;
  {
    // The inner scope ends the manager's life before the count is read, and the counter outlives
    // both cursors.
    CResourcesManager manager;
    manager.AddCursor("a", new CTrackedCursor(deletions));
    manager.AddCursor("b", new CTrackedCursor(deletions));
  }
  EXPECT_EQ(2, deletions);
  EXPECT_EQ(&CResourcesManager::GetInstance(), &CResourcesManager::GetInstance());
}

}  // namespace
