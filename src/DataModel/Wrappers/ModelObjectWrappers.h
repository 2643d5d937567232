#pragma once

#include "Containers/IConstCount.h"
#include "Core/IEnable.h"
#include "Core/IRefreshTime.h"
#include "DataModel/ICollection.h"
#include "DataModel/IReverse.h"
#include "DataModel/Objects/CCaptureParamConnection.h"
#include "DataModel/Objects/CCaptureParamLink.h"
#include "DataModel/Objects/CCaptureSurfaceFromCurveOverTime.h"
#include "DataModel/Objects/CCurveFromParamOverTime.h"
#include "DataModel/Objects/IParamInfo.h"
#include "DataModel/Wrappers/PluginObjectWrappers.h"
#include "DataModel/Wrappers/TCaptureValueWrapper.h"

namespace Vexa::DataModel {

// The wrappers of a parameter's information and of the skin model's own
// objects: a parameter's default and range, enabled and reverse flags, refresh
// periods, difference modes, paused over-time objects, collection counts and
// the model's alive state. The skin model and the MODEL builders name and
// register them; the helpers below give each the info a skin sees. Every one
// lives on its target (a parameter's information, a link, a collection): its
// owner disconnects or deletes it before the target goes.

// A parameter's default, minimum or maximum; read-only for parameters handed
// out read-only. Both follow the information's info-changed event.
using CConstParamInfoWrapper = TConstParamValueWrapper<const Objects::IConstParamInfo, float>;
using CParamInfoWrapper = TParamValueWrapper<Objects::IParamInfo, float>;
// The skin model's alive state.
using CConstEnableWrapper = TConstParamValueWrapper<Core::IConstEnable, bool>;
// CEnableWrapper (PluginObjectWrappers.h) serves the enabled flags.
using CReverseWrapper = TParamValueWrapper<IReverse, bool>;
// Refresh periods fire no event: the wrapper notifies its own writes only.
using CRefreshTimeWrapper = TParamValueWrapper<Core::IRefreshTime, int>;
// Collection counts, following the collection's items-changed event.
using CConstCountWrapper = TConstParamValueWrapper<Containers::IConstCount, int>;
using CCountWrapper = TParamValueWrapper<Containers::ICount, int>;
// Difference modes and paused states; their targets fire nothing for them.
using CParamLinkModeWrapper = TParamValueWrapper<Objects::CCaptureParamLink, bool>;
using CParamConnectionModeWrapper = TParamValueWrapper<Objects::CCaptureParamConnection, bool>;
using CCurveOverTimePausedWrapper = TParamValueWrapper<Objects::CCurveFromParamOverTime, bool>;
using CSurfaceOverTimePausedWrapper = TParamValueWrapper<Objects::CCaptureSurfaceFromCurveOverTime, bool>;

// Creation functions of the instances whose members are always the same.
IConstCaptureParamWrapper* CreateConstCaptureValueWrapper(Core::IConstEnable* target,
                                                          const Objects::IConstParamInfo& info,
                                                          Core::IEventProvider* valueChangedSource);
ICaptureParamWrapper* CreateCaptureValueWrapper(IReverse* target, const Objects::IConstParamInfo& info,
                                                Core::IEventProvider* valueChangedSource);
ICaptureParamWrapper* CreateCaptureValueWrapper(Core::IRefreshTime* target,
                                                const Objects::IConstParamInfo& info);
IConstCaptureParamWrapper* CreateConstCaptureValueWrapper(Containers::IConstCount* target,
                                                          const Objects::IConstParamInfo& info,
                                                          Core::IEventProvider* valueChangedSource);

// Infos of the skin's control parameters. name is the whole registered name
// (id, ".", prefix, control name); the two-state controls are booleans 0..1
// whose texts are a CEnumToText from 0, and whose default is the target's
// state when the wrapper is made. Each helper answers null for a null target.

// "disabled;enabled", following the enable-changed event.
ICaptureParamWrapper* CreateEnabledWrapper(Core::IEnable* target, const char* name);
// "normal;reverse", following the reverse-changed event.
ICaptureParamWrapper* CreateReverseWrapper(IReverse* target, const char* name);
// Integer 0..1000000, unit "ms", default the period the object had before
// the element's attribute was applied; writing 12.8 sets 12.
ICaptureParamWrapper* CreateRefreshTimeWrapper(Core::IRefreshTime* target, const char* name,
                                               int previousPeriod);
// "normal;diff".
ICaptureParamWrapper* CreateModeWrapper(Objects::CCaptureParamLink* target, const char* name);
ICaptureParamWrapper* CreateModeWrapper(Objects::CCaptureParamConnection* target, const char* name);
// "running;paused".
ICaptureParamWrapper* CreatePausedWrapper(Objects::CCurveFromParamOverTime* target, const char* name);
ICaptureParamWrapper* CreatePausedWrapper(Objects::CCaptureSurfaceFromCurveOverTime* target,
                                          const char* name);
// A COLLECTION's count: integer minCount..maxCount, default the count as the
// builder will set it (raised to minCount, then lowered to maxCount).
ICaptureParamWrapper* CreateCountWrapper(ICollection* collection, const char* name, int count, int minCount,
                                         int maxCount);
// A FOREACH's count, read-only: integer 0..2^31, default the current count.
IConstCaptureParamWrapper* CreateConstCountWrapper(IConstCollection* collection, const char* name);
// "alive": the skin model's alive state, read-only, default 0, "asleep;alive".
IConstCaptureParamWrapper* CreateAliveWrapper(Core::IConstEnable* model);

// The skin window's own rows. "window.opacity": float 0..1, default the
// opacity the skin set, "%.2f", read and written through the window's
// GetOpacity/SetOpacity; it follows no event of the window, so every write
// through it notifies (an unchanged opacity too) and other writers are not
// seen. "window.loaded": read-only boolean, default 0, "Not loaded;Loaded",
// read through IsLoaded and following the loaded event given. The window
// must outlive the wrappers (the skin disconnects them first). Null for a
// null window.
Objects::CParamInfo MakeWindowOpacityInfo(float defaultOpacity);
Objects::CParamInfo MakeWindowLoadedInfo();
template <class TWindow>
ICaptureParamWrapper* CreateWindowOpacityWrapper(TWindow* window, float defaultOpacity) {
  if (!window) return nullptr;
  return CreateCaptureValueWrapper(window, MakeWindowOpacityInfo(defaultOpacity), &TWindow::GetOpacity,
                                   &TWindow::SetOpacity, nullptr, nullptr);
}
template <class TWindow>
IConstCaptureParamWrapper* CreateWindowLoadedWrapper(TWindow* window, Core::IEventProvider* loadedChanged) {
  if (!window) return nullptr;
  return CreateConstCaptureValueWrapper(window, MakeWindowLoadedInfo(), &TWindow::IsLoaded, loadedChanged);
}

enum EParamLimit { kParamLimitDefault, kParamLimitMin, kParamLimitMax };

// A parameter's default, minimum or maximum as a parameter (id + ".default",
// ".min", ".max"). The info is a copy of the source's named after it with
// " Default", " Min" or " Max". Writable: range -3.4028235e38..3.4028235e38 so
// that any limit can be written, the ".min" and ".max" defaults at the source
// limit; writing calls SetDefaultValue, SetMin or SetMax of the source.
// Read-only: ".default" keeps the copied range, ".min" has maximum and
// default at the minimum, ".max" minimum and default at the maximum. Null for
// a null source.
ICaptureParamWrapper* CreateParamLimitWrapper(Objects::IParamInfo* source, EParamLimit limit);
IConstCaptureParamWrapper* CreateConstParamLimitWrapper(const Objects::IConstParamInfo* source,
                                                        EParamLimit limit);

}  // namespace Vexa::DataModel
