#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Core/ICommand.h"

namespace VexaTest {

// A listener whose body is a lambda; lets a test script what happens mid-pass.
class CLambdaCommand : public Vexa::Core::ICommand {
 public:
  explicit CLambdaCommand(std::function<void()> body = [] {}) : m_body(std::move(body)) {}
  void SetBody(std::function<void()> body) { m_body = std::move(body); }
  void Execute() override { m_body(); }

 private:
  std::function<void()> m_body;
};

template <class A>
class TLambdaArgCommand : public Vexa::Core::TIArgCommand<A> {
 public:
  explicit TLambdaArgCommand(std::function<void(A)> body) : m_body(std::move(body)) {}
  void Execute(A argument) override { m_body(argument); }

 private:
  std::function<void(A)> m_body;
};

// Counts destructions into a counter owned by the test.
class CLifeTracked {
 public:
  explicit CLifeTracked(int* pDestroyed = nullptr) : m_pDestroyed(pDestroyed) {}
  CLifeTracked(const CLifeTracked&) = default;
  CLifeTracked& operator=(const CLifeTracked&) = default;
  virtual ~CLifeTracked() {
    if (m_pDestroyed) ++*m_pDestroyed;
  }

 private:
  int* m_pDestroyed;
};

// Tracked command: tells the test when a provider deletes it.
class CTrackedCommand : public CLambdaCommand, public CLifeTracked {
 public:
  explicit CTrackedCommand(
      int* pDestroyed, std::function<void()> body = [] {})
      : CLambdaCommand(std::move(body)), CLifeTracked(pDestroyed) {}
};

// The smallest function type with the Clone the function holders rely on.
class ITestFunction {
 public:
  virtual float GetValue(float x) const = 0;
  virtual ITestFunction* Clone() const = 0;
  virtual ~ITestFunction() = default;
};

class CScaleFunction : public ITestFunction, public CLifeTracked {
 public:
  explicit CScaleFunction(float scale, int* pDestroyed = nullptr)
      : CLifeTracked(pDestroyed), m_scale(scale) {}
  float GetValue(float x) const override { return m_scale * x; }
  ITestFunction* Clone() const override { return new CScaleFunction(*this); }

 private:
  float m_scale;
};

}  // namespace VexaTest
