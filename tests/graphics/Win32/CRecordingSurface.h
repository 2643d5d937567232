/*
 * Sits between drawing code and a real surface and keeps a text trace of what was asked for.
 * Drawing, state and text-measuring calls append a line through Log and then go to the wrapped
 * surface with the same arguments; the const queries and GetBitmap go straight through without a
 * line. Return values come from the wrapped surface, so callers behave as they would without the
 * recorder. The static helpers fix how values are spelled, and changing one changes the lines that
 * tests compare.
 */
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "Graphics/Win32/IDrawSurface.h"

namespace VexaTest {

// A draw surface that writes one line per call (name and the arguments that
// matter) and forwards every call to a real surface, so a test checks both
// the call sequence and the pixels.
class CRecordingSurface : public Vexa::Graphics::IDrawSurface {
 public:
  using C2DPoint = Vexa::Core::C2DPoint;
  using C2DFloatPoint = Vexa::Core::C2DFloatPoint;
  using C2DRectangle = Vexa::Core::C2DRectangle;
  using C2DSize = Vexa::Core::C2DSize;
  using CRGBColor = Vexa::Graphics::CRGBColor;
  using CTextFormat = Vexa::Graphics::CTextFormat;

  // Keeps a reference and owns nothing: the inner surface must outlive the recorder.
  explicit CRecordingSurface(Vexa::Graphics::IDrawSurface& inner) : m_inner(inner) {}

  // Lines in call order. The recorder does not empty the list, so a test that looks at one phase
  // must clear it or remember its length.
  std::vector<std::string> calls;

