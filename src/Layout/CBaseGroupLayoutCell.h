#pragma once

#include <cstdint>

#include "Core/TCommand.h"
#include "Layout/CLayoutCell.h"
#include "Layout/CLayoutOptions.h"
#include "Layout/IGroupLayoutCell.h"

namespace Vexa::Layout {

// The settings every group-like cell shares (margins, fixed size, fit flags,
// internal alignment) and the size computation over a content size that the
// derived cell computes. Starts with both fit flags on, left/top alignment.
class CBaseGroupLayoutCell : public CLayoutCell, public virtual IGroupLayoutCell {
 public:
  CBaseGroupLayoutCell(int hMargin, int vMargin, int fixedWidth = 0, int fixedHeight = 0);
  ~CBaseGroupLayoutCell() override;

  // Dirty only: content size, then the fixed size on the axes that do not fit.
  void ComputeSize() override;

  void SetHFit(bool fit) override;
  void SetVFit(bool fit) override;
  void SetFixedSize(const C2DSize& size) override;
  void SetInternalAlign(EHAlign hAlign, EVAlign vAlign) override;
  void SetInternalHAlign(EHAlign align) override;
  EHAlign GetInternalHAlign() override;
  void SetInternalVAlign(EVAlign align) override;
  EVAlign GetInternalVAlign() override;
  void SetHMargin(int margin) override;
  int GetHMargin() override;
  void SetVMargin(int margin) override;
  int GetVMargin() override;

  // Sets both fit flags.
  virtual void SetFit(bool fit);
  // Stores the content size; with computeChildren the children compute their
  // sizes first (and relative sizes count as 0).
  virtual void ComputeContentSize(bool computeChildren) = 0;

  bool GetHFit() const { return m_hFit; }
  bool GetVFit() const { return m_vFit; }
  C2DSize GetFixedSize() const { return C2DSize(m_fixedWidth, m_fixedHeight); }
  C2DSize GetContentSize() const { return C2DSize(m_contentWidth, m_contentHeight); }

 protected:
  // One listed child: the cell, its options (owned by the group) and whether
  // the group deletes the cell.
  struct CChildEntry {
    ILayoutCell* cell;
    CLayoutOptions options;
    bool owned;
  };

  // Size of a child for the content computation.
  static C2DSize ChildContentSize(const CChildEntry& entry, bool computeChildren);
  // Relayouts this group when a child's options change.
  void Listen(CChildEntry& entry);
  void StopListening(CChildEntry& entry);
  void SetContentSize(int64_t width, int64_t height);

 private:
  void OnOptionsChanged() { InvalidateLayout(); }

  Core::TCommand<CBaseGroupLayoutCell> m_relayoutCommand;
  int m_hMargin;
  int m_vMargin;
  int m_fixedWidth;
  int m_fixedHeight;
  EHAlign m_internalHAlign = Core::Align::eLeft;
  EVAlign m_internalVAlign = Core::Align::eTop;
  bool m_hFit = true;
  bool m_vFit = true;
  int m_contentWidth = 0;
  int m_contentHeight = 0;
};

}  // namespace Vexa::Layout
