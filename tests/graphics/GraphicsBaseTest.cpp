/*
 * Checks the state and events shared by 2D graphics objects: when a size change is announced, what
 * area an invalidation names, and how the empty graphics answers hit tests. CEventsRecorder
 * subscribes to both events of a graphics object for its own lifetime and stores what arrives,
 * while CInvalidating gives the tests a way to trigger an invalidation. The recorder must be
 * destroyed before the graphics object it watches.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Core/TCommand.h"
#include "Graphics/C2DEmptyGraphics.h"
#include "Graphics/C2DGraphicsBase.h"

using namespace Vexa::Graphics;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;

namespace {

// Records the size events and the rectangles of the invalidate events.
struct CEventsRecorder {
  explicit CEventsRecorder(I2DGraphics& g)
      : graphics(g),
        sizeListener(this, &CEventsRecorder::OnSize),
        invalidateListener(this, &CEventsRecorder::OnInvalidate) {
    // The events receive pointers to members of this recorder, so it must stay at the same address
    // until the destructor removes them.
    graphics.GetSizeChangedEvent().AppendListener(&sizeListener);
    graphics.GetInvalidateEvent().AppendListener(&invalidateListener);
  }
  ~CEventsRecorder() {
    graphics.GetSizeChangedEvent().RemoveListener(&sizeListener);
    graphics.GetInvalidateEvent().RemoveListener(&invalidateListener);
  }
  void OnSize() { ++sizeEvents; }
  void OnInvalidate(const C2DRectangle& r) { invalidated.push_back(r); }

  I2DGraphics& graphics;
  int sizeEvents = 0;
  std::vector<C2DRectangle> invalidated;
  Vexa::Core::TCommand<CEventsRecorder> sizeListener;
  Vexa::Core::TArgCommand<CEventsRecorder, const C2DRectangle&> invalidateListener;
};

// A graphics object that invalidates on demand.
class CInvalidating : public C2DGraphicsBase {
 public:
  void Draw(IDrawSurface&, const ISimple2DRegion*) override {}
  bool HitTest(const C2DPoint&) const override { return false; }
  bool IsTransparent() const override { return true; }
  void Change() { Invalidate(); }
};

// GetSize fills the size passed in and also returns it, so the result can be compared in one
// expression.
C2DSize SizeOf(const I2DGraphics& g) {
  C2DSize s;
  return g.GetSize(s);
}

TEST(GraphicsBase, SetSizeComparesTheValuesPassedInBeforeRaisingNegativesToZero) {
  const struct {
    C2DSize start, set, stored;
    int events;
  } cases[] = {
      {{0, 10}, {-5, 10}, {0, 10}, 1},  // differs as passed in: fires, stores 0 x 10 again
      {{0, 10}, {0, 10}, {0, 10}, 0},   // equal: nothing
      {{3, 4}, {3, -1}, {3, 0}, 1},    {{3, 4}, {7, 8}, {7, 8}, 1}, {{0, 0}, {-1, -1}, {0, 0}, 1},
  };
  for (const auto& c : cases) {
    CInvalidating g;
    g.SetSize(c.start);
    // Attached after the starting size is set, so that first SetSize is not counted.
    CEventsRecorder events(g);
    g.SetSize(c.set);
    EXPECT_EQ(c.stored, SizeOf(g)) << c.set.width << " x " << c.set.height;
    // The comparison uses the raw argument: from 0 x 0, setting -1 x -1 counts as a change and
    // fires, although the stored size is still 0 x 0 afterwards.
    EXPECT_EQ(c.events, events.sizeEvents) << c.set.width << " x " << c.set.height;
    EXPECT_TRUE(events.invalidated.empty()) << "a size change alone does not invalidate";
  }
}

TEST(GraphicsBase, InvalidateNamesTheWholeAreaReadThroughGetSize) {
  CInvalidating g;
  CEventsRecorder events(g);
  g.Change();
  g.SetSize(C2DSize(30, 20));
  g.Change();
  ASSERT_EQ(2u, events.invalidated.size());
  // Before a size is set the area is empty, yet the event is still raised.
  EXPECT_EQ(C2DRectangle(0, 0, 0, 0), events.invalidated[0]);
  EXPECT_EQ(C2DRectangle(0, 0, 30, 20), events.invalidated[1]);
}

TEST(GraphicsBase, RemovedListenersAreNotCalled) {
  CInvalidating g;
  int before = 0;
  {
    CEventsRecorder events(g);
    g.Change();
    // The count is copied out because the recorder is gone after this block.
    before = static_cast<int>(events.invalidated.size());
  }
  g.Change();  // a dangling listener would run on a destroyed recorder (ASan)
  EXPECT_EQ(1, before);
}

// Owners such as an action's information record hold only the interface.
class CCountedGraphics : public C2DEmptyGraphics {
 public:
  // The counter is held by reference, so it can be read after the object itself has been deleted,
  // and must outlive it.
  explicit CCountedGraphics(int& destroyed) : m_destroyed(destroyed) {}
  ~CCountedGraphics() override { ++m_destroyed; }

 private:
  int& m_destroyed;
};

TEST(GraphicsBase, DeletingThroughTheInterfaceDestroysTheWholeObject) {
  int destroyed = 0;
  I2DGraphics* graphics = new CCountedGraphics(destroyed);
  // Without a virtual destructor in the interface the derived destructor would not be sure to run,
  // and the count would stay 0.
  delete graphics;
  EXPECT_EQ(1, destroyed);
}

TEST(EmptyGraphics, HitsInsideItsSizeOnlyWhileTheHitFlagIsOn) {
  C2DEmptyGraphics g;
  g.SetSize(C2DSize(10, 5));
  // The size 10 x 5 covers x from 0 to 9 and y from 0 to 4; the points test the last pixel inside
  // and the first one outside on each side.
  const struct {
    C2DPoint point;
    bool hit;
  } cases[] = {{{0, 0}, true},   {{9, 4}, true},  {{10, 0}, false},
               {{-1, 0}, false}, {{0, 5}, false}, {{0, -1}, false}};
  for (const auto& c : cases) EXPECT_EQ(c.hit, g.HitTest(c.point)) << c.point.x << ", " << c.point.y;
  g.SetHitFlag(false);
  // With the flag off, points inside the size miss as well.
  for (const auto& c : cases) EXPECT_FALSE(g.HitTest(c.point)) << c.point.x << ", " << c.point.y;
}

TEST(EmptyGraphics, TransparentUntilToldOtherwise) {
  C2DEmptyGraphics g;
  EXPECT_TRUE(g.IsTransparent());
  g.SetTransparent(false);
  EXPECT_FALSE(g.IsTransparent());
}

}  // namespace
