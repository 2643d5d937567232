/*
 * Applies the font attributes of a skin element to a font description that already holds the
 * inherited values. Each attribute is read by name and written through a setter, so whatever is
 * absent keeps its inherited value. The order matters for the sizes: "font_size" is applied first,
 * and "font_height" and "font_width" then work on its result. With "font_size" 20 and
 * "font_height" 50%, the height ends at 10.
 */
#include "SkinEngine/SkinFontAttributes.h"

#include <cstdint>
#include <cstring>

#include "SkinEngine/AttributeReaders.h"

namespace Vexa::SkinEngine {

namespace {

// A font height or width is a 16-bit quantity for GDI: results beyond it
// are clamped rather than wrapped.
const int64_t kFontExtent = 32767;

// The range is symmetric because GDI gives negative heights a meaning of their own, the character
// height instead of the cell height.
int ClampToInt(int64_t value) {
  if (value > kFontExtent) return static_cast<int>(kFontExtent);
  if (value < -kFontExtent) return static_cast<int>(-kFontExtent);
  return static_cast<int>(value);
}

bool HasPercent(const char* text) { return std::strchr(text, '%') != nullptr; }
// The sign counts wherever it stands in the text, not only in front.
bool IsRelative(const char* text) { return std::strchr(text, '+') || std::strchr(text, '-'); }

// "font_height" / "font_width": n, n% of the current value, and with a sign
// the current value added.
bool ReadDimension(const char* text, int current, int& result) {
  // With a current value of 20 and n = 50, a percent sign gives 50 * 20 / 100 = 10, and a sign as
  // well makes it 30. The division truncates toward zero, so 50% of 15 is 7.
  int n = 0;
  if (!text || ParseIntPrefix(text, n) == 0) return false;
  int64_t value = HasPercent(text) ? int64_t{n} * current / 100 : n;
  if (IsRelative(text)) value += current;
  result = ClampToInt(value);
  return true;
}

}  // namespace

void ApplySkinFontAttributes(Graphics::IFontDescription& font,
                             const Containers::IConstNamedAttributes& attributes) {
  if (const char* face = attributes.GetValue("font_face")) font.SetFaceName(face);

  if (const char* size = attributes.GetValue("font_size")) {
    int n = 0;
    if (ParseIntPrefix(size, n) > 0) {
      // Both current values are read before either setter runs, so the percentages refer to the
      // inherited font.
      const int currentHeight = font.GetHeight();
      const int currentWidth = font.GetWidth();
      int64_t height = n;
      // GDI takes width 0 as a request to choose the width that suits the height.
      int64_t width = 0;
      if (HasPercent(size)) {
        height = int64_t{n} * currentHeight / 100;
        width = int64_t{n} * currentWidth / 100;
      }
      if (IsRelative(size)) {
        height = int64_t{currentHeight} + n;
        if (height <= 0) height = 0;
        width = 0;
      }
      font.SetHeight(ClampToInt(height));
      font.SetWidth(ClampToInt(width));
    }
  }

  int value = 0;
  if (ReadDimension(attributes.GetValue("font_height"), font.GetHeight(), value)) font.SetHeight(value);
  if (ReadDimension(attributes.GetValue("font_width"), font.GetWidth(), value)) font.SetWidth(value);

  if (AttributeEquals(attributes, "font_weight", "bold"))
    font.SetWeight(700);
  else if (AttributeEquals(attributes, "font_weight", "normal"))
    font.SetWeight(400);

  if (AttributeEquals(attributes, "text_decoration", "underline"))
    font.SetUnderline(true);
  else if (AttributeEquals(attributes, "text_decoration", "none"))
    font.SetUnderline(false);

  if (AttributeEquals(attributes, "font_style", "italic"))
    font.SetItalic(true);
  else if (AttributeEquals(attributes, "font_style", "normal"))
    font.SetItalic(false);

  static const struct {
    const char* name;
    int code;
  } kQualities[] = {{"cleartype", 2}, {"anti_alias", 1}, {"no_anti_alias", 3}, {"default", 0}};
  for (const auto& quality : kQualities) {
    if (!AttributeEquals(attributes, "font_quality", quality.name)) continue;
    font.SetQuality(quality.code);
    break;
  }

  if (const char* escapement = attributes.GetValue("font_escapement"))
    font.SetAngle(ParseFloatOrDefault(escapement, 0.f));
}

}  // namespace Vexa::SkinEngine
