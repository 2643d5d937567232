#pragma once

namespace Vexa {
namespace Core {
namespace Align {

// Horizontal text alignment; the values are stored in skins.
enum EHAlign { eLeft = 0, eHCenter = 1, eRight = 2 };
// Vertical text alignment; the values are stored in skins.
enum EVAlign { eTop = 0, eVCenter = 1, eBottom = 2 };

}  // namespace Align
}  // namespace Core
}  // namespace Vexa
