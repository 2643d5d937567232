/*
 * Gives data model tests the means to observe notifications and ownership. A recorder hooks lambda
 * commands into event providers and gathers their marks in one string, so the order across several
 * events is checked with a single compare. The tracked curve, converter and picture add one to a
 * counter owned by the test when they are destroyed, which shows whether an owner released them
 * and how often. That counter has to outlive the objects.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/CEventProvider.h"
#include "Core/IEventProvider.h"
#include "Core/TArgEventProvider.h"
#include "DataModel/Objects/IParamValueToText.h"
#include "Graphics/I2DGraphics.h"
#include "Math/IFunction.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"
#include "foundation/Support/TestHelpers.h"

namespace DataModelTest {

// Listens to several events and writes one mark per notification into a
// shared log, so a test can read the order of notifications ("v o").
class CEventRecorder {
 public:
  CEventRecorder() = default;
  // The registered commands hold this recorder's address, so it must stay where it was built.
  // Deleting the copies also suppresses the implicit moves.
  CEventRecorder(const CEventRecorder&) = delete;
  CEventRecorder& operator=(const CEventRecorder&) = delete;
  ~CEventRecorder() {
    // Commands are unhooked before the vector frees them. The providers are held by plain pointer,
    // so they must outlive the recorder.
    for (SListener& listener : m_listeners) listener.provider->RemoveListener(listener.command.get());
  }

  // body, when given, runs inside the notification after the mark is written.
  void Listen(Vexa::Core::IEventProvider& provider, const std::string& mark,
              std::function<void()> body = nullptr) {
    // mark and body are captured by value, so the caller's temporaries may go. Whatever body
    // itself refers to must live as long as the recorder.
    std::unique_ptr<VexaTest::CLambdaCommand> command(new VexaTest::CLambdaCommand([this, mark, body] {
      if (!m_log.empty()) m_log += " ";
      m_log += mark;
      if (body) body();
    }));
    // The provider gets the bare pointer while m_listeners becomes the owner. The command sits on
    // the heap, so its address holds when the vector grows.
    provider.AppendListener(command.get());
    m_listeners.push_back({&provider, std::move(command)});
  }

  const std::string& Log() const { return m_log; }
  void Clear() { m_log.clear(); }

 private:
  struct SListener {
    Vexa::Core::IEventProvider* provider;
    std::unique_ptr<VexaTest::CLambdaCommand> command;
  };
  std::vector<SListener> m_listeners;
  std::string m_log;
};

// The text a converter gives for a value, freed as the interface asks.
inline std::string ToText(const Vexa::DataModel::Objects::IParamValueToText& converter, float value) {
  char* text = nullptr;
  converter.ValueToText(value, text);
  // A converter that leaves the pointer null shows up as "(null)", distinct from an empty text.
  std::string result = text ? text : "(null)";
  delete[] text;
  return result;
}

// A constant curve that counts its destructions; registered nowhere.
class CTrackedFunction : public virtual Vexa::Math::IFunction {
 public:
  explicit CTrackedFunction(float value, int* destroyed = nullptr) : m_value(value), m_destroyed(destroyed) {}
  ~CTrackedFunction() override {
    if (m_destroyed) ++*m_destroyed;
  }
  void SetConstant(float value) { m_value = value; }
  float GetValue(float) const override { return m_value; }
  // The copy shares the counter, so destroying an original and its clone counts two.
  Vexa::Math::IFunction* Clone() const override { return new CTrackedFunction(m_value, m_destroyed); }
  const char* GetTypeID() const override { return "{6E1C0A52-0B7D-4C8E-9A31-7F2D5B8E4C10}"; }
  bool Serialize(Vexa::Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Vexa::Serialization::IReadDataStream&) override { return true; }

 private:
  float m_value;
  int* m_destroyed;
};

// A converter that shows a fixed text and counts its destructions.
class CTrackedConverter : public Vexa::DataModel::Objects::IParamValueToText {
 public:
  CTrackedConverter(const char* text, int* destroyed) : m_text(text), m_destroyed(destroyed) {}
  ~CTrackedConverter() override {
    if (m_destroyed) ++*m_destroyed;
  }
  void ValueToText(float, char*& text) const override {
    // One extra char holds the terminator, which std::string::copy does not write. The array form
    // of new matches the delete[] in ToText.
    text = new char[m_text.size() + 1];
    m_text.copy(text, m_text.size());
    text[m_text.size()] = '\0';
  }
  IParamValueToText* Clone() const override { return new CTrackedConverter(m_text.c_str(), m_destroyed); }

 private:
  std::string m_text;
  int* m_destroyed;
};

// A picture that counts its destructions.
class CTrackedGraphics : public Vexa::Graphics::I2DGraphics {
 public:
  explicit CTrackedGraphics(int* destroyed) : m_destroyed(destroyed) {}
  // Unlike in the other tracked classes, the counter is required here and must not be null.
  ~CTrackedGraphics() override { ++*m_destroyed; }

  void Draw(Vexa::Graphics::IDrawSurface&, const Vexa::Graphics::ISimple2DRegion*) override {}
  bool HitTest(const Vexa::Core::C2DPoint&) const override { return false; }
  // Resets the caller's size and returns a reference to that same object.
  const Vexa::Core::C2DSize& GetSize(Vexa::Core::C2DSize& size) const override { return size = {}; }
  Vexa::Core::IEventProvider& GetSizeChangedEvent() const override { return m_sizeChanged; }
  void SetSize(const Vexa::Core::C2DSize&) override {}
  Vexa::Core::TIArgEventProvider<const Vexa::Core::C2DRectangle&>& GetInvalidateEvent() const override {
    return m_invalidate;
  }
  bool IsTransparent() const override { return true; }

 private:
  int* m_destroyed;
  mutable Vexa::Core::CEventProvider m_sizeChanged;
  mutable Vexa::Core::TArgEventProvider<const Vexa::Core::C2DRectangle&> m_invalidate;
};

}  // namespace DataModelTest
