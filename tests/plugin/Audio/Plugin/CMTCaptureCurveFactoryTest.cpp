/*
 * Tests a factory that keeps its own copy of a curve and hands out new copies, possibly to another
 * thread than the one that sets the curve. SetCurve replaces the copy under a lock and notifies
 * after releasing it, so a listener may call CreateCurve at once. Capture events, the description
 * and copies of the factory are covered too, and a last case checks the container that owns a
 * cloned function.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "Audio/Plugin/CFunctionContainer.h"
#include "Audio/Plugin/CMTCaptureCurveFactory.h"
#include "DataModel/Objects/CCurveInfo.h"
#include "Math/CConstant.h"
#include "System/CCriticalSection.h"
#include "foundation/Support/TestHelpers.h"

using Vexa::Audio::Plugin::CFunctionContainer;
using Vexa::Audio::Plugin::CMTCaptureCurveFactory;
using Vexa::Math::CConstantFunction;
using VexaTest::CLambdaCommand;

namespace {

// A re-entrant lock that tells whether it is held.
class CObservedLock : public Vexa::Core::ILock {
 public:
  void Lock() override {
    m_section.Lock();
    // Both counters change only while the section is held: after locking here, and before
    // unlocking in Unlock.
    ++m_depth;
    ++m_locks;
  }
  void Unlock() override {
    --m_depth;
    m_section.Unlock();
  }
  int GetDepth() const { return m_depth; }
  int GetLockCount() const { return m_locks; }

 private:
  Vexa::System::CCriticalSection m_section;
  int m_depth = 0;
  // Counts Lock calls and never goes down, so tests can compare it before and after a step.
  int m_locks = 0;
};

// Returns -1 when the factory holds no curve; the tests use values from 0 up.
float ValueOfCopy(const CMTCaptureCurveFactory& factory) {
  std::unique_ptr<Vexa::Math::IFunction> copy(factory.CreateCurve());
  return copy ? copy->GetValue(0.f) : -1.f;
}

TEST(CMTCaptureCurveFactoryTest, HoldsItsOwnCopyAndHandsOutNewOnes) {
  CMTCaptureCurveFactory factory;
  EXPECT_EQ(nullptr, factory.CreateCurve());

  CConstantFunction curve(2.f);
  factory.SetCurve(curve);
  // Changing the original after SetCurve must not reach the factory, which still gives 2.
  curve.SetValue(3.f);
  EXPECT_EQ(2.f, ValueOfCopy(factory));
  std::unique_ptr<Vexa::Math::IFunction> first(factory.CreateCurve());
  std::unique_ptr<Vexa::Math::IFunction> second(factory.CreateCurve());
  EXPECT_NE(first.get(), second.get());
}

TEST(CMTCaptureCurveFactoryTest, CurveChangeIsNotifiedAfterTheLockIsReleased) {
  CObservedLock lock;
  CMTCaptureCurveFactory factory(nullptr, &lock);
  // Stays at -1 if the listener never runs, so the check for 0 also proves that it was called.
  int depthInListener = -1;
  float seen = 0.f;
  CLambdaCommand listener([&] {
    depthInListener = lock.GetDepth();
    seen = ValueOfCopy(factory);
  });
  factory.GetCurveChangedEvent().AppendListener(&listener);
  factory.SetCurve(CConstantFunction(5.f));
  // The listener runs in the same thread and the lock is re-entrant, so notifying under the lock
  // would not hang. Only the depth reveals it.
  EXPECT_EQ(0, depthInListener);
  EXPECT_EQ(5.f, seen);
  // SetCurve and the listener's CreateCurve each took the shared lock.
  EXPECT_EQ(2, lock.GetLockCount());
  factory.GetCurveChangedEvent().RemoveListener(&listener);
}

TEST(CMTCaptureCurveFactoryTest, InfoIsTheGivenDescriptionOrAnEmptyOne) {
  Vexa::DataModel::Objects::CCurveInfo info;
  info.AssignName("response");
  CMTCaptureCurveFactory factory;
  // Without a description the reference still has to be valid; it leads to one without a name.
  EXPECT_EQ(nullptr, factory.GetCurveInfo().GetName());
  factory.SetInfo(&info);
  EXPECT_EQ(&info, &factory.GetCurveInfo());
}

TEST(CMTCaptureCurveFactoryTest, CaptureNotifiesOnlyOnAChange) {
  CMTCaptureCurveFactory factory;
  std::string log;
  CLambdaCommand started([&log] { log += "s"; });
  CLambdaCommand ended([&log] { log += "e"; });
  factory.GetCaptureStartedEvent().AppendListener(&started);
  factory.GetCaptureEndedEvent().AppendListener(&ended);
  // Stopping before any start is silent, as are the second start and the second stop, so five
  // calls leave just "se".
  factory.StopCapture();
  factory.StartCapture();
  factory.StartCapture();
  EXPECT_TRUE(factory.IsCaptured());
  factory.StopCapture();
  factory.StopCapture();
  EXPECT_EQ("se", log);
  factory.GetCaptureStartedEvent().RemoveListener(&started);
  factory.GetCaptureEndedEvent().RemoveListener(&ended);
}

TEST(CMTCaptureCurveFactoryTest, CopySharesDescriptionAndLockButNotTheCurve) {
  CObservedLock lock;
  Vexa::DataModel::Objects::CCurveInfo info;
  CMTCaptureCurveFactory factory(&info, &lock);
  factory.SetCurve(CConstantFunction(1.f));
  CMTCaptureCurveFactory copy(factory);
  factory.SetCurve(CConstantFunction(2.f));
  // The copy cloned the curve when it was made, so the later 2 set in the original does not show.
  EXPECT_EQ(1.f, ValueOfCopy(copy));
  EXPECT_EQ(&info, &copy.GetCurveInfo());
  const int locks = lock.GetLockCount();
  ValueOfCopy(copy);
  // Reading through the copy raises the count of the original's lock by one, so both use the same
  // lock object.
  EXPECT_EQ(locks + 1, lock.GetLockCount());
}

// The audio thread replaces the curve while the GUI thread copies it.
TEST(CMTCaptureCurveFactoryTest, CopiesTakenWhileAnotherThreadWritesAreWholeCurves) {
  // No lock is passed in, so the factory has to protect the curve by itself.
  CMTCaptureCurveFactory factory;
  factory.SetCurve(CConstantFunction(0.f));
  std::atomic<bool> stop(false);
  std::thread audio([&] {
    // The remainder keeps written values between 0 and 99, the range checked below. A missing
    // curve would show up as -1.
    for (int i = 1; !stop.load(); ++i) factory.SetCurve(CConstantFunction(static_cast<float>(i % 100)));
  });
  for (int i = 0; i < 2000; ++i) {
    const float value = ValueOfCopy(factory);
    ASSERT_GE(value, 0.f);
    ASSERT_LT(value, 100.f);
  }
  stop.store(true);
  audio.join();
}

TEST(CFunctionContainerTest, KeepsAClonePossiblyOfItsOwnFunction) {
  CFunctionContainer container;
  EXPECT_EQ(nullptr, container.Get());
  container.Assign(CConstantFunction(3.f));
  // The argument is the function the container already owns, so it must be cloned before the old
  // one is deleted.
  container.Assign(*container.Get());
  EXPECT_EQ(3.f, container.Get()->GetValue(0.f));
  // Replace hands the old function to the caller, who then owns it, and null leaves the container
  // empty.
  std::unique_ptr<Vexa::Math::IFunction> previous(container.Replace(nullptr));
  EXPECT_EQ(3.f, previous->GetValue(0.f));
  EXPECT_EQ(nullptr, container.Get());
}

}  // namespace
