#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Core/TCommand.h"
#include "DataModel/Objects/CCaptureCurve.h"
#include "Graphics/I2DGraphics.h"
#include "graphics/Support/ScreenshotFile.h"
#include "graphics/Win32/SurfaceTestSupport.h"

namespace GraphTest {

const uint32_t kWhite = 0xFFFFFFu;

// A curve that logs every x it is evaluated at and answers with a formula.
class CRecordingFunction : public virtual Vexa::Math::IFunction {
 public:
  explicit CRecordingFunction(std::function<float(float)> formula) : m_formula(std::move(formula)) {}
  float GetValue(float x) const override {
    calls.push_back(x);
    return m_formula(x);
  }
  IFunction* Clone() const override { return new CRecordingFunction(m_formula); }
  const char* GetTypeID() const override { return "{3B7F0E21-5C44-4A8D-8E0B-2D6A91C4F7E3}"; }
  bool Serialize(Vexa::Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Vexa::Serialization::IReadDataStream&) override { return true; }

  mutable std::vector<float> calls;

 private:
  std::function<float(float)> m_formula;
};

// A curve object over 0..1 on both axes showing a function the test keeps.
struct CUnitCurve {
  explicit CUnitCurve(std::function<float(float)> formula)
      : function(std::move(formula)), curve(&function, 0) {
    curve.GetWritableInfo().GetWritableXInfo().SetMax(1.f);
    curve.GetWritableInfo().GetWritableYInfo().SetMax(1.f);
  }
  CRecordingFunction function;
  Vexa::DataModel::Objects::CConstCaptureCurve curve;
};

// Counts the invalidations of a graphics for as long as it lives.
class CInvalidateCounter : public Vexa::Core::TIArgCommand<const Vexa::Core::C2DRectangle&> {
 public:
  explicit CInvalidateCounter(Vexa::Graphics::I2DGraphics& graphics) : m_graphics(graphics) {
    m_graphics.GetInvalidateEvent().AddListener(this);
  }
  ~CInvalidateCounter() override { m_graphics.GetInvalidateEvent().RemoveListener(this); }
  void Execute(const Vexa::Core::C2DRectangle&) override { ++count; }
  int count = 0;

 private:
  Vexa::Graphics::I2DGraphics& m_graphics;
};

// The RGB of every pixel of a 32-bit DIB canvas, top row first.
inline std::vector<uint32_t> TopDownRgb(VexaTest::CDibCanvas& canvas) {
  std::vector<uint32_t> pixels(static_cast<size_t>(canvas.width * canvas.height));
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x) pixels[y * canvas.width + x] = canvas.Pixel32(x, y) & 0xFFFFFFu;
  return pixels;
}

// The pixels that differ from white, as "x,y" texts in row order.
inline std::vector<std::string> InkedPixels(VexaTest::CDibCanvas& canvas) {
  std::vector<std::string> inked;
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x)
      if ((canvas.Pixel32(x, y) & 0xFFFFFFu) != kWhite)
        inked.push_back(std::to_string(x) + "," + std::to_string(y));
  return inked;
}

}  // namespace GraphTest
