#pragma once

#include "Core/IEventProvider.h"
#include "Graphics/I2DGraphics.h"

namespace Vexa::SkinEngine {

class ISkinUI;

// What the SKIN root element calls on the window that hosts the skin: skin
// information, report switches, refresh priority, background, opacity and
// the loaded flag. Slots in order. GUI thread.
class ISkinWindow {
 public:
  // Texts are copied; null gives "".
  virtual void SetSkinAuthor(const char* text) = 0;
  virtual void SetSkinComment(const char* text) = 0;
  virtual void SetSkinName(const char* text) = 0;
  virtual void SetSkinLanguageVersion(const char* text) = 0;
  virtual void SetEngineVersion(const char* text) = 0;
  virtual void SetShowInfo(bool show) = 0;
  virtual void SetShowWarnings(bool show) = 0;
  virtual ISkinUI& GetSkinUI() = 0;
  // 1 ("normal") and 2 ("high") run the skin's base timer on a timer thread;
  // anything else on the window's own timers. The value outlives the skin.
  virtual void SetRefreshPriority(int priority) = 0;
  virtual bool IsLoaded() const = 0;
  virtual Core::IEventProvider& GetLoadedChangedEvent() = 0;
  // Owned from here on; the previous one is deleted.
  virtual void SetBackgroundDrawer(Graphics::I2DGraphics* drawer) = 0;
  // 0..1 (not clamped here); a NaN or infinite value is ignored.
  virtual void SetOpacity(float opacity) = 0;
  virtual float GetOpacity() const = 0;
  virtual ~ISkinWindow() = default;
};

}  // namespace Vexa::SkinEngine
