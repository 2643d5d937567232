#pragma once

#include <windows.h>

#include <string>

#include "CGraphRunner.h"
#include "CWavFile.h"

namespace VexaTest {

// A filter under test in a graph of the system's filters: source -> the
// filter -> Sample Grabber (buffer callback) -> Null Renderer. The null
// renderer holds its first sample while paused, as every renderer does, so a
// filter that kept its lock across a delivery hangs the graph after the first
// buffer. The scenarios shared by the SDK's fixture filter and the plug-in;
// a test fixture derives from this and from testing::Test, calls Build, then
// a scenario, and ReleaseGraph in its TearDown.
class CStandardGraphScenarios {
 protected:
  static const DWORD kStreamMs = 20000;
  static const DWORD kPromptMs = 5000;

  // Writes input and builds the graph (source and clock as m_graph is set)
  // with the grabber as sink.
  void Build(const VexaHost::CWavFile& input, REFCLSID filter);
  // Releases the graph (promptly) and deletes the files.
  void ReleaseGraph();

  void RunToEnd();
  void Stop();
  // What the grabber's callback got (written when the graph stopped) is the input.
  void ExpectOutputEqualsInput();

  // The whole file, bit for bit, in more than one buffer.
  void PlaysToTheEndBitForBit();
  // Paused, run to the end, stopped; from Stopped the stream starts again at
  // the beginning. Pause must give S_OK, or with pauseMayBePending any success
  // (S_FALSE: the graph still on its way to Paused).
  void PauseRunStopRunPlaysTheWholeFileAgain(bool pauseMayBePending);
  // For an input of a few seconds on the clock: stops in the middle of the
  // stream, while paused and while running, return at once.
  void StopReturnsAtOnceWhilePausedAndWhileRunning();

  VexaHost::CWavFile m_input;
  std::wstring m_inPath;
  std::wstring m_outPath;
  VexaHost::CGraphRunner m_graph;
};

}  // namespace VexaTest
