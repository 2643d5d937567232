/*
 * Compares, hashes and copies font descriptions. Constructors and SetDefaults go through Assign,
 * which compares first and notifies once after the last field is stored, so listeners don't see a
 * half-copied description.
 */
#include "Graphics/CFontDescription.h"

#include <cstring>

namespace Vexa::Graphics {

// The face name is compared case-sensitively, and the angle exactly, without a tolerance.
bool AreFontDescriptionsEqual(const IFontDescription& a, const IFontDescription& b) {
  return std::strcmp(a.GetFaceName(), b.GetFaceName()) == 0 && a.GetWidth() == b.GetWidth() &&
         a.GetHeight() == b.GetHeight() && a.GetQuality() == b.GetQuality() &&
         a.GetWeight() == b.GetWeight() && a.GetItalic() == b.GetItalic() &&
         a.GetUnderline() == b.GetUnderline() && a.GetStrikeOut() == b.GetStrikeOut() &&
         a.GetAngle() == b.GetAngle();
}

// Multiplies by 5 and adds each character: "ab" gives 5 * 97 + 98 = 583. Bytes above 127 count as
// negative, and the unsigned sum wraps. Null hashes like an empty name, to 0.
unsigned int HashFontFaceName(const char* faceName) {
  unsigned int h = 0;
  for (const char* c = faceName ? faceName : ""; *c; ++c)
    h = 5 * h + static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(*c)));
  return h;
}

CFontDescription::CFontDescription()
    : m_width(0),
      m_height(0),
      m_quality(1),
      m_weight(400),
      m_italic(false),
      m_underline(false),
      m_strikeOut(false),
      m_angle(0.0f) {}

CFontDescription::CFontDescription(const IFontDescription& source) : CFontDescription() { Assign(source); }

// Copies the attributes only; the new object starts with its own change event, so the source's
// listeners are not carried over.
CFontDescription::CFontDescription(const CFontDescription& source) : CFontDescription() {
  Assign(static_cast<const IFontDescription&>(source));
}

void CFontDescription::Assign(const CFontDescription* source) {
  Assign(static_cast<const IFontDescription&>(*source));
}

void CFontDescription::Assign(const IFontDescription& source) {
  if (&source == this || AreFontDescriptionsEqual(*this, source)) return;
  m_angle = source.GetAngle();
  m_faceName.Assign(source.GetFaceName());
  m_height = source.GetHeight();
  m_italic = source.GetItalic();
  m_quality = source.GetQuality();
  m_strikeOut = source.GetStrikeOut();
  m_underline = source.GetUnderline();
  m_weight = source.GetWeight();
  m_width = source.GetWidth();
  m_changeEvent.Notify();
}

void CFontDescription::SetDefaults() {
  const CFontDescription defaults;
  Assign(&defaults);
}

void CFontDescription::SetFaceName(const char* name) {
  // Null and an empty name count as the same. Passing the object's own text also returns here,
  // before the string is reassigned.
  if (std::strcmp(m_faceName.GetText(), name ? name : "") == 0) return;
  m_faceName.Assign(name && *name ? name : nullptr);
  m_changeEvent.Notify();
}

}  // namespace Vexa::Graphics
