#pragma once

namespace Vexa::Graphics {

// The nine attributes of a font. Setters store and notify the description's
// change event only when the value differs. Quality: 1 anti-aliased,
// 2 ClearType, 3 not anti-aliased, anything else the system default. Height
// and width are GDI's (negative height = character height in pixels); angle in
// degrees (the escapement).
class IFontDescription {
 public:
  // Null counts as the empty name; compared byte for byte.
  virtual void SetFaceName(const char* name) = 0;
  // Never null.
  virtual const char* GetFaceName() const = 0;
  virtual void SetWidth(int width) = 0;
  virtual int GetWidth() const = 0;
  virtual void SetHeight(int height) = 0;
  virtual int GetHeight() const = 0;
  virtual void SetQuality(int quality) = 0;
  virtual int GetQuality() const = 0;
  virtual void SetWeight(int weight) = 0;
  virtual int GetWeight() const = 0;
  virtual void SetItalic(bool italic) = 0;
  virtual bool GetItalic() const = 0;
  virtual void SetUnderline(bool underline) = 0;
  virtual bool GetUnderline() const = 0;
  virtual void SetStrikeOut(bool strikeOut) = 0;
  virtual bool GetStrikeOut() const = 0;
  virtual void SetAngle(float degrees) = 0;
  virtual float GetAngle() const = 0;
  virtual ~IFontDescription() = default;
};

// All nine attributes equal (face names byte for byte, angles with ==).
bool AreFontDescriptionsEqual(const IFontDescription& a, const IFontDescription& b);
// h = 5 * h + c over the face name, each character as a signed byte.
unsigned int HashFontFaceName(const char* faceName);

}  // namespace Vexa::Graphics