  // Anything drawn directly on this handle reaches the pixels but leaves no line.
  HDC GetNativeHandle() const override { return m_inner.GetNativeHandle(); }
  void SetColor(const CRGBColor& c) override {
    // The line is added before forwarding. If the inner surface implements a call through others,
    // it uses its own methods, so one call here still gives one line.
    Log("SetColor " + Color(c));
    m_inner.SetColor(c);
  }
  void SetPenStyle(int style) override {
    Log("SetPenStyle " + std::to_string(style));
    m_inner.SetPenStyle(style);
  }
  void DrawAntiAliasedLine(const C2DFloatPoint& a, const C2DFloatPoint& b) override {
    // The end points are left out, so a test must check them by the pixels; the same holds for the
    // other line and point calls.
    Log("DrawAntiAliasedLine");
    m_inner.DrawAntiAliasedLine(a, b);
  }
  void DrawLine(const C2DPoint& a, const C2DPoint& b) override {
    Log("DrawLine");
    m_inner.DrawLine(a, b);
  }
  void DrawAntiAliasedPolyline(const C2DFloatPoint* p, int n) override {
    Log("DrawAntiAliasedPolyline");
    m_inner.DrawAntiAliasedPolyline(p, n);
  }
  void DrawPolyline(const C2DPoint* p, int n) override {
    Log("DrawPolyline");
    m_inner.DrawPolyline(p, n);
  }
  void DrawAntiAliasedPoint(const C2DFloatPoint& p) override {
    Log("DrawAntiAliasedPoint");
    m_inner.DrawAntiAliasedPoint(p);
  }
  void DrawPoint(const C2DPoint& p) override {
    Log("DrawPoint");
    m_inner.DrawPoint(p);
  }
  void DrawAntiAliasedPoints(const C2DFloatPoint* p, int n) override {
    Log("DrawAntiAliasedPoints");
    m_inner.DrawAntiAliasedPoints(p, n);
  }
  void DrawPoints(const C2DPoint* p, int n) override {
    Log("DrawPoints");
    m_inner.DrawPoints(p, n);
  }
  void DrawRectangle(const C2DRectangle& r) override {
    // Gives, for example, DrawRectangle {1,2,30,40}.
    Log("DrawRectangle " + Rect(r));
    m_inner.DrawRectangle(r);
  }
  void SetBackgroundColor(const CRGBColor& c) override {
    Log("SetBackgroundColor " + Color(c));
    m_inner.SetBackgroundColor(c);
  }
  void FillRectangle(const C2DRectangle& r) override {
    Log("FillRectangle " + Rect(r));
    m_inner.FillRectangle(r);
  }
  void DrawImage(const Vexa::Graphics::IImage& i, const C2DPoint& s, const C2DPoint& d,
                 const C2DSize& z) override {
    // Source point, destination point, then size, as in DrawImage (0,0) (5,6) 16x16. The line does
    // not tell which image was drawn.
    Log("DrawImage " + Point(s) + " " + Point(d) + " " + Size(z));
    m_inner.DrawImage(i, s, d, z);
  }
  void BlendImage(const Vexa::Graphics::IImage& i, const C2DPoint& s, const C2DPoint& d, const C2DSize& z,
                  uint8_t o) override {
    // to_string promotes the uint8_t to int, so 128 is logged as the digits 128 and not as a
    // character.
    Log("BlendImage " + Point(s) + " " + Point(d) + " " + Size(z) + " " + std::to_string(o));
    m_inner.BlendImage(i, s, d, z, o);
  }
  void StretchImage(const Vexa::Graphics::IImage& i, const C2DRectangle& s, const C2DRectangle& d) override {
    // The source rectangle comes first, the destination second.
    Log("StretchImage " + Rect(s) + " " + Rect(d));
    m_inner.StretchImage(i, s, d);
  }
  void DrawBitmap(const Vexa::Graphics::IBitmap& b, const C2DPoint& s, const C2DPoint& d,
                  const C2DSize& z) override {
    Log("DrawBitmap " + Point(s) + " " + Point(d) + " " + Size(z));
    m_inner.DrawBitmap(b, s, d, z);
  }
  void BlendBitmap(const Vexa::Graphics::IBitmap& b, const C2DPoint& s, const C2DPoint& d, const C2DSize& z,
                   uint8_t o) override {
    Log("BlendBitmap " + Point(s) + " " + Point(d) + " " + Size(z) + " " + std::to_string(o));
    m_inner.BlendBitmap(b, s, d, z, o);
  }
  void StretchBitmap(const Vexa::Graphics::IBitmap& b, const C2DRectangle& s,
                     const C2DRectangle& d) override {
    Log("StretchBitmap " + Rect(s) + " " + Rect(d));
    m_inner.StretchBitmap(b, s, d);
  }
  void DrawWholeImage(const Vexa::Graphics::IImage& i, const C2DPoint& d) override {
    // No source area is logged because the call takes none; this name also tells a whole-image
    // call from DrawImage.
    Log("DrawWholeImage " + Point(d));
    m_inner.DrawWholeImage(i, d);
  }
  void BlendWholeImage(const Vexa::Graphics::IImage& i, const C2DPoint& d, uint8_t o) override {
    // The byte o is forwarded but is not part of the line, unlike in BlendImage.
    Log("BlendWholeImage " + Point(d));
    m_inner.BlendWholeImage(i, d, o);
  }
  void StretchWholeImage(const Vexa::Graphics::IImage& i, const C2DRectangle& d) override {
    Log("StretchWholeImage " + Rect(d));
    m_inner.StretchWholeImage(i, d);
  }
  void CopySurface(const IDrawSurface& f, const C2DPoint& s, const C2DPoint& d, const C2DSize& z) override {
    Log("CopySurface");
    // The source f is passed on as given, not unwrapped. If it is a recorder too, the inner
    // surface receives that recorder and works through its interface.
    m_inner.CopySurface(f, s, d, z);
  }
  void DrawText(const char* t, const C2DPoint& p) override {
    Log(std::string("DrawText ") + (t ? t : "(null)"));
    m_inner.DrawText(t, p);
  }
  void DrawTextInRectangle(const char* t, const C2DRectangle& r, const CTextFormat& f) override {
    // Ends with flags, vertical and horizontal alignment, as in DrawTextInRectangle hi {0,0,50,20}
    // 1/2/0.
    Log(std::string("DrawTextInRectangle ") + (t ? t : "(null)") + " " + Rect(r) + " " +
        std::to_string(f.flags) + "/" + std::to_string(f.verticalAlign) + "/" +
        std::to_string(f.horizontalAlign));
    m_inner.DrawTextInRectangle(t, r, f);
  }
  void SetFont(const Vexa::Graphics::IFont& font) override {
    Log("SetFont");
    m_inner.SetFont(font);
  }
  void SetTransparentText(bool t) override {
    Log(std::string("SetTransparentText ") + (t ? "true" : "false"));
    m_inner.SetTransparentText(t);
  }
  C2DSize GetTextSize(const char* t) override {
    // Measuring draws nothing but is logged, so an expected sequence must include it.
    Log("GetTextSize");
    return m_inner.GetTextSize(t);
  }
  C2DSize GetTextRectangle(const char* t, const CTextFormat& f, int w) override {
    Log("GetTextRectangle");
    return m_inner.GetTextRectangle(t, f, w);
  }
  void OffsetOrigin(const C2DPoint& d) override {
    // Logs the shift that was passed in, not the resulting origin, which GetOrigin reports.
    Log("OffsetOrigin " + Point(d));
    m_inner.OffsetOrigin(d);
  }
  // Const methods cannot add a line, because calls is not mutable.
  C2DPoint GetOrigin() const override { return m_inner.GetOrigin(); }
  C2DRectangle GetClipRectangle() const override { return m_inner.GetClipRectangle(); }
  void IntersectClip(const C2DRectangle& r) override {
    // This is the rectangle as requested; the clip that results is available from
    // GetClipRectangle.
    Log("IntersectClip " + Rect(r));
    m_inner.IntersectClip(r);
  }
  void SaveState() override {
    // The recorder has no drawing state of its own, so saving and nesting are left to the inner
    // surface. The lines let a test check that saves and restores pair up.
    Log("SaveState");
    m_inner.SaveState();
  }
  void RestoreState() override {
    Log("RestoreState");
    m_inner.RestoreState();
  }
  const Vexa::Graphics::IBitmap* GetBitmapConst() const override { return m_inner.GetBitmapConst(); }
  // Changes made through this bitmap bypass the recorder, and even fetching it leaves no trace.
  Vexa::Graphics::IBitmap* GetBitmap() override { return m_inner.GetBitmap(); }

 private:
  void Log(const std::string& line) { calls.push_back(line); }
  static std::string Color(const CRGBColor& c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
  }
  // The last two numbers are width and height, not the right and bottom edges. Braces mark a
  // rectangle, parentheses a point, and an x between numbers a size, so the values in a line stay
  // distinguishable.
  static std::string Rect(const C2DRectangle& r) {
    return "{" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
           std::to_string(r.height) + "}";
  }
  static std::string Point(const C2DPoint& p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  }
  static std::string Size(const C2DSize& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
  }

  // As a reference it cannot be redirected later, and a copy of the recorder would draw on the
  // same surface while keeping its own list.
  Vexa::Graphics::IDrawSurface& m_inner;
};

}  // namespace VexaTest
