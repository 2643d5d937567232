#pragma once

#include "GUI/CWidgetBase.h"
#include "GUI/CWin32ThreadInvoker.h"
#include "GUI/IObjectAdapter.h"

namespace Vexa::GUI {

// A widget over a window other code created (a host window, a child of a
// foreign control). It subclasses the window to observe it and never
// replaces its behaviour. Made by WidgetForHandle on the window's thread;
// it deletes itself when the outermost message around the window's
// WM_NCDESTROY returns, or is released at module unload. Every live adapter
// is listed process-wide.
class CWidgetAdapter : public CWidgetBase, public virtual IObjectAdapter {
 public:
  explicit CWidgetAdapter(HWND window);
  ~CWidgetAdapter() override;

  void ProcessNativeEvent(INativeEvent& event) override;
  // Gives the window its previous procedure back, intact, and drops the
  // hidden invoker window.
  void ReleaseNativeObject() override;
  // A hidden window of its own, so invocations do not depend on the foreign
  // window procedure.
  System::IThreadInvoker& GetThreadInvoker() override { return m_ownInvoker; }
  bool IsTransparent() const override { return false; }
  void SetEraseBackground(bool) override {}
  void SetBuffered(int) override {}

  // For the static destructors, when no other thread's window may be
  // destroyed: puts back the previous procedure and removes the property,
  // and leaves the hidden invoker window with a procedure outside this
  // module. Sends nothing; the adapter is left undeleted.
  void ReleaseAtUnload();

 private:
  CWin32ThreadInvoker m_ownInvoker;
  bool m_releasePending;
  int m_depth;
};

// The framework widget of a window, or a new adapter for a foreign one; null
// for a null or dead handle. GUI thread of the window.
IWidget* WidgetForHandle(HWND window);

// Releases every listed adapter (each foreign window gets its previous
// procedure back and keeps working) and answers true; answers false and
// releases nothing while an adapter of another thread is listed. Call it on
// the host's thread at unload. Adapters may be made again afterwards.
bool ReleaseLiveAdapters();
// The number of listed adapters.
size_t CountLiveAdapters();

}  // namespace Vexa::GUI
