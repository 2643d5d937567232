#pragma once

namespace Vexa::Core::Align {

// Horizontal text alignment; the values are stored in skins. A fixed
// underlying type, since a skin's parameter may write any integer.
enum EHAlign : int { eLeft = 0, eHCenter = 1, eRight = 2 };
// Vertical text alignment; the values are stored in skins.
enum EVAlign : int { eTop = 0, eVCenter = 1, eBottom = 2 };

}  // namespace Vexa::Core::Align
