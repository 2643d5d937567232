#pragma once

#include "DataModel/Controls/CParamControl.h"
#include "DataModel/Controls/ICurveViewer.h"
#include "DataModel/Controls/IParamViewer.h"
#include "DataModel/Controls/IParamViewerConfig.h"
#include "DataModel/Wrappers/TCaptureValueWrapper.h"

namespace Vexa::DataModel {

// The wrappers through which a skin reads and drives a widget's value
// mapping: a viewer configuration's positions count, zoom and offset, a
// curve view's orientation, an editing control's value and a meter's value.
// The SKIN builders name them ("<id>." + prefix + base name), register them
// with the skin model (which disconnects and deletes them before the widget
// goes) and create them only for names the skin uses. Null target: null.
//
// Ranges are the skin language's, not the targets' own: "positions_count"
// is an integer 0..1 whatever count the configuration holds, and a control's
// ".value" is type 1 (integer) over 0..1, so a widget bound to it sees two
// positions, while a meter's ".value" is a float 0..1. The value itself
// passes unchanged either way; the type changes how it is shown.

// "positions_count": integer 0..1, default the configuration's count; no
// event source, so a change by other code is not seen.
ICaptureParamWrapper* CreatePositionsCountWrapper(Controls::IParamViewerConfig* config, const char* name);
// "zoom": float 1..maxZoom ("max_zoom", 10 when absent), following the
// configuration's zoom-changed event.
ICaptureParamWrapper* CreateZoomWrapper(Controls::IParamViewerConfig* config, const char* name,
                                        float maxZoom);
// "offset": float 0..1, following the offset-changed event.
ICaptureParamWrapper* CreateOffsetWrapper(Controls::IParamViewerConfig* config, const char* name);
// "orientation" of a curve view: boolean 0..1, "horizontal;vertical",
// default 1 when vertical; no event source.
ICaptureParamWrapper* CreateOrientationWrapper(Controls::ICurveViewer* view, const char* name);
// A control's "value": integer 0..1, default the normalized value; writes go
// through SetNormalizedValue, captures through the control's parameter
// capture, and the value-changed and the two capture events follow it.
ICaptureParamWrapper* CreateControlValueWrapper(Controls::CParamControl* control, const char* name);
// A meter's "value", read-only: float 0..1, default the normalized value,
// following the value-changed and capture events.
IConstCaptureParamWrapper* CreateMeterValueWrapper(Controls::IParamViewer* viewer, const char* name);

}  // namespace Vexa::DataModel
