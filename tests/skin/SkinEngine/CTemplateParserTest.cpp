/*
 * Drives a CTemplateParser by hand through the calls that record a template, then replays the
 * result into a handler that logs events as text. BeginDefinition comes first, balanced RecordOpen
 * and RecordClose calls follow, and EndDefinition closes the definition before its template is
 * looked up by id. Instantiate sends events up to the placeholder and returns an instance, whose
 * Step sends the rest. The last test passes the recorded map through serialisation before
 * replaying it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreUtilities/CMemMessageLog.h"
#include "Serialization/CMemDataObject.h"
#include "SkinEngine/CTemplateParser.h"

namespace {

using Vexa::Containers::CNamedAttributes;
using Vexa::Containers::INamedAttributes;
using namespace Vexa::SkinEngine;

// Replayed element events, with one attribute of interest.
class CReplay : public IParserElementHandler {
 public:
  // The value is tested before use because building a std::string from a null pointer is
  // undefined. An element with v set to 1 gives "open ROW v=1", one without it gives "open END".
  // The attributes pointer itself is used unchecked, so replay has to supply an object even for
  // elements that have no attributes.
  bool OpenElement(const char* name, INamedAttributes* attributes) override {
    const char* v = attributes->GetValue("v");
    lines.push_back(std::string("open ") + name + (v ? std::string(" v=") + v : ""));
    return true;
  }
  bool CloseElement(const char* name) override {
    lines.push_back(std::string("close ") + name);
    return true;
  }
  std::vector<std::string> lines;
};

// Returns by value, so an object passed straight to the recorder is gone when that statement ends.
// The later replays therefore depend on the recorder keeping the attributes itself.
CNamedAttributes Attributes(std::initializer_list<std::pair<const char*, const char*>> pairs) {
  CNamedAttributes attributes;
  for (const auto& pair : pairs) attributes.SetValue(pair.first, pair.second);
  return attributes;
}

TEST(CTemplateParserTest, ReplaySuspendsAtThePlaceholderAndClosesOnTheNextStep) {
  CTemplateParser recorder("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
  // The id names the template for Find. The other attributes act as defaults for the call: v is
  // "default" here, but the caller's "called" wins in the replay below.
  ASSERT_TRUE(recorder.BeginDefinition(Attributes({{"id", "T"}, {"v", "default"}})));
  const CNamedAttributes none;
  // The reference is recorded as written and resolved during replay, so one recording can serve
  // calls with different values.
  recorder.RecordOpen("ROW", Attributes({{"v", "$v$"}}));
  recorder.RecordOpen("TEMPLATE_INNER_CONTENT", none);
  recorder.RecordClose("TEMPLATE_INNER_CONTENT");
  recorder.RecordOpen("END", none);
  recorder.RecordClose("END");
  recorder.RecordClose("ROW");
  recorder.EndDefinition();
  IParsedTemplate* body = recorder.GetTemplates().Find("T");
  ASSERT_NE(nullptr, body);
  CReplay replay;
  const CNamedAttributes call = Attributes({{"v", "called"}});
  // Replay runs inside Instantiate until it meets the placeholder, so ROW is already open and not
  // yet closed when the call returns. The caller owns the returned instance, and the attributes in
  // call are declared earlier so that they outlive it.
  std::unique_ptr<IParsedTemplateInstance> instance(body->Instantiate(&call, &replay));
  ASSERT_NE(nullptr, instance);
  EXPECT_EQ((std::vector<std::string>{"open ROW v=called"}), replay.lines);
  // Step resumes just after the placeholder: END opens and closes, then ROW closes. The
  // placeholder itself produces no event.
  EXPECT_TRUE(instance->Step());
  EXPECT_EQ((std::vector<std::string>{"open ROW v=called", "open END", "close END", "close ROW"}),
            replay.lines);
  // The instance still exists here, so the depth drops when replay finishes and not when the
  // instance is destroyed.
  EXPECT_EQ(0, body->GetInstantiationDepth());
}

TEST(CTemplateParserTest, NestedDefinitionsOwnTheirPlaceholderAndASecondOneIsOrdinary) {
  Vexa::CoreUtilities::CMemMessageLog log;
  CTemplateParser recorder("TEMPLATE", "TEMPLATE_INNER_CONTENT", &log);
  const CNamedAttributes none;
  ASSERT_TRUE(recorder.BeginDefinition(Attributes({{"id", "OUTER"}})));
  // A nested element with the definition's own name raises the count from 0 to 1. While it is
  // above 0, a placeholder belongs to the inner definition and is recorded as plain content; the
  // matching close brings it back to 0.
  recorder.RecordOpen("TEMPLATE", Attributes({{"id", "INNER"}}));
  EXPECT_EQ(1, recorder.GetSameNameCount());
  recorder.RecordOpen("TEMPLATE_INNER_CONTENT", none);
  recorder.RecordClose("TEMPLATE_INNER_CONTENT");
  recorder.RecordClose("TEMPLATE");
  EXPECT_EQ(0, recorder.GetSameNameCount());
  recorder.RecordOpen("TEMPLATE_INNER_CONTENT", none);
  recorder.RecordClose("TEMPLATE_INNER_CONTENT");
  // The outer definition already has its placeholder, so this one is reported to the log but still
  // recorded as an ordinary element instead of being dropped.
  recorder.RecordOpen("TEMPLATE_INNER_CONTENT", none);
  recorder.RecordClose("TEMPLATE_INNER_CONTENT");
  // The recorded opens and closes balance, which leaves just the outer definition's own node open.
  EXPECT_EQ(1, recorder.GetOpenNodeCount());
  recorder.EndDefinition();
  ASSERT_EQ(1, log.GetMessageCount());
  EXPECT_STREQ("TEMPLATE_INNER_CONTENT: cannot be used multiple times within a TEMPLATE",
               log.GetMessages()[0].text.GetText());
  // Replay: the inner definition's placeholder is content, the first outer one
  // suspends, the second is an element.
  CReplay replay;
  std::unique_ptr<IParsedTemplateInstance> instance(
      recorder.GetTemplates().Find("OUTER")->Instantiate(nullptr, &replay));
  ASSERT_NE(nullptr, instance);
  EXPECT_EQ((std::vector<std::string>{"open TEMPLATE", "open TEMPLATE_INNER_CONTENT",
                                      "close TEMPLATE_INNER_CONTENT", "close TEMPLATE"}),
            replay.lines);
  EXPECT_TRUE(instance->Step());
  // Four events came before the suspension, and the second placeholder adds its open and close,
  // making six.
  EXPECT_EQ(6u, replay.lines.size());
}

TEST(CTemplateParserTest, FailedBeginsReportOnlyWithALog) {
  Vexa::CoreUtilities::CMemMessageLog log;
  CTemplateParser recorder("TEMPLATE", "TEMPLATE_INNER_CONTENT", &log);
  EXPECT_FALSE(recorder.BeginDefinition(Attributes({{"x", "1"}})));
  ASSERT_TRUE(recorder.BeginDefinition(Attributes({{"id", "T"}})));
  recorder.EndDefinition();
  // The id is taken by the definition finished just above. A refused begin leaves no node open,
  // which the next check confirms, so the recorder is not stuck inside a half-started definition.
  EXPECT_FALSE(recorder.BeginDefinition(Attributes({{"id", "T"}})));
  EXPECT_EQ(0, recorder.GetOpenNodeCount());
  ASSERT_EQ(2, log.GetMessageCount(0));
  EXPECT_STREQ("id attribute missing in template definition.", log.GetMessages()[0].text.GetText());
  EXPECT_STREQ("'T': template already defined.", log.GetMessages()[1].text.GetText());

  CTemplateParser silent("", "", nullptr);
  // With no log attached, a begin without an id returns true while the map is still empty, so a
  // true result alone does not show that a template was stored.
  EXPECT_TRUE(silent.BeginDefinition(Attributes({{"x", "1"}})));
  EXPECT_EQ(0, silent.GetTemplates().GetCount());
}

TEST(CTemplateParserTest, SerialisedMapReadsBackNodesWithTheirAttributes) {
  CTemplateParser recorder("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
  ASSERT_TRUE(recorder.BeginDefinition(Attributes({{"id", "T"}, {"v", "1"}})));
  recorder.RecordOpen("ROW", Attributes({{"v", "$v$"}}));
  recorder.RecordOpen("TEMPLATE_INNER_CONTENT", CNamedAttributes());
  recorder.RecordClose("TEMPLATE_INNER_CONTENT");
  recorder.RecordClose("ROW");
  recorder.EndDefinition();
  Vexa::Serialization::CMemDataObject stored;
  ASSERT_TRUE(recorder.GetTemplates().Serialize(stored));
  int count = 0;
  // The count covers templates in the map, not nodes: ROW and the placeholder are nested inside
  // the single item.
  ASSERT_TRUE(stored.ReadInt("itemsCount", count));
  EXPECT_EQ(1, count);

  CTemplateParser::CTemplatesMap restored;
  ASSERT_TRUE(restored.DeSerialize(stored));
  // FindRoot gives the concrete node, whose attributes and children can be inspected. The map
  // keeps ownership, so restored has to outlive root.
  CTemplateRootNode* root = restored.FindRoot("T");
  ASSERT_NE(nullptr, root);
  EXPECT_STREQ("1", root->GetAttributes().GetValue("v"));
  ASSERT_EQ(1u, root->GetChildren().size());
  const CTemplateNode* row = root->GetChildren()[0];
  EXPECT_STREQ("ROW", row->GetName());
  EXPECT_STREQ("$v$", row->GetAttributes().GetValue("v"));
  ASSERT_EQ(1u, row->GetChildren().size());
  // The form does not mark placeholders: it replays as an element.
  CReplay replay;
  // A null result here means that replay ran to the end with nothing left to step, not that it
  // failed. No call attributes are given, so $v$ takes the root's own value, 1.
  EXPECT_EQ(nullptr, root->Instantiate(nullptr, &replay));
  EXPECT_EQ((std::vector<std::string>{"open ROW v=1", "open TEMPLATE_INNER_CONTENT",
                                      "close TEMPLATE_INNER_CONTENT", "close ROW"}),
            replay.lines);

  Vexa::Serialization::CMemDataObject broken;
  // Announces two items but stores none, so reading has to fail instead of trusting the count.
  broken.WriteInt("itemsCount", 2);
  CTemplateParser::CTemplatesMap partial;
  EXPECT_FALSE(partial.DeSerialize(broken));
}

}  // namespace
