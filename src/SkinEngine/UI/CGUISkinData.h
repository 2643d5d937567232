#pragma once

#include "SkinEngine/TSkinData.h"
#include "SkinEngine/UI/ISkinUI.h"

namespace Vexa::SkinEngine {

// The toolkit's side of the skin data: widgets are deleted (a native one
// destroys its window) and light widgets unparented through the toolkit, and
// font files are released through the process's private font registry.
struct SGUISkinDataTraits {
  using CNativeWidget = GUI::IChildCreate;
  using CLightWidget = GUI::ILightWidget;
  static void DeleteNativeWidget(GUI::IChildCreate* widget);
  static void DeleteLightWidget(GUI::ILightWidget* widget);
  static void UnparentLightWidget(GUI::ILightWidget* widget);
  static void ReleaseFontFile(const char* path);
};

// Everything one built skin owns (TSkinData.h), held by the skin window and
// by every SKIN collection item. GUI thread only.
class CGUISkinData : public TSkinData<ISkinUI, SGUISkinDataTraits> {
 public:
  CGUISkinData(System::ITimerProvider* timerProvider, System::IThreadInvoker* invoker, Core::IMessageLog* log)
      : TSkinData(timerProvider, invoker, log) {}
};

}  // namespace Vexa::SkinEngine
