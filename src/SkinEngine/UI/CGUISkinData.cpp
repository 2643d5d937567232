/*
 * Carries out the skin data's teardown steps on widgets and font files; the two deletes need the
 * complete widget types, which the GUI headers included here supply.
 */
#include "SkinEngine/UI/CGUISkinData.h"

#include "GUI/IChildCreate.h"
#include "GUI/ILightWidget.h"
#include "SkinEngine/UI/SkinFontRegistry.h"

namespace Vexa::SkinEngine {

void SGUISkinDataTraits::DeleteNativeWidget(GUI::IChildCreate* widget) { delete widget; }

void SGUISkinDataTraits::DeleteLightWidget(GUI::ILightWidget* widget) { delete widget; }

void SGUISkinDataTraits::UnparentLightWidget(GUI::ILightWidget* widget) { widget->SetParent(nullptr, true); }

void SGUISkinDataTraits::ReleaseFontFile(const char* path) { GetPrivateFontRegistry().Release(path); }

}  // namespace Vexa::SkinEngine
