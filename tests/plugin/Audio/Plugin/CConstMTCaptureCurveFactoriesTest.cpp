/*
 * Tests factories that each hold a copy of one output curve of a filter and hand out further
 * copies. Most cases build the factories over the filter's curve descriptions and curves, change
 * curve values in the filter, call RefreshCurves and read the result back through CreateCurve. The
 * dirty flags of the filter decide which copies a refresh renews, and one lock may be shared by
 * all factories of an instance. The global allocation operators are replaced for the whole test
 * program, so that the streaming case can count allocations. Two further cases check copying into
 * an existing function object, and when a clone has to take its place.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include "Audio/DSP/CParamsValues.h"
#include "Audio/DSP/Filters/CGain.h"
#include "Audio/DSP/TStereoFromMonoFilter.h"
#include "Audio/Plugin/CConstMTCaptureCurveFactories.h"
#include "System/CCriticalSection.h"
#include "plugin/Support/PluginCoreTestSupport.h"

// Counts the allocations made while a test has counting switched on, so that
// a test can show that some code allocates nothing.
namespace {
// Atomic because the replaced operators below read it in whatever thread allocates. It is off
// except inside CountAllocations, so test setup is not counted.
std::atomic<bool> g_countAllocations{false};
// Counts requests, not live blocks: deletes never lower it.
std::atomic<long> g_allocations{0};
}  // namespace

// GCC 12 at -O2 inlines these and takes free() of a pointer from the
// replaced operator new for a mismatch; both sides are malloc/free here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
  // Counting comes before malloc, so a request that then fails is counted too.
  if (g_countAllocations.load(std::memory_order_relaxed)) g_allocations.fetch_add(1);
  // malloc(0) may return null, which would look like a failure here. Asking for one byte gives a
  // size of zero a real pointer, as operator new must.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
// Counting is left to the scalar form, so an array counts once.
void* operator new[](size_t size) { return operator new(size); }
// Reports failure by returning null instead of throwing, which noexcept would turn into
// termination.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  if (g_countAllocations.load(std::memory_order_relaxed)) g_allocations.fetch_add(1);
  return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Each delete form has to end in free, because all the new forms above take their memory from
// malloc. The sized forms ignore the size, which free does not need.
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

using namespace PluginTest;
using Plugin::CConstMTCaptureCurveFactories;
using Plugin::CPreparedMTCaptureCurveFactory;
using Vexa::Math::CConstantFunction;
using Vexa::Math::IFunction;

namespace {

// Returns the number of allocations made while work runs. The std::function is built by the caller
// before counting starts, so storage for its captures is not part of the result. Allocations made
// by other threads in that time would be counted as well.
long CountAllocations(const std::function<void()>& work) {
  g_allocations.store(0);
  g_countAllocations.store(true);
  work();
  g_countAllocations.store(false);
  return g_allocations.load();
}

// Reads a curve the way a user of the factory does, through a new copy that the caller owns and
// must delete. A result of -1 means that there was no curve, so tests should not use -1 as a curve
// value.
float ValueOf(const Vexa::DataModel::Objects::IConstCurveFactory& factory) {
  std::unique_ptr<IFunction> curve(factory.CreateCurve());
  return curve ? curve->GetValue(100.f) : -1.f;
}

// The single parameter is the same for each test; only the number of output curves varies.
CFilterRecipe CurveRecipe(int curves) {
  CFilterRecipe recipe;
  recipe.params = {{0.f, 1.f, 0.f}};
  recipe.curves = curves;
  return recipe;
}

// A function whose stored form is whatever the test writes.
class CStoredFormFunction : public virtual IFunction {
 public:
  // The callback decides which entries are written ahead of the value, and its result can stop the
  // writing.
  explicit CStoredFormFunction(std::function<bool(Vexa::Serialization::IWriteDataStream&)> write,
                               float value = 0.f)
      : m_write(std::move(write)), m_value(value) {}
  float GetValue(float) const override { return m_value; }
  // The clone takes the callback along, so it has the same stored form as its source.
  IFunction* Clone() const override { return new CStoredFormFunction(*this); }
  // All instances share one identifier whatever they write, so two of them count as the same class
  // even when their stored forms differ.
  const char* GetTypeID() const override { return "{stored-form-test-function}"; }
  bool Serialize(Vexa::Serialization::IWriteDataStream& stream) const override {
    // The value is written last, and only if the callback succeeded.
    return m_write(stream) && stream.WriteFloat("value", m_value);
  }
  bool DeSerialize(const Vexa::Serialization::IReadDataStream& stream) override {
    // Reads only the value and ignores other entries. That lets a target whose callback writes
    // nothing accept a source that also stores numbers and flags.
    return stream.ReadFloat("value", m_value);
  }

 private:
  std::function<bool(Vexa::Serialization::IWriteDataStream&)> m_write;
  float m_value;
};

TEST(CConstMTCaptureCurveFactoriesTest, EveryCurveGetsAFactoryWithItsOwnCopy) {
  // Zero checks that empty curve collections give no factories; the loops below then do nothing.
  for (const int count : {0, 3}) {
    CTestFilter filter(CurveRecipe(count));
    // The curves get 1, 2 and 3, so a factory that took the curve of another index would show.
    for (int i = 0; i < count; ++i) filter.SetCurveValue(i, 1.f + static_cast<float>(i));
    Vexa::System::CCriticalSection lock;
    CConstMTCaptureCurveFactories factories(filter.GetOutputCurvesInfo(), filter.GetOutputCurves(), &lock);
    ASSERT_EQ(count, factories.GetCount());
    for (int i = 0; i < count; ++i) {
      // The description is compared by address, since the factory refers to the filter's own
      // object. The curve is the opposite case: further down its address must differ.
      EXPECT_EQ(filter.GetOutputCurvesInfo().GetAt(i), &factories.GetAt(i)->GetCurveInfo());
      EXPECT_EQ(1.f + static_cast<float>(i), ValueOf(*factories.GetAt(i)));
      EXPECT_NE(&filter.GetOutputCurves().GetAt(i), factories.GetFactory(i).GetHeldCurve());
    }
    // The copies do not follow the filter until a refresh.
    if (count > 0) {
      filter.SetCurveValue(0, 9.f);
      EXPECT_EQ(1.f, ValueOf(*factories.GetAt(0)));
    }
  }
}

TEST(CConstMTCaptureCurveFactoriesTest, RefreshCopiesAndNotifiesOnlyTheCurvesThatChanged) {
  CTestFilter filter(CurveRecipe(3));
  Vexa::System::CCriticalSection lock;
  CConstMTCaptureCurveFactories factories(filter.GetOutputCurvesInfo(), filter.GetOutputCurves(), &lock);
  // Starts from clean flags, so that only the two SetCurveValue calls below decide what the
  // refresh takes over.
  for (int i = 0; i < 3; ++i) filter.GetOutputCurvesDirtyFlags().GetAt(i)->ClearDirty();
  CEventLog events;
  for (int i = 0; i < 3; ++i)
    events.Listen(factories.GetAt(i)->GetCurveChangedEvent(), "c" + std::to_string(i));

  filter.SetCurveValue(1, 4.f);
  filter.SetCurveValue(2, 5.f);
  factories.RefreshCurves(filter);
  // Curves 1 and 2 notify once each, in index order; curve 0 was clean and stays silent with its
  // old value 0.
  EXPECT_EQ("c1 c2", events.Take());
  EXPECT_EQ(0.f, ValueOf(*factories.GetAt(0)));
  EXPECT_EQ(4.f, ValueOf(*factories.GetAt(1)));
  EXPECT_EQ(5.f, ValueOf(*factories.GetAt(2)));
  // RefreshCurves clears the flags itself. This is why the second call below, with no change in
  // between, notifies nobody.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(filter.GetOutputCurvesDirtyFlags().GetAt(i)->IsDirty());

  factories.RefreshCurves(filter);
  EXPECT_EQ("", events.Take());
}

TEST(CConstMTCaptureCurveFactoriesTest, ListenersFindEveryCurveOfTheRefreshCopiedAlready) {
  CTestFilter filter(CurveRecipe(2));
  Vexa::System::CCriticalSection lock;
  CConstMTCaptureCurveFactories factories(filter.GetOutputCurvesInfo(), filter.GetOutputCurves(), &lock);
  float seen = -1.f;
  // Listens to factory 0 but reads factory 1. If the refresh copied and notified curve by curve,
  // this would still see the old value of curve 1 instead of 3. All copies must therefore be made
  // before the first notification.
  VexaTest::CLambdaCommand listener([&] { seen = ValueOf(*factories.GetAt(1)); });
  factories.GetAt(0)->GetCurveChangedEvent().AddListener(&listener);
  filter.SetCurveValue(0, 2.f);
  filter.SetCurveValue(1, 3.f);
  factories.RefreshCurves(filter);
  EXPECT_EQ(3.f, seen);
  // The listener was declared after the factories and is destroyed before them, so it has to leave
  // the event first.
  factories.GetAt(0)->GetCurveChangedEvent().RemoveListener(&listener);
}

// The streaming thread's part of an output refresh: the product's stereo gain
// updates its curves and the factories take them over.
TEST(CConstMTCaptureCurveFactoriesTest, RefreshAllocatesNothingOnceStreaming) {
  DSP::TStereoFromMonoFilter<DSP::Filters::CGain> filter;
  filter.Initialize(44100.0, nullptr, true);
  Vexa::System::CCriticalSection lock;
  CConstMTCaptureCurveFactories factories(filter.GetOutputCurvesInfo(), filter.GetOutputCurves(), &lock);
  ASSERT_EQ(4, factories.GetCount());
  // Kept to show after the loop that the refreshes wrote into this same object instead of
  // replacing it.
  const IFunction* held = factories.GetFactory(0).GetHeldCurve();
  // An empty listener makes the notification part of the counted work too.
  VexaTest::CLambdaCommand listener([] {});
  factories.GetAt(0)->GetCurveChangedEvent().AddListener(&listener);

  DSP::CParamsValues gain(1);
  float expected = 1.f;
  // Each round uses a different gain, so each refresh has changed curves to copy. Without a change
  // the count could be zero simply because nothing was done.
  for (const float decibels : {6.f, -6.f, 20.f}) {
    gain.SetAt(0, decibels);
    filter.SetParams(gain);
    expected = DSP::Filters::CGain::DecibelsToFactor(decibels);
    // Only UpdateOutputs and RefreshCurves are counted; setting the parameters above may allocate.
    EXPECT_EQ(0, CountAllocations([&] {
                filter.UpdateOutputs();
                factories.RefreshCurves(filter);
              }))
        << decibels;
  }
  EXPECT_EQ(held, factories.GetFactory(0).GetHeldCurve());
  // After the loop, expected holds the factor for 20 dB, the last round. Curves 0 and 2 both carry
  // it.
  EXPECT_EQ(expected, ValueOf(*factories.GetAt(0)));
  EXPECT_EQ(expected, ValueOf(*factories.GetAt(2)));
  factories.GetAt(0)->GetCurveChangedEvent().RemoveListener(&listener);
}

TEST(CConstMTCaptureCurveFactoriesTest, CurvesThatCannotBeCopiedInPlaceAreCloned) {
  CPreparedMTCaptureCurveFactory factory;
  // Differs from the held constant in class and also stores text, and either is enough to rule out
  // a copy in place.
  const CStoredFormFunction named(
      [](Vexa::Serialization::IWriteDataStream& s) { return s.WriteString("name", "n"); }, 7.f);
  factory.SetCurve(CConstantFunction(1.f));
  const IFunction* first = factory.GetHeldCurve();
  // True means that the value was written into the held object, so its address stays the same.
  // False, as for the next call, means that the held object gave way to a clone; the new curve is
  // in place either way.
  EXPECT_TRUE(factory.CopyCurve(CConstantFunction(2.f)));
  EXPECT_EQ(first, factory.GetHeldCurve());
  EXPECT_FALSE(factory.CopyCurve(named));
  EXPECT_NE(first, factory.GetHeldCurve());
  EXPECT_EQ(7.f, ValueOf(factory));
  EXPECT_STREQ("{stored-form-test-function}", factory.GetHeldCurve()->GetTypeID());
}

TEST(CConstMTCaptureCurveFactoriesTest, InPlaceCopyTakesOnlyFlatStoredFormsOfTheSameClass) {
  using Stream = Vexa::Serialization::IWriteDataStream;
  // Holds makers instead of objects, so that each row builds a fresh source and target when it is
  // run.
  struct Case {
    const char* name;
    std::function<IFunction*()> source;
    std::function<IFunction*()> target;
    bool copied;
  };
  // Adds no entries and reports success, which leaves just the value in the stored form.
  const auto nothing = [](Stream&) { return true; };
  // Sources carry 3 and targets start at 0, so reading 3 from a target proves that the copy took
  // place. Rows with two stored-form functions share a class, so there the entries alone decide.
  const Case cases[] = {
      {"same class", [] { return new CConstantFunction(3.f); }, [] { return new CConstantFunction(0.f); },
       true},
      {"other class", [] { return new CConstantFunction(3.f); },
       [nothing] { return new CStoredFormFunction(nothing); }, false},
      {"numbers and flags",
       [] {
         return new CStoredFormFunction(
             [](Stream& s) {
               // With the value that Serialize adds, four entries of three further types must fit.
               return s.WriteInt("n", 2) && s.WriteBool("b", true) && s.WriteDouble("d", 0.5);
             },
             3.f);
       },
       [nothing] { return new CStoredFormFunction(nothing); }, true},
      {"text", [] { return new CStoredFormFunction([](Stream& s) { return s.WriteString("t", "x"); }, 3.f); },
       [nothing] { return new CStoredFormFunction(nothing); }, false},
      {"nested object",
       [] {
         // The nested constant could be copied in place by itself; as an entry inside another
         // function it rules the copy out.
         return new CStoredFormFunction([](Stream& s) { return s.WriteObject("o", CConstantFunction(1.f)); },
                                        3.f);
       },
       [nothing] { return new CStoredFormFunction(nothing); }, false},
      {"too many values",
       [] {
         return new CStoredFormFunction(
             [](Stream& s) {
               // Writes 40 entries before the value. The results of WriteInt are dropped and the
               // callback returns true, so the callback itself does not report that there were too
               // many.
               for (int i = 0; i < 40; ++i) s.WriteInt(("k" + std::to_string(i)).c_str(), i);
               return true;
             },
             3.f);
       },
       [nothing] { return new CStoredFormFunction(nothing); }, false},
      {"long key",
       [] {
         // The key is 60 characters long. The temporary string lives until WriteInt returns, so
         // the pointer stays valid for the call.
         return new CStoredFormFunction([](Stream& s) { return s.WriteInt(std::string(60, 'k').c_str(), 1); },
                                        3.f);
       },
       [nothing] { return new CStoredFormFunction(nothing); }, false},
  };
  for (const Case& test : cases) {
    std::unique_ptr<IFunction> source(test.source());
    std::unique_ptr<IFunction> target(test.target());
    EXPECT_EQ(test.copied, Plugin::CopyFunctionInPlace(*source, *target)) << test.name;
    if (test.copied) {
      // Checked only after a successful copy; the test makes no promise about the state of a
      // target that was refused.
      EXPECT_EQ(3.f, target->GetValue(0.f)) << test.name;
    }
  }
}

TEST(CConstMTCaptureCurveFactoriesTest, FactoriesOfOneInstanceWaitForTheSharedLock) {
  CTestFilter filter(CurveRecipe(2));
  Vexa::System::CCriticalSection lock;
  CConstMTCaptureCurveFactories factories(filter.GetOutputCurvesInfo(), filter.GetOutputCurves(), &lock);
  // Two signals fix the order: locked tells that the other thread holds the lock before reading
  // begins, and release keeps it held until the timeout has been seen.
  std::promise<void> locked;
  std::promise<void> release;
  std::thread refresher([&] {
    lock.Lock();  // as the streaming thread does around a refresh of curve 0
    locked.set_value();
    release.get_future().wait();
    lock.Unlock();
  });
  locked.get_future().wait();
  // Reads factory 1 to show that the lock covers the whole instance and not just one curve. The
  // async policy matters: a deferred task would not start, and wait_for would return deferred
  // instead of timeout.
  auto reading = std::async(std::launch::async, [&] { return ValueOf(*factories.GetAt(1)); });
  EXPECT_EQ(std::future_status::timeout, reading.wait_for(std::chrono::milliseconds(50)));
  // Has to come before reading.get(), which would otherwise wait for a lock that is never
  // released.
  release.set_value();
  EXPECT_EQ(0.f, reading.get());
  refresher.join();
}

TEST(CConstMTCaptureCurveFactoriesTest, WithoutALockRefreshStillHandsTheCurvesOver) {
  CTestFilter filter(CurveRecipe(1));
  // A null lock is allowed; refresh and reading then work without a shared lock.
  CConstMTCaptureCurveFactories factories(filter.GetOutputCurvesInfo(), filter.GetOutputCurves(), nullptr);
  filter.SetCurveValue(0, 8.f);
  factories.RefreshCurves(filter);
  EXPECT_EQ(8.f, ValueOf(*factories.GetAt(0)));
}

}  // namespace
