#pragma once

#include "Core/CCharString.h"
#include "Core/CEventProvider.h"
#include "Graphics/IFontDescription.h"

namespace Vexa::Graphics {

// A font description held by value: empty face name, width 0, height 0,
// quality 1 (anti-aliased), weight 400, no italic, underline or strike-out,
// angle 0. Fonts derive from it and listen to GetChangeEvent, which fires once
// per effective change (a setter or an Assign that changes something).
class CFontDescription : public virtual IFontDescription {
 public:
  CFontDescription();
  explicit CFontDescription(const IFontDescription& source);
  CFontDescription(const CFontDescription& source);
  CFontDescription& operator=(const CFontDescription&) = delete;
  ~CFontDescription() override = default;

  // Copies all nine attributes and fires once, or does nothing when equal.
  virtual void Assign(const CFontDescription* source);
  virtual void Assign(const IFontDescription& source);
  // Assigns a default-constructed description.
  void SetDefaults();

  Core::CEventProvider& GetChangeEvent() { return m_changeEvent; }

  void SetFaceName(const char* name) override;
  const char* GetFaceName() const override { return m_faceName.GetText(); }
  void SetWidth(int width) override { Set(m_width, width); }
  int GetWidth() const override { return m_width; }
  void SetHeight(int height) override { Set(m_height, height); }
  int GetHeight() const override { return m_height; }
  void SetQuality(int quality) override { Set(m_quality, quality); }
  int GetQuality() const override { return m_quality; }
  void SetWeight(int weight) override { Set(m_weight, weight); }
  int GetWeight() const override { return m_weight; }
  void SetItalic(bool italic) override { Set(m_italic, italic); }
  bool GetItalic() const override { return m_italic; }
  void SetUnderline(bool underline) override { Set(m_underline, underline); }
  bool GetUnderline() const override { return m_underline; }
  void SetStrikeOut(bool strikeOut) override { Set(m_strikeOut, strikeOut); }
  bool GetStrikeOut() const override { return m_strikeOut; }
  void SetAngle(float degrees) override { Set(m_angle, degrees); }
  float GetAngle() const override { return m_angle; }

 private:
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    m_changeEvent.Notify();
  }

  Core::CCharString m_faceName;
  int m_width;
  int m_height;
  int m_quality;
  int m_weight;
  bool m_italic;
  bool m_underline;
  bool m_strikeOut;
  float m_angle;
  Core::CEventProvider m_changeEvent;
};

}  // namespace Vexa::Graphics
