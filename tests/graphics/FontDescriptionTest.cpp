/*
 * Checks that a font description raises its change event once for a real change and stays silent
 * otherwise, and that equality and the face name hash agree on what matters. The event tests
 * attach a CCounter to the description, change attributes and read the count. The listener is
 * detached before the counter goes out of scope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Core/ICommand.h"
#include "Graphics/CFontDescription.h"

using Vexa::Graphics::AreFontDescriptionsEqual;
using Vexa::Graphics::CFontDescription;
using Vexa::Graphics::HashFontFaceName;

namespace {

struct CCounter : Vexa::Core::ICommand {
  void Execute() override { ++count; }
  int count = 0;
};

TEST(FontDescription, SetterNotifiesOnlyOnChange) {
  // Value 1 must differ from the attribute's default and from value 0, or the counts below would
  // not hold. That is why quality uses 3 and 2 (the default is 1) and weight 701 and 700 (the
  // default is 400).
  const std::function<void(CFontDescription&, int)> setters[] = {
      [](CFontDescription& d, int v) { d.SetFaceName(v ? "Arial" : "Tahoma"); },
      [](CFontDescription& d, int v) { d.SetWidth(v); },
      [](CFontDescription& d, int v) { d.SetHeight(-v); },
      [](CFontDescription& d, int v) { d.SetQuality(v + 2); },
      [](CFontDescription& d, int v) { d.SetWeight(700 + v); },
      [](CFontDescription& d, int v) { d.SetItalic(v != 0); },
      [](CFontDescription& d, int v) { d.SetUnderline(v != 0); },
      [](CFontDescription& d, int v) { d.SetStrikeOut(v != 0); },
      [](CFontDescription& d, int v) { d.SetAngle(static_cast<float>(v) * 0.5f + 0.25f); },
  };
  for (size_t i = 0; i < sizeof(setters) / sizeof(setters[0]); ++i) {
    CFontDescription d;
    CCounter counter;
    d.GetChangeEvent().AddListener(&counter);
    setters[i](d, 1);
    // The repeated value must leave the count at 1.
    setters[i](d, 1);
    EXPECT_EQ(1, counter.count) << "attribute " << i;
    EXPECT_FALSE(AreFontDescriptionsEqual(d, CFontDescription())) << "attribute " << i;
    setters[i](d, 0);
    EXPECT_EQ(2, counter.count) << "attribute " << i;
    // The counter is declared after the description and so destroyed first; without this the event
    // would still hold a pointer to it.
    d.GetChangeEvent().RemoveListener(&counter);
  }
}

TEST(FontDescription, NullFaceNameCountsAsEmpty) {
  CFontDescription d;
  CCounter counter;
  d.GetChangeEvent().AddListener(&counter);
  d.SetFaceName(nullptr);
  d.SetFaceName("");
  // The default name is already empty, so neither null nor "" is a change.
  EXPECT_EQ(0, counter.count);
  EXPECT_STREQ("", d.GetFaceName());
  d.GetChangeEvent().RemoveListener(&counter);
}

TEST(FontDescription, AssignFiresOnceOrNotAtAll) {
  CFontDescription source;
  source.SetFaceName("Verdana");
  source.SetHeight(-13);
  source.SetWeight(700);
  source.SetAngle(90.0f);
  CFontDescription d;
  CCounter counter;
  d.GetChangeEvent().AddListener(&counter);
  d.Assign(&source);
  // Four attributes differ from the defaults, yet assigning them together raises one event, not
  // four. Assigning the same source again raises none.
  EXPECT_EQ(1, counter.count);
  EXPECT_TRUE(AreFontDescriptionsEqual(d, source));
  d.Assign(&source);
  EXPECT_EQ(1, counter.count);
  d.SetDefaults();
  EXPECT_EQ(2, counter.count);
  EXPECT_TRUE(AreFontDescriptionsEqual(d, CFontDescription()));
  EXPECT_EQ(1, d.GetQuality());
  EXPECT_EQ(400, d.GetWeight());
  d.GetChangeEvent().RemoveListener(&counter);
}

TEST(FontDescription, EqualityIsCaseSensitiveAndHashCoversTheFaceNameOnly) {
  CFontDescription a, b;
  a.SetFaceName("Arial");
  b.SetFaceName("arial");
  EXPECT_FALSE(AreFontDescriptionsEqual(a, b));
  b.SetFaceName("Arial");
  b.SetHeight(-20);
  EXPECT_FALSE(AreFontDescriptionsEqual(a, b));
  // Descriptions that differ only in height share a hash, so a match must still be confirmed with
  // AreFontDescriptionsEqual.
  EXPECT_EQ(HashFontFaceName(a.GetFaceName()), HashFontFaceName(b.GetFaceName()));
  EXPECT_EQ(0u, HashFontFaceName(""));
  // Each step multiplies by 5 and adds the character: 65 * 5 + 98 = 423.
  EXPECT_EQ(5u * 'A' + 'b', HashFontFaceName("Ab"));
  // Characters count as signed bytes: 0xE9 adds -23.
  EXPECT_EQ(static_cast<unsigned>(5 * 'x' - 23), HashFontFaceName("x\xE9"));
}

}  // namespace
