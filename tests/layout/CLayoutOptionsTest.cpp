/*
 * Checks the per-child layout options: their defaults, when a setter notifies listeners, what a
 * copy carries over, and how NaN is treated. A group lays itself out again when options change, so
 * a setter that notified without a change would cost a needless pass. The tests attach a counting
 * command to the changed event, call setters and compare the count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Core/TCommand.h"
#include "Layout/CLayoutOptions.h"

using Vexa::Core::Align::eBottom;
using Vexa::Core::Align::eHCenter;
using Vexa::Core::Align::eRight;
using Vexa::Core::Align::eVCenter;
using Vexa::Layout::CLayoutOptions;

namespace {

// Serves as the listener's target: TCommand binds the object and the method, so each notification
// adds one.
struct CCounter {
  int count = 0;
  void Count() { ++count; }
};

TEST(CLayoutOptionsTest, DefaultsCentreBothWaysWithNothingSet) {
  CLayoutOptions options;
  EXPECT_EQ(eHCenter, options.GetHAlign());
  EXPECT_EQ(eVCenter, options.GetVAlign());
  EXPECT_FALSE(options.IsHPositionSet());
  EXPECT_FALSE(options.IsVPositionSet());
  EXPECT_EQ(0, options.GetHPosition());
  EXPECT_EQ(0, options.GetVPosition());
  // A relative size of -1 stands for not set. Positions use a separate flag instead, since 0 is a
  // valid position.
  EXPECT_EQ(-1.0f, options.GetWidth());
  EXPECT_EQ(-1.0f, options.GetHeight());
  EXPECT_FALSE(options.IsRelativeWidthSet());
  EXPECT_FALSE(options.IsRelativeHeightSet());
  EXPECT_EQ(0.0f, options.GetFlex());
}

// Each setter: a new value notifies once, the same value again does not.
TEST(CLayoutOptionsTest, SettersNotifyOnlyOnChange) {
  // NaN never compares equal to itself, so a plain inequality test in a setter would notify again
  // on the second call with the same NaN.
  const float nan = std::nanf("");
  struct Case {
    const char* name;
    std::function<void(CLayoutOptions&)> change;
  } cases[] = {
      {"h align", [](CLayoutOptions& o) { o.SetHAlign(eRight); }},
      {"v align", [](CLayoutOptions& o) { o.SetVAlign(eBottom); }},
      {"width", [](CLayoutOptions& o) { o.SetWidth(0.25f); }},
      {"height", [](CLayoutOptions& o) { o.SetHeight(0.75f); }},
      {"flex", [](CLayoutOptions& o) { o.SetFlex(2.0f); }},
      {"h position", [](CLayoutOptions& o) { o.SetHPosition(12); }},
      {"v position", [](CLayoutOptions& o) { o.SetVPosition(-3); }},
      {"NaN width", [nan](CLayoutOptions& o) { o.SetWidth(nan); }},
      {"NaN flex", [nan](CLayoutOptions& o) { o.SetFlex(nan); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh options for each case make the first call a change from the default and the second a
    // repeat.
    CLayoutOptions options;
    CCounter counter;
    Vexa::Core::TCommand<CCounter> listener(&counter, &CCounter::Count);
    options.GetChangedEvent().AppendListener(&listener);
    c.change(options);
    EXPECT_EQ(1, counter.count);
    c.change(options);
    EXPECT_EQ(1, counter.count);
    // The listener is destroyed before the options, so it is removed while both exist; otherwise
    // the event would keep a pointer to a dead object.
    options.GetChangedEvent().RemoveListener(&listener);
  }
  // Setting a value equal to the default notifies nothing.
  CLayoutOptions options;
  CCounter counter;
  Vexa::Core::TCommand<CCounter> listener(&counter, &CCounter::Count);
  options.GetChangedEvent().AppendListener(&listener);
  // The position setters are left out here because setting a position to its default of 0 does
  // notify.
  options.SetHAlign(eHCenter);
  options.SetVAlign(eVCenter);
  options.SetWidth(-1.0f);
  options.SetHeight(-1.0f);
  options.SetFlex(0.0f);
  EXPECT_EQ(0, counter.count);
  options.GetChangedEvent().RemoveListener(&listener);
}

// The first call changes the flag although the value stays 0, and that alone must notify, because
// the child moves from flowing placement to an explicit position. The flags of the two axes are
// independent, so the count goes 1, 1, 2, 2.
TEST(CLayoutOptionsTest, PositionSetToItsCurrentValueBecomesSetAndNotifies) {
  CLayoutOptions options;
  CCounter counter;
  Vexa::Core::TCommand<CCounter> listener(&counter, &CCounter::Count);
  options.GetChangedEvent().AppendListener(&listener);
  options.SetHPosition(0);
  EXPECT_TRUE(options.IsHPositionSet());
  EXPECT_FALSE(options.IsVPositionSet());
  EXPECT_EQ(1, counter.count);
  options.SetHPosition(0);
  EXPECT_EQ(1, counter.count);
  options.SetVPosition(0);
  EXPECT_TRUE(options.IsVPositionSet());
  EXPECT_EQ(2, counter.count);
  options.SetVPosition(0);
  EXPECT_EQ(2, counter.count);
  options.GetChangedEvent().RemoveListener(&listener);
}

TEST(CLayoutOptionsTest, CopyTakesTheValuesButNotTheListeners) {
  CLayoutOptions source;
  CCounter counter;
  Vexa::Core::TCommand<CCounter> listener(&counter, &CCounter::Count);
  source.SetHAlign(eRight);
  source.SetVAlign(eBottom);
  source.SetHPosition(7);
  source.SetWidth(0.5f);
  source.SetHeight(0.25f);
  source.SetFlex(3.0f);
  // Attached after the setters above, so the count is still 0 when the copies are made.
  source.GetChangedEvent().AppendListener(&listener);

  // The reference has the interface type, so the second round constructs the copy through the
  // interface and not from the concrete class. Both ways must carry the same values, including the
  // unset vertical position.
  const Vexa::Layout::ILayoutOptions& facet = source;
  for (int viaInterface = 0; viaInterface < 2; ++viaInterface) {
    CLayoutOptions copy = viaInterface ? CLayoutOptions(facet) : CLayoutOptions(source);
    EXPECT_EQ(eRight, copy.GetHAlign());
    EXPECT_EQ(eBottom, copy.GetVAlign());
    EXPECT_TRUE(copy.IsHPositionSet());
    EXPECT_EQ(7, copy.GetHPosition());
    EXPECT_FALSE(copy.IsVPositionSet());
    EXPECT_EQ(0.5f, copy.GetWidth());
    EXPECT_EQ(0.25f, copy.GetHeight());
    EXPECT_EQ(3.0f, copy.GetFlex());
    // Changing the flex from 3 to 1 would raise the count if the copy had taken over the source's
    // listener.
    copy.SetFlex(1.0f);
  }
  EXPECT_EQ(0, counter.count);
  source.GetChangedEvent().RemoveListener(&listener);
}

// A single NaN in a flex sum would turn every share into NaN, so the effective flex replaces it
// with 0. A negative flex is passed through unchanged.
TEST(CLayoutOptionsTest, NaNRelativeSizesAndFlexCountAsNotSet) {
  CLayoutOptions options;
  options.SetWidth(std::nanf(""));
  options.SetHeight(std::nanf(""));
  options.SetFlex(std::nanf(""));
  EXPECT_FALSE(options.IsRelativeWidthSet());
  EXPECT_FALSE(options.IsRelativeHeightSet());
  EXPECT_EQ(0.0f, options.GetEffectiveFlex());
  options.SetFlex(-2.0f);
  EXPECT_EQ(-2.0f, options.GetEffectiveFlex());
}

}  // namespace
