// Painting a tree of 200 light widgets hosted by an adapter: the root's
// recursive graphics drawn onto a 32-bit DIB surface, the root unbuffered and
// buffered, at opacity 1 and 0.5, and a buffered root whose one leaf changes
// before every paint. Plain timing loops; runs under Wine (with a display:
// the adapter's window makes invalidations reach the root).
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "GUI/CLightWidgetAdapter.h"
#include "GUI/CWidgetAdapter.h"
#include "GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/CColorDrawer.h"
#include "Graphics/Win32/CDrawSurface.h"

using namespace Vexa::GUI;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DSize;
using Vexa::Graphics::CColorDrawer;
using Vexa::Graphics::CRGBColor;
using Vexa::GUI::LightWidgets::CGraphicsLightWidget;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 360;
constexpr int kPanels = 9;
constexpr int kLeaves = 190;  // with the panels and the root: 200 widgets

CGraphicsLightWidget* Colour(const CRGBColor& color, const C2DSize& size, const C2DPoint& position) {
  auto* drawer = new CColorDrawer(color, true);
  drawer->SetSize(size);
  auto* widget = new CGraphicsLightWidget(drawer);
  widget->SetPosition(position);
  return widget;
}

struct STree {
  STree() : root(Colour(CRGBColor(40, 40, 48), C2DSize(kWidth, kHeight), C2DPoint(0, 0))) {
    std::vector<CGraphicsLightWidget*> panels;
    for (int p = 0; p < kPanels; ++p) {
      panels.push_back(Colour(CRGBColor(70, 70 + p * 10, 90), C2DSize(150, 110),
                              C2DPoint(8 + (p % 3) * 156, 8 + (p / 3) * 116)));
      root->AddChild(*panels.back(), true);
    }
    for (int i = 0; i < kLeaves; ++i) {
      const int slot = i / kPanels;
      auto* leaf = Colour(CRGBColor(200, (i * 37) & 0xFF, 60), C2DSize(20, 20),
                          C2DPoint(4 + (slot % 6) * 24, 4 + (slot / 6) * 24));
      panels[i % kPanels]->AddChild(*leaf, true);
      leaves.push_back(leaf);
    }
  }
  std::unique_ptr<CGraphicsLightWidget> root;
  std::vector<CGraphicsLightWidget*> leaves;
};

// Milliseconds per paint of the root's subtree; change runs before each paint.
double MsPerPaint(ILightWidget& root, Vexa::Graphics::IDrawSurface& surface, int paints,
                  void (*change)(STree&, int), STree& tree) {
  root.GetGraphics().Draw(surface, nullptr);  // warm-up, makes the buffer
  const auto start = Clock::now();
  for (int i = 0; i < paints; ++i) {
    if (change) change(tree, i);
    root.GetGraphics().Draw(surface, nullptr);
  }
  GdiFlush();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / paints;
}

// A colour no earlier call gave, so every call really changes the leaf.
void ChangeOneLeaf(STree& tree, int i) {
  static unsigned changes = 0;
  ++changes;
  auto& drawer = dynamic_cast<CColorDrawer&>(tree.leaves[i % tree.leaves.size()]->GetDrawer());
  drawer.SetColor(CRGBColor(static_cast<uint8_t>(changes), static_cast<uint8_t>(changes >> 8), 61));
}

}  // namespace

int main() {
  HWND top = CreateWindowExA(0, "STATIC", "bench", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  if (top) ShowWindow(top, SW_SHOWNOACTIVATE);
  IWidget* parent = top ? WidgetForHandle(top) : nullptr;
  STree tree;
  CLightWidgetAdapter adapter(*tree.root, false);
  if (parent) adapter.CreateInWidget(*parent);
  if (!parent || !adapter.GetHandle())
    std::printf("no window: invalidations stop at the root's host, buffered changes are not redrawn\n");

  Vexa::Graphics::CDIBBitmap target(32, C2DSize(kWidth, kHeight));
  std::unique_ptr<Vexa::Graphics::IDrawSurface> surface(target.CreateDrawSurface(nullptr));
  if (!surface) {
    std::printf("no DIB surface\n");
    return 1;
  }
  constexpr int kPaints = 200;
  std::printf("light widget tree: %d widgets, %dx%d, %d paints per case\n", 1 + kPanels + kLeaves, kWidth,
              kHeight, kPaints);
  for (float opacity : {1.0f, 0.5f}) {
    tree.root->SetOpacity(opacity);
    tree.root->SetBuffered(false);
    const double unbuffered = MsPerPaint(*tree.root, *surface, kPaints, nullptr, tree);
    tree.root->SetBuffered(true);
    const double buffered = MsPerPaint(*tree.root, *surface, kPaints, nullptr, tree);
    const double changing = MsPerPaint(*tree.root, *surface, kPaints, &ChangeOneLeaf, tree);
    std::printf(
        "opacity %.1f: unbuffered %.3f ms/paint, buffered %.3f ms/paint, buffered with one leaf changed %.3f "
        "ms/paint\n",
        opacity, unbuffered, buffered, changing);
    std::printf("opacity %.1f: buffered/unbuffered repaint ratio %.3f (with a change %.3f)\n", opacity,
                buffered / unbuffered, changing / unbuffered);
  }
  surface.reset();
  if (top) DestroyWindow(top);
  return 0;
}
