#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "Core/TCommand.h"
#include "DataModel/Objects/CCaptureCurve.h"
#include "DataModel/TCaptureValueMTProxy.h"
#include "DataModel/TObjectMTProxy.h"
#include "datamodel/Support/LinkTestSupport.h"
#include "datamodel/Support/ProxyTestSupport.h"
#include "foundation/System/CPumpedInvoker.h"
#include "foundation/System/ThreadTestHelpers.h"

using DataModelTest::CCountingCaptureParam;
using DataModelTest::CCountingCaptureString;
using DataModelTest::CLinearFunction;
using DataModelTest::CModelThread;
using Vexa::DataModel::CCaptureCurveMTProxy;
using Vexa::DataModel::CCaptureParamMTProxy;
using Vexa::DataModel::CCaptureStringMTProxy;
using Vexa::DataModel::Objects::CCaptureCurve;
using VexaTest::CLambdaCommand;
using VexaTest::CPumpedInvoker;

namespace {

// The real arrangement: the targets live on a message-loop thread, this test
// thread is the GUI thread and pumps its stand-in invoker.
class CMTProxyThreadingTest : public ::testing::Test {
 protected:
  // Runs body on a driver thread while this thread keeps publishing, then
  // publishes what is left.
  void DriveWhilePumping(const std::function<void()>& body) {
    std::atomic<bool> done(false);
    std::thread driver([&] {
      body();
      done.store(true);
    });
    while (!done.load()) m_gui.Pump();
    driver.join();
    m_gui.Pump();
  }

