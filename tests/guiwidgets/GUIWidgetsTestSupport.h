#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "Core/C2DRectangle.h"
#include "DataModel/Objects/CCaptureCurve.h"
#include "DataModel/Objects/CCaptureSurface.h"
#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/IDrawSurface.h"
#include "Math/IBinaryFunction.h"
#include "Math/IFunction.h"

namespace GUIWidgetsTest {

// A surface z = f(x, y) that counts its evaluations (clones share the count).
class CCountingSurface : public virtual Vexa::Math::IBinaryFunction {
 public:
  explicit CCountingSurface(std::function<float(float, float)> f, std::shared_ptr<int> count = nullptr)
      : m_f(std::move(f)), m_count(count ? count : std::make_shared<int>(0)) {}
  float GetValue(float x, float y) const override {
    ++*m_count;
    return m_f(x, y);
  }
  IBinaryFunction* Clone() const override { return new CCountingSurface(m_f, m_count); }
  const char* GetTypeID() const override { return "{3A0F7C21-5D4E-4B8A-9E61-2C7B9D0E1F42}"; }
  bool Serialize(Vexa::Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Vexa::Serialization::IReadDataStream&) override { return true; }
  int Count() const { return *m_count; }
  void ResetCount() { *m_count = 0; }

 private:
  std::function<float(float, float)> m_f;
  std::shared_ptr<int> m_count;
};

// A curve y = f(x).
class CLambdaCurve : public virtual Vexa::Math::IFunction {
 public:
  explicit CLambdaCurve(std::function<float(float)> f) : m_f(std::move(f)) {}
  float GetValue(float x) const override { return m_f(x); }
  IFunction* Clone() const override { return new CLambdaCurve(m_f); }
  const char* GetTypeID() const override { return "{7B2E4D10-9C3F-4A6B-8D52-1E0F3A7C9B64}"; }
  bool Serialize(Vexa::Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Vexa::Serialization::IReadDataStream&) override { return true; }

 private:
  std::function<float(float)> m_f;
};

// A surface object over the counting function (not owned), all axes 0..1
// continuous unless the test changes them before binding a viewer.
struct CSurfaceFixture {
  explicit CSurfaceFixture(std::function<float(float, float)> f)
      : function(std::move(f)), object(&function, 0) {
    object.GetWritableInfo().GetWritableXInfo().SetMax(1.f);
    object.GetWritableInfo().GetWritableYInfo().SetMax(1.f);
    object.GetWritableInfo().GetWritableZInfo().SetMax(1.f);
  }
  Vexa::DataModel::Objects::CParamInfo& X() { return object.GetWritableInfo().GetWritableXInfo(); }
  Vexa::DataModel::Objects::CParamInfo& Y() { return object.GetWritableInfo().GetWritableYInfo(); }
  CCountingSurface function;
  Vexa::DataModel::Objects::CConstCaptureSurface object;
};

// A 32-bit DIB to draw on and read back, rows top-down in Pixel. It starts
// filled with a marker colour no drawing here produces.
class CDibTarget {
 public:
  static constexpr uint32_t kMarker = 0x00FF00FF;
  CDibTarget(int width, int height)
      : m_bitmap(32, Vexa::Core::C2DSize(width, height)), m_width(width), m_height(height) {
    uint32_t* bits = static_cast<uint32_t*>(m_bitmap.GetBits());
    for (int i = 0; i < width * height; ++i) bits[i] = kMarker;
  }
  // Runs draw on a fresh surface of the bitmap.
  void Draw(const std::function<void(Vexa::Graphics::IDrawSurface&)>& draw) {
    std::unique_ptr<Vexa::Graphics::IDrawSurface> surface(m_bitmap.CreateDrawSurface(nullptr));
    if (surface) draw(*surface);
    surface.reset();
    GdiFlush();
  }
  // 0x00RRGGBB of (x, y), y from the top.
  uint32_t Pixel(int x, int y) const {
    return static_cast<const uint32_t*>(m_bitmap.GetBitsConst())[(m_height - 1 - y) * m_width + x] &
           0xFFFFFFu;
  }
  const uint32_t* Bits() const { return static_cast<const uint32_t*>(m_bitmap.GetBitsConst()); }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

 private:
  Vexa::Graphics::CDIBBitmap m_bitmap;
  int m_width;
  int m_height;
};

inline int R(uint32_t p) { return int((p >> 16) & 0xFF); }
inline int G(uint32_t p) { return int((p >> 8) & 0xFF); }
inline int B(uint32_t p) { return int(p & 0xFF); }

}  // namespace GUIWidgetsTest
