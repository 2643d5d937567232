#pragma once

#include "Containers/INamedAttributes.h"
#include "Core/IMessageLog.h"

namespace Vexa::SkinEngine {

class CSkinModelFactory;
class CSkinParser;

// The parts of the SKIN section driver that need no window: the element
// table in registration order with each element's close kind, the pre-parse
// identifier collectors, the MODEL grouping of a skin file and the readers of
// the SKIN root's keyword attributes. The Windows builder
// (UI/CSkinUIElementsHandler.h) registers its open handlers in this order.

// How an element's close pops the builder's stacks.
enum class ESkinCloseKind {
  kNone,        // no close handler
  kReturnTrue,  // PARAM_TOOLTIP, TOOLTIP
  kWidget,      // end of widget
  kLayout,      // end of layout element
  kTable,
  kTableRow,
  kViewer3D,
  kObject3D,
  kCollection,  // the SKIN collection close
  kForeach
};

struct SSkinElementEntry {
  const char* name;
  ESkinCloseKind close;
};

// The SKIN elements in registration order (LOAD_FONT ... FOREACH).
const SSkinElementEntry* GetSkinElementTable(int& count);

// Registers the pre-parse collectors of the SKIN widgets in their order
// (TEXT ... VIEW_3D): each records in the model builder's exposure the
// identifiers the element names ("param_id", "string_id", axis, zoom-pad,
// info, curve, surface and action ids; VIEW_3D's six ".transform." names of
// its "id" when "persistent_viewpoint" is "true"). Also a silent MODEL
// grouping (see below). The collectors live as long as the parser keeps them.
void RegisterSkinPreParseCollectors(CSkinParser& parser, CSkinModelFactory& modelBuilder);

// Inside a SKIN file a MODEL element only groups: its open logs the warning
// "MODEL: element inside SKIN is ignored, its content belongs to the skin's
// model" and neither open nor close runs the MODEL driver, whose passes run
// once, at the SKIN close. Replaces the MODEL builder's own MODEL handlers.
void RegisterModelGroupingElement(CSkinParser& parser, Core::IMessageLog* log);

// "window.opacity": null or "" give false (no change). With '%' a
// percentage (100 when no number is read) times 0.01, else a plain value
// (1.0 when no number is read); clamped to 0..1.
bool ReadSkinOpacity(const char* text, float& opacity);
// "refresh_priority": "normal" 1, "high" 2, anything else 0.
int ReadRefreshPriority(const char* text);

// The SKIN root's size rule: width and height as read (-1 unset); the
// current size stands in for an unset one when the other is set; with both
// unset the natural size (0 by 0 when none). A fit flag is set when its
// dimension is unset and there is no natural size.
struct SSkinRootSize {
  int width;
  int height;
  bool hFit;
  bool vFit;
};
SSkinRootSize ComputeSkinRootSize(int width, int height, int currentWidth, int currentHeight,
                                  bool hasNaturalSize, int naturalWidth, int naturalHeight);

}  // namespace Vexa::SkinEngine
