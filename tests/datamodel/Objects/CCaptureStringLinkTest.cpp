/*
 * Copies a source string's text into a target, at connection and on a change of the source, or on
 * changes alone when triggered on modification.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataModel/Objects/CCaptureString.h"
#include "DataModel/Objects/CCaptureStringLink.h"

using Vexa::DataModel::Objects::CCaptureString;
using Vexa::DataModel::Objects::CCaptureStringLink;

namespace {

TEST(CCaptureStringLinkTest, TargetCopiesTheTextUnlessTriggeredOnModification) {
  for (bool trigger : {false, true}) {
    CCaptureString source;
    CCaptureString target;
    source.SetValue("left");
    CCaptureStringLink link;
    link.SetTriggerOnModification(trigger);
    link.Enable(true);
    link.SetSource(&source);
    link.SetTarget(&target);
    EXPECT_EQ(trigger ? "" : "left", std::string(target.GetValue())) << trigger;
    source.SetValue("right");
    EXPECT_EQ("right", std::string(target.GetValue())) << trigger;
    // Both getters return character pointers, so this compares addresses: the target must hold a
    // buffer of its own.
    EXPECT_NE(source.GetValue(), target.GetValue());
  }
}

}  // namespace
