/*
 * Checks that a controller builds its lists of settings from the numbers of outputs and inputs,
 * which defaults they start with, and that a last message written by the owner can be read back.
 */
#include <gtest/gtest.h>

#include "Audio/Plugin/CMIDIController.h"

using Vexa::Audio::Plugin::CMIDIController;

namespace {

TEST(CMIDIControllerTest, HoldsOneInputSettingPerInputAndOneOutputAndAutomationSettingPerOutput) {
  struct Case {
    int outputs, inputs;
    int expectedOutputs, expectedInputs;
  };
  // Outputs come before inputs in each row. Negative counts give empty lists.
  const Case cases[] = {{2, 3, 2, 3}, {0, 1, 0, 1}, {-1, -5, 0, 0}};
  for (const Case& test : cases) {
    CMIDIController controller(test.outputs, test.inputs);
    const Vexa::Audio::Plugin::IMIDIController& view = controller;
    EXPECT_EQ(test.expectedInputs, view.GetInputCCSettings().GetCount());
    EXPECT_EQ(test.expectedOutputs, view.GetOutputCCSettings().GetCount());
    EXPECT_EQ(test.expectedOutputs, view.GetAutomationSettings().GetCount());
  }
}

TEST(CMIDIControllerTest, ItemsStartWithTheirDefaultsAndTheLastMessageIsWritableByTheOwner) {
  CMIDIController controller(1, 2);
  const auto& input = *controller.GetInputCCSettings().GetAt(1);
  EXPECT_FALSE(input.IsEnabled());
  EXPECT_EQ(6, input.GetCurve());
  // Automation settings start enabled, unlike the controller settings of the inputs.
  EXPECT_TRUE(controller.GetAutomationSettings().GetAt(0)->IsEnabled());
  controller.GetLastMessageRecord().SetCCNumber(12);
  // Reads through a const controller what was written through the record.
  EXPECT_EQ(12, static_cast<const CMIDIController&>(controller).GetLastMessage().GetCCNumber());
}

}  // namespace