  CPumpedInvoker m_gui;
  CModelThread m_model;
};

TEST_F(CMTProxyThreadingTest, WritesAndGesturesRunOnTheModelThreadBeforeTheCallReturns) {
  CCountingCaptureParam target;
  m_model.Run([&] { DataModelTest::Prepare(target, 0.f, 100.f, 1.f); });
  std::atomic<bool> onModelThread(false);
  const std::thread::id gui = std::this_thread::get_id();
  CLambdaCommand probe([&] { onModelThread.store(std::this_thread::get_id() != gui); });
  m_model.Run([&] { target.GetValueChangedEvent().AppendListener(&probe); });

  {
    CCaptureParamMTProxy proxy(&target, &m_gui, m_model.GetInvoker());
    proxy.SetValue(150.f);
    EXPECT_TRUE(onModelThread.load());
    // The clamped echo was posted before SetValue returned.
    EXPECT_EQ(1, m_gui.GetQueuedCount());
    m_gui.Pump();
    EXPECT_EQ(100.f, proxy.GetValue());

    proxy.StartCapture();
    bool captured = false;
    m_model.Run([&] { captured = target.IsCaptured(); });
    EXPECT_TRUE(captured);
    proxy.StopCapture();
  }
  m_model.Run([&] { target.GetValueChangedEvent().RemoveListener(&probe); });
}

// A change that returns to the visible value compares against it on the model
// thread; when that happens while the GUI thread is publishing the value just
// left, the return must still come through. Each round is such a change
// followed by a wait for the proxy to show it; the pause between the two
// writes varies so that the return lands at every point of a publication.
TEST_F(CMTProxyThreadingTest, ReturnToTheVisibleValueDuringAPublicationIsNotLost) {
  CCountingCaptureParam target;
  m_model.Run([&] { DataModelTest::Prepare(target, 0.f, 10.f, 1.f); });
  CCaptureParamMTProxy proxy(&target, &m_gui, m_model.GetInvoker());
  std::atomic<float> shown(1.f);
  std::atomic<bool> captured(false);
  std::atomic<bool> done(false);
  std::atomic<int> stuckValue(0);
  std::atomic<int> stuckCapture(0);

  std::thread driver([&] {
    for (int round = 0; round < 4000 && !stuckValue.load() && !stuckCapture.load(); ++round) {
      const int pause = round % 200;
      const bool gesture = round % 2 == 1;
      m_model.Run([&target, pause, gesture] {
        if (gesture)
          target.StartCapture();
        else
          target.SetValue(2.f);
        for (volatile int i = 0; i < pause; i = i + 1) {
        }
        if (gesture)
          target.StopCapture();
        else
          target.SetValue(1.f);
      });
      std::atomic<int>& stuck = gesture ? stuckCapture : stuckValue;
      if (!VexaTest::WaitUntil([&] { return shown.load() == 1.f && !captured.load(); }, 2000)) ++stuck;
    }
    done.store(true);
  });
  while (!done.load()) {
    m_gui.Pump();
    shown.store(proxy.GetValue());
    captured.store(proxy.IsCaptured());
  }
  driver.join();
  EXPECT_EQ(0, stuckValue.load());
  EXPECT_EQ(0, stuckCapture.load());
}

TEST_F(CMTProxyThreadingTest, ParameterChangesRacingWithPublicationEndOnTheLastValue) {
  CCountingCaptureParam target;
  m_model.Run([&] { DataModelTest::Prepare(target, 0.f, 100000.f, 0.f); });
  CCaptureParamMTProxy proxy(&target, &m_gui, m_model.GetInvoker());

  // Up and down again, so that values return to ones already published.
  DriveWhilePumping([&] {
    for (int i = 1; i <= 3000; ++i) {
      const float value = static_cast<float>(i % 7);
      m_model.Run([&target, value] { target.SetValue(value); });
    }
  });
  EXPECT_EQ(static_cast<float>(3000 % 7), proxy.GetValue());
}

TEST_F(CMTProxyThreadingTest, StringChangesRacingWithPublicationEndOnTheLastText) {
  CCountingCaptureString target;
  CCaptureStringMTProxy proxy(&target, &m_gui, m_model.GetInvoker());

  DriveWhilePumping([&] {
    for (int i = 1; i <= 2000; ++i) {
      const std::string text = "t" + std::to_string(i % 5);
      m_model.Run([&target, text] { target.SetValue(text.c_str()); });
    }
  });
  EXPECT_STREQ("t0", proxy.GetValue());
}

TEST_F(CMTProxyThreadingTest, GesturesRacingWithPublicationEndReleasedAndBalanced) {
  CCountingCaptureParam target;
  CCaptureParamMTProxy proxy(&target, &m_gui, m_model.GetInvoker());
  int started = 0;
  int ended = 0;
  CLambdaCommand onStarted([&started] { ++started; });
  CLambdaCommand onEnded([&ended] { ++ended; });
  proxy.GetCaptureStartedEvent().AppendListener(&onStarted);
  proxy.GetCaptureEndedEvent().AppendListener(&onEnded);

  DriveWhilePumping([&] {
    for (int i = 0; i < 1000; ++i) {
      m_model.Run([&target] { target.StartCapture(); });
      m_model.Run([&target] { target.StopCapture(); });
    }
  });
  EXPECT_FALSE(proxy.IsCaptured());
  EXPECT_EQ(started, ended);
  proxy.GetCaptureStartedEvent().RemoveListener(&onStarted);
  proxy.GetCaptureEndedEvent().RemoveListener(&onEnded);
}

TEST_F(CMTProxyThreadingTest, CurveChangesRacingWithPublicationEndOnTheLastCurve) {
  CCaptureCurve target;
  CCaptureCurveMTProxy proxy(&target, &m_gui, m_model.GetInvoker());

  DriveWhilePumping([&] {
    for (int i = 1; i <= 1000; ++i) {
      const float slope = static_cast<float>(i);
      m_model.Run([&target, slope] { target.SetValue(CLinearFunction(slope)); });
    }
  });
  EXPECT_EQ(1000.f, proxy.GetValue().GetValue(1.f));
}

// Proxies deleted while the model thread keeps changing their target and
// their publications keep arriving: nothing runs on a deleted proxy.
TEST_F(CMTProxyThreadingTest, ProxiesDeletedWhileTheirTargetKeepsChanging) {
  CCountingCaptureParam target;
  m_model.Run([&] { DataModelTest::Prepare(target, 0.f, 1000.f, 0.f); });
  std::atomic<bool> stop(false);
  std::thread driver([&] {
    for (int i = 0; !stop.load(); ++i) {
      const float value = static_cast<float>(i % 1000);
      m_model.Run([&target, value] { target.SetValue(value); });
    }
  });
  for (int round = 0; round < 50; ++round) {
    auto proxy = std::make_unique<CCaptureParamMTProxy>(&target, &m_gui, m_model.GetInvoker());
    m_gui.Pump();
    proxy.reset();
    m_gui.Pump();
  }
  stop.store(true);
  driver.join();
  m_gui.Pump();
  EXPECT_EQ(0, m_gui.GetQueuedCount());
}

}  // namespace
