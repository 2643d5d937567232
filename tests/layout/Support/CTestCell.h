#pragma once

#include "Layout/CLayoutCell.h"

namespace VexaTest {

// A leaf cell with a content size of its own, as a widget cell measures its
// widget: computing its size adopts that content size. It records where it was
// arranged and can report its destruction.
class CTestCell : public Vexa::Layout::CLayoutCell {
 public:
  CTestCell(int width, int height, bool* destroyed = nullptr)
      : m_content(width, height), m_pDestroyed(destroyed) {}
  ~CTestCell() override {
    if (m_pDestroyed) *m_pDestroyed = true;
  }

  void Clear() override { ++clears; }
  void ComputeSize() override {
    if (!IsDirty()) return;
    SetSize(m_content);
    ClearDirty();
  }
  void Arrange(const Vexa::Core::C2DPoint& origin) override {
    SetPosition(origin);
    ++arranges;
  }

  // A new content size, as when the widget's text changes; the caller invalidates.
  void SetContent(int width, int height) {
    m_content = Vexa::Core::C2DSize(width, height);
    SetDirty();
  }
  Vexa::Core::C2DSize Size() const {
    Vexa::Core::C2DSize size;
    return GetSize(size);
  }
  int X() const { return GetPosition().x; }
  int Y() const { return GetPosition().y; }

  int arranges = 0;
  int clears = 0;

 private:
  Vexa::Core::C2DSize m_content;
  bool* m_pDestroyed;
};

}  // namespace VexaTest
