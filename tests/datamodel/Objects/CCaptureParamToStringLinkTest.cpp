/*
 * Writes a source parameter's value into a target string as formatted text, through a converter
 * that holds the template, the number format and the source's description. Text is written when
 * both ends are connected and again when the source changes. A converter change rewrites it too,
 * unless the link is set to trigger on modification.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CCaptureParamToStringLink.h"
#include "DataModel/Objects/CCaptureString.h"
#include "datamodel/Support/LinkTestSupport.h"

using DataModelTest::Prepare;
using Vexa::DataModel::Objects::CCaptureParam;
using Vexa::DataModel::Objects::CCaptureParamToStringLink;
using Vexa::DataModel::Objects::CCaptureString;

namespace {

// Gain over [-24, 24] dB at 3; the target text starts as "old".
class CCaptureParamToStringLinkTest : public ::testing::Test {
 protected:
  CCaptureParamToStringLinkTest() {
    Prepare(m_gain, -24.f, 24.f, 3.f);
    m_gain.GetWritableInfo().SetUnit("dB");
    m_text.SetValue("old");
    m_link.GetConverter().SetTemplate("{value} {unit}");
    m_link.Enable(true);
  }

  std::string Text() const { return m_text.GetValue(); }

  CCaptureParam m_gain;
  CCaptureString m_text;
  CCaptureParamToStringLink m_link;
};

TEST_F(CCaptureParamToStringLinkTest, WithoutSourceWritesNothing) {
  m_link.SetTarget(&m_text);
  m_link.GetConverter().SetFormat("%.0f");
  EXPECT_EQ("old", Text());
}

TEST_F(CCaptureParamToStringLinkTest, TextShowsTheSourceValueAndUnit) {
  m_link.SetTarget(&m_text);
  m_link.SetSource(&m_gain);
  EXPECT_EQ("3.0 dB", Text());
  m_gain.SetValue(-6.5f);
  EXPECT_EQ("-6.5 dB", Text());
}

TEST_F(CCaptureParamToStringLinkTest, ConverterChangesRewriteUnlessTriggeredOnModification) {
  for (bool trigger : {false, true}) {
    m_text.SetValue("old");
    // With both ends off, the format can go back to one decimal without touching the target.
    // Connecting afterwards is where the rounds differ: in the triggered one it writes nothing, so
    // "old" stays until the gain moves.
    m_link.Disconnect();
    m_link.GetConverter().SetFormat("%.1f");
    m_link.SetTriggerOnModification(trigger);
    m_link.SetSource(&m_gain);
    m_link.SetTarget(&m_text);
    m_link.GetConverter().SetFormat("%.2f");
    EXPECT_EQ(trigger ? "old" : "3.00 dB", Text()) << trigger;
    m_gain.SetValue(m_gain.GetValue() + 1.f);
    EXPECT_NE("old", Text()) << trigger;
    m_gain.SetValue(3.f);
  }
}

TEST_F(CCaptureParamToStringLinkTest, DisconnectedSourceLeavesThePlainRecord) {
  m_link.GetConverter().SetTemplate("[{unit}]");
  m_link.SetSource(&m_gain);
  // Removing the source also resets the converter's record, so the unit goes from dB to empty.
  m_link.SetSource(nullptr);
  m_link.SetTarget(&m_text);
  EXPECT_EQ("old", Text());
  EXPECT_STREQ("", m_link.GetConverter().GetParamInfo().GetUnit());
}

}  // namespace
