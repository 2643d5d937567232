#include "SkinEngine/UI/CGUISkinWindow.h"

#include <cmath>

#include "GUI/CResourcesManager.h"
#include "GUI/WindowProperties.h"
#include "GUI/WindowUtilities.h"
#include "Runtime/CDynamicObject.h"
#include "SkinEngine/DynamicObjectHelpers.h"
#include "SkinEngine/UI/SkinParseReportBox.h"

namespace Vexa::SkinEngine {

namespace {

// The layered opacity of the top-level window for a skin opacity x: x = 0
// still leaves it about 14 % opaque.
float TopLevelAlpha(float opacity) { return (opacity * 220.f + 35.5f) / 255.f; }

}  // namespace

CGUISkinWindow::CGUISkinWindow()
    : CWidgetEventsTarget(CCustomWidget::GetEventsTarget()),
      CMouseTarget(&CCustomWidget::GetMouseTarget()),
      m_persistentChangeCommand(this, &CGUISkinWindow::OnPersistentStateChanged),
      m_editedCommand(this, &CGUISkinWindow::OnEdited),
      m_gestureBeginCommand(this, &CGUISkinWindow::OnGestureBegun),
      m_gestureEndCommand(this, &CGUISkinWindow::OnGestureEnded),
      m_notifyCommand(this, &CGUISkinWindow::NotifyPersistentStateChanged),
      m_threadedTimer(&CCustomWidget::GetThreadInvoker()),
      m_timerSerializer(&CCustomWidget::GetTimerProvider()),
      m_invokerSerializer(&CCustomWidget::GetThreadInvoker(), &m_timerSerializer),
      m_skinData(&m_timerSerializer, &m_invokerSerializer, &m_log),
      m_parser(&m_log),
      m_builder(*this, *this, m_opacityChanged, &m_log, &m_parser, &GUI::CResourcesManager::GetInstance()),
      m_pPostGuard(new DataModel::CPostedCommandGuard) {
  m_invokerSerializer.SetRefreshTime(50);
  m_skinData.GetCaptureStartedEvent().AddListener(&m_gestureBeginCommand);
  m_skinData.GetCaptureEndedEvent().AddListener(&m_gestureEndCommand);
}

CGUISkinWindow::~CGUISkinWindow() {
  m_skinData.GetCaptureStartedEvent().RemoveListener(&m_gestureBeginCommand);
  m_skinData.GetCaptureEndedEvent().RemoveListener(&m_gestureEndCommand);
  ClearSkin();
  // A notification still queued for this window must not run on it.
  {
    std::lock_guard<std::mutex> guard(m_postGuardLock);
    m_pPostGuard->Revoke();
  }
  m_pDrawer.reset();
  GUI::CResourcesManager::GetInstance().Clear(false);
}

HWND CGUISkinWindow::GetTopLevel() const { return GetHandle() ? GetTopLevelWindowHandle() : nullptr; }

void CGUISkinWindow::SetRefreshPriority(int priority) {
  if (priority == m_skinData.GetRefreshPriority()) return;
  m_skinData.SetRefreshPriority(priority);
  const bool threaded = priority == 1 || priority == 2;
  m_timerSerializer.Enable(false);
  if (threaded)
    m_timerSerializer.SetTimerProvider(&m_threadedTimer);
  else
    m_timerSerializer.SetTimerProvider(&CCustomWidget::GetTimerProvider());
  m_baseThreaded = threaded;
  m_timerSerializer.Enable(true);
}

void CGUISkinWindow::SetBackgroundDrawer(Graphics::I2DGraphics* drawer) {
  m_pDrawer.reset(drawer);
  if (!drawer) return;
  Core::C2DSize size;
  GetSize(size);
  drawer->SetSize(size);
}

void CGUISkinWindow::SetOpacity(float opacity) {
  // A linked parameter may carry a NaN or an infinity: nothing is stored,
  // applied or notified for one.
  if (!std::isfinite(opacity)) return;
  const bool changed = !(opacity == m_opacity);
  m_opacity = opacity;
  HWND top = GetTopLevel();
  if (!top) return;
  GUI::SetWindowOpacity(top, TopLevelAlpha(opacity));
  if (changed) m_opacityChanged.Notify();
}

float CGUISkinWindow::GetOpacity() const {
  HWND top = GetTopLevel();
  if (top && GUI::IsWindowOpaque(top)) return 1.f;
  return m_opacity;
}

ISkinModelExposure* CGUISkinWindow::PreParseSkin(const char* path) {
  const bool ok = m_builder.PreParseSkin(path);
  const int errors = m_log.GetMessageCount(0);
  if (m_showReport) ShowSkinParseReport(this, m_log, m_showWarnings, m_showInfo);
  m_log.Clear();
  if (!ok || errors > 0) return nullptr;
  return m_skinData.GetModel()->GetExposure();
}

void CGUISkinWindow::Subscribe(bool subscribe) {
  ISkinModel& model = *m_skinData.GetModel();
  if (subscribe) {
    model.GetPersistentStateChangedEvent()->AddListener(&m_persistentChangeCommand);
    model.GetPersistentValueEditedEvent()->AddListener(&m_editedCommand);
  } else {
    model.GetPersistentStateChangedEvent()->RemoveListener(&m_persistentChangeCommand);
    model.GetPersistentValueEditedEvent()->RemoveListener(&m_editedCommand);
  }
}

bool CGUISkinWindow::LoadSkin(const GUI::IWindowCreateEvent& event) {
  // 1. The top-level window's style before the skin touches it.
  HWND top = GetTopLevel();
  m_topLevelWasLayered = top && !GUI::IsWindowOpaque(top);
  m_opacity = 1.f;
  // 2, 3.
  bool ok = CWidgetEventsTarget::OnCreate(event);
  SetAutoFocus(false);
  if (ok) {
    // 4. "model_thread": the period of the posted-command batches.
    auto* thread = new Runtime::CDynamicObject;
    AddRefreshTimeInterface(*thread, &m_invokerSerializer);
    m_skinData.GetModel()->GetObjects()->Add("model_thread", thread, 1);
    // 5. Any logged error fails the load, even when the parser succeeded.
    ok = m_builder.ParseSkin(m_skinFilePath.GetText());
    ok = ok && m_log.GetMessageCount(0) == 0;
    // 6.
    if (m_showReport) ShowSkinParseReport(this, m_log, m_showWarnings, m_showInfo);
    // 7.
    Core::C2DSize size;
    GetSize(size);
    if (size.width == 0 || size.height == 0) SetSize(Core::C2DSize(20, 20));
    // 8.
    if (ok) {
      GUI::CResourcesManager::GetInstance().Clear(false);
      m_skinData.GetSkinModel().ApplyState(m_savedState);
      Subscribe(true);
    }
    // 9.
    m_log.Clear();
    // 10.
    if (ok) {
      m_invokerSerializer.Register();
      if (m_skinData.GetRefreshPriority() != 0) m_threadedTimer.Enable(true);
      m_loaded = true;
      m_loadedChanged.Notify();
    }
  }
  // The toolkit destroys a window whose creation failed without routing its
  // WM_DESTROY to the widget, so the failed skin is cleared here; the
  // following load would otherwise find its objects (and "model_thread").
  if (!ok) {
    KeepState();
    RestoreTopLevelStyle();
    ClearSkin();
  }
  // 11. Ready for the next use.
  m_parser.ClearElementHandlers();
  m_parser.RegisterPreprocessorElements();
  m_parser.ClearFileExistsCache();
  m_builder.GetHandler().Reset();
  return ok;
}

void CGUISkinWindow::UnloadSkin(const GUI::IEvent& event) {
  // 1.
  KeepState();
  // 2.
  RestoreTopLevelStyle();
  // 3, 4.
  CWidgetEventsTarget::OnDestroy(event);
  ClearSkin();
}

void CGUISkinWindow::KeepState() {
  // Only a skin that was up gives the kept state: a failed load keeps the
  // values of the last successful one for the next skin.
  if (GetHandle() && m_loaded) m_skinData.GetSkinModel().CaptureState(m_savedState);
}

void CGUISkinWindow::RestoreTopLevelStyle() {
  // The layered bit exactly as before the load, whatever the skin set.
  HWND top = GetTopLevel();
  if (!top) return;
  const LONG_PTR style = GetWindowLongPtrA(top, GWL_EXSTYLE);
  const LONG_PTR restored =
      m_topLevelWasLayered ? (style | LONG_PTR(WS_EX_LAYERED)) : (style & ~LONG_PTR(WS_EX_LAYERED));
  if (restored != style) SetWindowLongPtrA(top, GWL_EXSTYLE, restored);
}

void CGUISkinWindow::ClearSkin() {
  m_threadedTimer.Enable(false);
  m_invokerSerializer.Unregister();
  m_invokerSerializer.Clear();
  Subscribe(false);
  m_skinData.Clear();
  m_invokerSerializer.Clear();
  // Notifications queued for this skin die with it.
  {
    std::lock_guard<std::mutex> guard(m_postGuardLock);
    m_pPostGuard->Revoke();
    m_pPostGuard.reset(new DataModel::CPostedCommandGuard);
  }
  if (m_loaded) {
    m_loaded = false;
    m_loadedChanged.Notify();
  }
}

void CGUISkinWindow::OnPersistentStateChanged() {
  if (!IsCreated()) return;
  // Posting only queues a message: nothing waits under the lock.
  std::lock_guard<std::mutex> guard(m_postGuardLock);
  m_pPostGuard->Post(&CCustomWidget::GetThreadInvoker(), &m_notifyCommand);
}

void CGUISkinWindow::OnGestureEnded() {
  if (!m_editedDuringGesture) return;
  m_editedDuringGesture = false;
  if (m_pGestureListener) m_pGestureListener->SaveState();
}

void CGUISkinWindow::OnOtherEvent(const GUI::IEvent& event) {
  CWidgetEventsTarget::OnOtherEvent(event);
  SetOpacity(m_opacity);
}

void CGUISkinWindow::OnRightClick(const GUI::IMouseEvent& event) {
  CMouseTarget::OnRightClick(event);
  if (m_pContextCommand) m_pContextCommand->Execute();
}

void CGUISkinWindow::OnLeftClick(const GUI::IMouseEvent& event) {
  CMouseTarget::OnLeftClick(event);
  if (m_pContextCommand && event.IsModifierDown(GUI::kModifierControl)) m_pContextCommand->Execute();
}

bool CGUISkinWindow::Serialize(Serialization::IWriteDataStream& stream) const {
  if (GetHandle() && m_loaded)
    const_cast<CGUISkinData&>(m_skinData).GetSkinModel().CaptureState(m_savedState);
  stream.WriteInt("version", 2);
  stream.WriteObject("state", m_savedState);
  return true;
}

bool CGUISkinWindow::DeSerialize(const Serialization::IReadDataStream& stream) {
  int version = 0;
  const bool result = stream.ReadInt("version", version);
  if (!result) version = 0;
  if (version >= 2) {
    if (!stream.ReadObject("state", m_savedState)) m_savedState.Clear();
  } else {
    // The older layout: the state's keys sat in this object.
    if (!m_savedState.DeSerialize(stream)) m_savedState.Clear();
  }
  // Restoring is no edit; listeners still hear of the values (posted).
  ISkinModel& model = *m_skinData.GetModel();
  model.GetPersistentValueEditedEvent()->RemoveListener(&m_editedCommand);
  m_skinData.GetSkinModel().ApplyState(m_savedState);
  if (m_loaded) model.GetPersistentValueEditedEvent()->AddListener(&m_editedCommand);
  return result;
}

}  // namespace Vexa::SkinEngine
