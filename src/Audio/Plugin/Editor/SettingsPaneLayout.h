#pragma once

#include "Core/IEnable.h"
#include "DataModel/IBool.h"
#include "DataModel/Wrappers/TCaptureValueWrapper.h"
#include "GUI/CLightWidgetAdapter.h"
#include "GUI/ILightWidget.h"
#include "GUI/IWidget.h"
#include "GUI/Widgets/CScrollablePane.h"
#include "Graphics/Win32/CFont.h"
#include "Layout/CGroupLayoutCell.h"
#include "Layout/CLayoutOptions.h"
#include "Layout/IGroupLayoutCell.h"

namespace Vexa::Audio::Plugin {

// Windows only. What the settings panes share: their content root, the
// wrappers they bind check boxes and grey-out links to, and the cells that
// place their widgets. GUI thread.

// The root light widget of a pane's content, painted in the system window
// colour; owned by the caller (in practice by the pane's light widget adapter).
GUI::ILightWidget* CreatePaneContentRoot();

// The first step of a pane's OnCreate: creates the content in the pane and
// shows it there. The content's root, or null (nothing shown) when it has
// none or could not be created.
GUI::ILightWidget* ShowPaneContent(GUI::Widgets::CScrollablePane& pane, GUI::CLightWidgetAdapter& content);
// The last one: lays the outer cell out from the origin and sizes the root
// and the content to it; the pane's scroll bars are the caller's.
void FitPaneContent(Layout::CGroupLayoutCell& outer, GUI::ILightWidget& root,
                    GUI::CLightWidgetAdapter& content);

// A read-write boolean parameter (0 to 1) over the flag; follows no event of
// it, so it notifies its own writes. Owned by the caller.
DataModel::ICaptureParamWrapper* CreateFlagWrapper(DataModel::IBool& flag);
// The same over an enabled state, following its enable-changed event.
DataModel::ICaptureParamWrapper* CreateEnableWrapper(Core::IEnable& target);

// Layout options: aligned left (vertically centred), right, top-left.
Layout::CLayoutOptions AlignedLeft();
Layout::CLayoutOptions AlignedRight();
Layout::CLayoutOptions AlignedTopLeft();

// Appends an owned cell placing the created native widget.
void AddWidgetCell(Layout::IGroupLayoutCell& group, GUI::IWidget& widget,
                   const Layout::ILayoutOptions& options);
// Makes the label a child of the root (not owned), then appends an owned
// cell placing it.
void AddLabelCell(Layout::IGroupLayoutCell& group, GUI::ILightWidget& root, GUI::ILightWidget& label,
                  const Layout::ILayoutOptions& options);

// The default GUI font with height 14, the given weight and slant.
Graphics::CFont MakePaneFont(int weight, bool italic);

}  // namespace Vexa::Audio::Plugin
