/*
 * Checks how scene nodes report changes, own their children and draw themselves. Two helpers do
 * the observing: one counts a node's change events, the other is a node that logs its drawing and
 * its deletion. The event and ownership tests build small trees and compare counts or logs, while
 * the drawing test runs in a fixture that first creates an OpenGL context. Children are allocated
 * with new and handed to AddChild, after which the parent deletes them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/TCommand.h"
#include "GUI/OpenGL/C3DCompositeObject.h"
#include "GUI/OpenGL/C3DObjectBase.h"
#include "opengl/Support/GLTestContext.h"

using Vexa::Core::Vector3;
using Vexa::GUI::OpenGL::C3DCompositeObject;
using Vexa::GUI::OpenGL::C3DObjectBase;
using Vexa::GUI::OpenGL::I3DObject;
using VexaTest::CGLTestContext;

namespace {

// Counts the change events of one node.
class CEventCounter {
 public:
  // Counting starts here, so changes made to the node earlier are not included. The event is given
  // the address of m_listener, which therefore has to stay in place until it is removed.
  explicit CEventCounter(I3DObject& node) : m_node(node), m_listener(this, &CEventCounter::Count) {
    m_node.GetChangedEvent().AddListener(&m_listener);
  }
  // Uses the node, so the counter must be destroyed before it.
  ~CEventCounter() { m_node.GetChangedEvent().RemoveListener(&m_listener); }
  int count = 0;

 private:
  void Count() { ++count; }
  I3DObject& m_node;
  Vexa::Core::TCommand<CEventCounter> m_listener;
};

// A geometry node that writes its name and the model-view translation it was
// drawn with into a shared log, and its name into another log when deleted.
struct DrawRecord {
  std::string name;
  float x, y, z;
};

// Either log may be null to leave that kind of record out. A log must outlive the node, because
// the destructor still writes to it.
class CRecordingNode : public C3DObjectBase {
 public:
  CRecordingNode(std::string name, std::vector<DrawRecord>* draws, std::vector<std::string>* deletions)
      : m_name(std::move(name)), m_draws(draws), m_deletions(deletions) {}
  ~CRecordingNode() override {
    if (m_deletions) m_deletions->push_back(m_name);
  }

 protected:
  void DrawGeometry() override {
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // OpenGL stores matrices by column, so elements 12, 13 and 14 are the translation in x, y and
    // z.
    if (m_draws) m_draws->push_back({m_name, m[12], m[13], m[14]});
  }

 private:
  std::string m_name;
  std::vector<DrawRecord>* m_draws;
  std::vector<std::string>* m_deletions;
};

// The cases below build on these defaults: setting visible or opacity 1 on a new node is expected
// to raise no event.
TEST(C3DObjectBaseTest, NewNodeIsVisibleAndOpaque) {
  C3DCompositeObject node;
  EXPECT_TRUE(node.IsVisible());
  EXPECT_EQ(1.0f, node.GetOpacity());
}

TEST(C3DObjectBaseTest, ChangeEventFiresForRealChangesAndEveryPosition) {
  // The before step prepares the node uncounted; only events raised by act are compared with
  // fires.
  const struct {
    const char* what;
    std::function<void(I3DObject&)> before;
    std::function<void(I3DObject&)> act;
    int fires;
    bool visibleAfter;
    float opacityAfter;
  } cases[] = {
      {"showing a visible node", nullptr, [](I3DObject& n) { n.SetVisible(true); }, 0, true, 1.0f},
      {"hiding", nullptr, [](I3DObject& n) { n.SetVisible(false); }, 1, false, 1.0f},
      {"showing a hidden node", [](I3DObject& n) { n.SetVisible(false); },
       [](I3DObject& n) { n.SetVisible(true); }, 1, true, 1.0f},
      {"the same opacity", nullptr, [](I3DObject& n) { n.SetOpacity(1.0f); }, 0, true, 1.0f},
      {"a new opacity while visible", nullptr, [](I3DObject& n) { n.SetOpacity(0.25f); }, 1, true, 0.25f},
      {"a new opacity while hidden", [](I3DObject& n) { n.SetVisible(false); },
       [](I3DObject& n) { n.SetOpacity(0.25f); }, 0, false, 0.25f},
      {"the position it already has", nullptr, [](I3DObject& n) { n.SetPosition(Vector3<float>(0, 0, 0)); },
       1, true, 1.0f},
      {"a new position", nullptr, [](I3DObject& n) { n.SetPosition(Vector3<float>(1, -2, 3)); }, 1, true,
       1.0f},
      {"adding a child", nullptr, [](I3DObject& n) { n.AddChild(new C3DCompositeObject); }, 1, true, 1.0f},
      {"adding a child to a hidden node", [](I3DObject& n) { n.SetVisible(false); },
       [](I3DObject& n) { n.AddChild(new C3DCompositeObject); }, 1, false, 1.0f},
  };
  for (const auto& c : cases) {
    C3DCompositeObject node;
    if (c.before) c.before(node);
    // Created after the preparation, so that hiding the node in before doesn't add to the count.
    CEventCounter counter(node);
    c.act(node);
    EXPECT_EQ(c.fires, counter.count) << c.what;
    EXPECT_EQ(c.visibleAfter, node.IsVisible()) << c.what;
    EXPECT_EQ(c.opacityAfter, node.GetOpacity()) << c.what;
  }
}

TEST(C3DObjectBaseTest, OpacityChangedWhileHiddenIsKeptAndShowingRedraws) {
  C3DCompositeObject node;
  node.SetVisible(false);
  CEventCounter counter(node);
  node.SetOpacity(0.5f);
  EXPECT_EQ(0, counter.count);
  node.SetVisible(true);
  EXPECT_EQ(1, counter.count);
  EXPECT_EQ(0.5f, node.GetOpacity());
  // Repeating the value raises nothing, which shows that the opacity set while hidden was really
  // stored and is what new values are compared with.
  node.SetOpacity(0.5f);
  EXPECT_EQ(1, counter.count);
}

// A parent passes on a child's change only while it is visible itself: with the root hidden, the
// child still fires once and the root not at all. A change of visibility is reported even when it
// hides the node, since the picture changes.
TEST(C3DObjectBaseTest, GrandchildChangesReachTheRootOnlyThroughVisibleNodes) {
  const struct {
    const char* what;
    bool rootVisible, childVisible, grandchildVisible;
    std::function<void(I3DObject&)> act;  // on the grandchild
    int childFires, rootFires;
  } cases[] = {
      {"all visible", true, true, true, [](I3DObject& g) { g.SetPosition(Vector3<float>(1, 0, 0)); }, 1, 1},
      {"child hidden", true, false, true, [](I3DObject& g) { g.SetPosition(Vector3<float>(1, 0, 0)); }, 0, 0},
      {"root hidden", false, true, true, [](I3DObject& g) { g.SetPosition(Vector3<float>(1, 0, 0)); }, 1, 0},
      {"grandchild hidden, opacity", true, true, false, [](I3DObject& g) { g.SetOpacity(0.5f); }, 0, 0},
      {"grandchild hidden, shown again", true, true, false, [](I3DObject& g) { g.SetVisible(true); }, 1, 1},
      {"grandchild hides itself", true, true, true, [](I3DObject& g) { g.SetVisible(false); }, 1, 1},
      {"grandchild gets a child", true, true, true, [](I3DObject& g) { g.AddChild(new C3DCompositeObject); },
       1, 1},
  };
  for (const auto& c : cases) {
    C3DCompositeObject root;
    auto* child = new C3DCompositeObject;
    auto* grandchild = new C3DCompositeObject;
    root.AddChild(child);
    child->AddChild(grandchild);
    // Visibility is set before the counters exist, because these calls can raise events too.
    grandchild->SetVisible(c.grandchildVisible);
    child->SetVisible(c.childVisible);
    root.SetVisible(c.rootVisible);
    CEventCounter rootCounter(root);
    // Declared after root, so both counters detach before root's destructor deletes the child they
    // refer to.
    CEventCounter childCounter(*child);
    c.act(*grandchild);
    EXPECT_EQ(c.childFires, childCounter.count) << c.what;
    EXPECT_EQ(c.rootFires, rootCounter.count) << c.what;
  }
}

TEST(C3DObjectBaseTest, ChildrenAreDeletedWithTheirParentInInsertionOrder) {
  std::vector<std::string> deletions;
  {
    CRecordingNode root("root", nullptr, &deletions);
    auto* a = new CRecordingNode("a", nullptr, &deletions);
    root.AddChild(a);
    a->AddChild(new CRecordingNode("a1", nullptr, &deletions));
    auto* b = new CRecordingNode("b", nullptr, &deletions);
    // Hidden on purpose: visibility must make no difference to deletion, so b and b1 still appear
    // in the log.
    b->SetVisible(false);
    root.AddChild(b);
    b->AddChild(new CRecordingNode("b1", nullptr, &deletions));
    root.AddChild(new CRecordingNode("c", nullptr, &deletions));
    EXPECT_TRUE(deletions.empty());
  }
  // A node logs its name in its own destructor, which runs before the base class destructor, so
  // each parent comes before its children. The a branch is finished, a1 included, before b is
  // deleted.
  EXPECT_EQ((std::vector<std::string>{"root", "a", "a1", "b", "b1", "c"}), deletions);
}

class C3DObjectRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_gl.reset(new CGLTestContext(64, 48));
    // A fatal failure in SetUp makes the framework skip the test body, so no OpenGL call runs
    // without a context.
    ASSERT_TRUE(m_gl->IsReady()) << m_gl->Error();
  }
  // Belongs to the fixture, so it outlives the nodes that are local to a test body.
  std::unique_ptr<CGLTestContext> m_gl;
};

TEST_F(C3DObjectRenderTest, VisibleNodesDrawInInsertionOrderWithTheirParentsTranslations) {
  // root (1, 0, 0) { a (0, 2, 0) { a1 (0, 0, 3) }, b hidden { b1 }, c (0, -1, 0) { c1 hidden } }
  std::vector<DrawRecord> draws;
  CRecordingNode root("root", &draws, nullptr);
  root.SetPosition(Vector3<float>(1, 0, 0));
  auto* a = new CRecordingNode("a", &draws, nullptr);
  a->SetPosition(Vector3<float>(0, 2, 0));
  root.AddChild(a);
  auto* a1 = new CRecordingNode("a1", &draws, nullptr);
  a1->SetPosition(Vector3<float>(0, 0, 3));
  a->AddChild(a1);
  auto* b = new CRecordingNode("b", &draws, nullptr);
  // Only b is hidden; b1 stays visible itself but must not be drawn, since a hidden node takes its
  // whole subtree with it.
  b->SetVisible(false);
  root.AddChild(b);
  b->AddChild(new CRecordingNode("b1", &draws, nullptr));
  auto* c = new CRecordingNode("c", &draws, nullptr);
  c->SetPosition(Vector3<float>(0, -1, 0));
  root.AddChild(c);
  auto* c1 = new CRecordingNode("c1", &draws, nullptr);
  c1->SetVisible(false);
  c->AddChild(c1);

  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Starting away from the origin shows that nodes add to the caller's matrix instead of replacing
  // it.
  glTranslatef(10, 20, 30);
  root.Render();

  // Translations add up along the path: a1 is at (10+1, 20+2, 30+3). For c, y is 20-1 = 19, so the
  // 2 of its sibling a must be gone by then.
  const DrawRecord expected[] = {
      {"root", 11, 20, 30}, {"a", 11, 22, 30}, {"a1", 11, 22, 33}, {"c", 11, 19, 30}};
  // Has to stop the test on a mismatch, because the loop indexes expected by the size of draws.
  ASSERT_EQ(sizeof(expected) / sizeof(expected[0]), draws.size());
  for (size_t i = 0; i < draws.size(); ++i) {
    EXPECT_EQ(expected[i].name, draws[i].name) << i;
    // Exact comparison works because these small whole numbers and their sums are exact in float.
    EXPECT_EQ(expected[i].x, draws[i].x) << expected[i].name;
    EXPECT_EQ(expected[i].y, draws[i].y) << expected[i].name;
    EXPECT_EQ(expected[i].z, draws[i].z) << expected[i].name;
  }
  // The caller's matrix is back as it was.
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  EXPECT_EQ(10.0f, m[12]);
  EXPECT_EQ(20.0f, m[13]);
  EXPECT_EQ(30.0f, m[14]);
}

}  // namespace
