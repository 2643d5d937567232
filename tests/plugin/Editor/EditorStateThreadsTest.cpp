/*
 * Checks that a host can save and load the filter's state from another thread while the GUI thread
 * works in the open editor, without a deadlock or a failed call. In both tests a host thread runs
 * SaveStream and LoadStream in a loop and then sets hostDone, while the test's own thread writes
 * the gain and pumps messages until it sees the flag. The second test adds a thread that streams
 * audio through the filter. A CWatchdog turns a hang into an ended process, and the helper threads
 * are joined before results are read.
 */
#include <gtest/gtest.h>
#include <objidl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Serialization/CMemDataObject.h"
#include "SkinEngine/ObjectLookups.h"
#include "Support/TestFilters.h"
#include "plugin/Editor/Support/EditorTestSupport.h"
#include "skin/Support/SkinInput.h"
#include "skin/tools/SkinArt.h"

namespace {

using namespace EditorTest;

// Saves the filter into a memory stream and returns its bytes. When a step up to and including
// Save fails, hr holds its code and the vector stays empty.
std::vector<BYTE> SaveStream(IBaseFilter* filter, HRESULT& hr) {
  std::vector<BYTE> bytes;
  IPersistStream* persist = nullptr;
  hr = filter->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist));
  if (FAILED(hr)) return bytes;
  IStream* stream = nullptr;
  hr = CreateStreamOnHGlobal(nullptr, TRUE, &stream);
  if (SUCCEEDED(hr)) hr = persist->Save(stream, TRUE);
  if (SUCCEEDED(hr)) {
    STATSTG stat = {};
    stream->Stat(&stat, STATFLAG_NONAME);
    bytes.resize(static_cast<size_t>(stat.cbSize.QuadPart));
    LARGE_INTEGER zero = {};
    // Save leaves the position at the end of what it wrote, so without the rewind the read would
    // return nothing.
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  }
  if (stream) stream->Release();
  persist->Release();
  return bytes;
}

HRESULT LoadStream(IBaseFilter* filter, const std::vector<BYTE>& bytes) {
  IPersistStream* persist = nullptr;
  HRESULT hr = filter->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist));
  if (FAILED(hr)) return hr;
  IStream* stream = nullptr;
  hr = CreateStreamOnHGlobal(nullptr, TRUE, &stream);
  if (SUCCEEDED(hr)) {
    ULONG written = 0;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    LARGE_INTEGER zero = {};
    // Load reads from the current position, which stands after the written bytes until it is put
    // back to the start.
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    hr = persist->Load(stream);
    stream->Release();
  }
  persist->Release();
  return hr;
}

// Ends the process with a message when the test is not done in time: a
// deadlock would otherwise only show as a time-out of the whole run.
class CWatchdog {
 public:
  explicit CWatchdog(DWORD milliseconds)
      : m_thread([this, milliseconds] {
          // Unsigned subtraction keeps the elapsed time right when the tick count wraps round to
          // zero.
          const DWORD start = GetTickCount();
          while (!m_done) {
            if (GetTickCount() - start > milliseconds) {
              std::fprintf(stderr, "watchdog: the state operations did not finish (deadlock)\n");
              // TerminateProcess runs no clean-up and flushes no C buffers, so the message has to
              // be written out first.
              std::fflush(stderr);
              TerminateProcess(GetCurrentProcess(), 3);
            }
            Sleep(20);
          }
        }) {}
  ~CWatchdog() {
    m_done = true;
    m_thread.join();
  }

 private:
  // Declared before m_thread because members are set up in this order and the thread reads the
  // flag as soon as it starts.
  std::atomic<bool> m_done{false};
  std::thread m_thread;
};

TEST(EditorStateThreads, HostThreadSavesAndLoadsWhileTheGUIThreadWritesThroughTheSkin) {
  CEditorBench bench("threads");
  bench.WriteSkin("My.xml",
                  RootSkin(80, 50, "#305070",
                           "<PARAM id=\"gain\" persistent=\"true\" min=\"-60\" max=\"60\" default=\"0\"/>"
                           "<PARAM_LINK from=\"dsp.input1\" to=\"gain\"/>"));
  ASSERT_TRUE(bench.Create());
  bench.SetGlobalSkin(bench.SkinPath("My.xml"));
  VexaTest::CTestWindow window({}, nullptr);
  ASSERT_TRUE(bench.editor->Open(window.Handle()));
  Vexa::SkinEngine::ISkinModel* model = bench.editor->GetSkinWindow().GetSkinUI().GetModel();
  ASSERT_NE(nullptr, model);
  Vexa::DataModel::Objects::ICaptureParam* gain =
      Vexa::SkinEngine::FindParamObject("dsp.input1", model->GetObjects());
  ASSERT_NE(nullptr, gain);

  HRESULT saved = E_FAIL;
  const std::vector<BYTE> initial = SaveStream(bench.Filter(), saved);
  ASSERT_EQ(S_OK, saved);

  CWatchdog watchdog(60000);
  std::atomic<bool> hostDone{false};
  std::atomic<int> failures{0};
  std::thread host([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    for (int i = 0; i < 100; ++i) {
      HRESULT hr = E_FAIL;
      const std::vector<BYTE> bytes = SaveStream(bench.Filter(), hr);
      if (FAILED(hr) || bytes.empty()) ++failures;
      // Even rounds put back the state from before the loop, odd ones load what was just saved.
      if (FAILED(LoadStream(bench.Filter(), i % 2 ? bytes : initial))) ++failures;
    }
    CoUninitialize();
    hostDone = true;
  });
  int writes = 0;
  // Writes back to back, serving the host's calls in between: the writes take
  // the core lock and opening takes the editor's, so a state operation that
  // waits for this thread while holding either never ends.
  while (!hostDone) {
    // The values run from -12 to 11 and then start over, so successive writes differ.
    gain->SetValue(static_cast<float>(writes % 24) - 12.f);
    // Opening again (a move to the same parent) takes the editor's lock.
    if (writes % 16 == 0) bench.editor->Open(window.Handle());
    ++writes;
    // PeekMessage also delivers calls sent from other threads to this thread's windows, even when
    // it finds nothing posted; a host call waiting on this thread would otherwise block.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }
  host.join();
  EXPECT_EQ(0, failures.load());
  EXPECT_GT(writes, 0);
  // The last write through the skin still reaches the filter.
  gain->SetValue(3.f);
  EXPECT_FLOAT_EQ(3.f, bench.GetParam(1));
  bench.editor->Close();
}

// A 440 Hz tone, 16-bit stereo at 44.1 kHz, in blocks of 256 frames.
std::vector<BYTE> ToneBlock(int block) {
  std::vector<BYTE> bytes(256 * 4);
  for (int frame = 0; frame < 256; ++frame) {
    // Time counts on across blocks: frame 0 of block 1 is frame 256 of the tone, about 5.8 ms in,
    // so the wave has no jump where blocks meet.
    const double t = (block * 256 + frame) / 44100.0;
    const auto sample =
        static_cast<int16_t>(std::lround(8000.0 * std::sin(2 * 3.14159265358979 * 440.0 * t)));
    for (int channel = 0; channel < 2; ++channel)
      std::memcpy(&bytes[static_cast<size_t>(frame) * 4 + channel * 2], &sample, 2);
  }
  return bytes;
}

TEST(EditorStateThreads, HostThreadSavesAndLoadsWhileAToneStreamsAndTheGUIThreadDragsTheFactoryKnob) {
  CEditorBench bench("tone");
  ASSERT_TRUE(bench.Create());
  VexaTest::CTestWindow window({}, nullptr);
  ASSERT_TRUE(bench.editor->Open(window.Handle()));
  bench.editor->Show(true);
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels =
      CaptureWindow(static_cast<HWND>(bench.editor->GetWindowHandle()), width, height);
  // The middle frame of the strip is the knob at 0 dB. Finding its picture in the capture gives
  // the place to press, and x is -1 when it is not there.
  const POINT corner =
      FindFrame(pixels, width, height,
                ReadStripFrame("gain_knob.bmp", SkinArt::kGainKnobFrame, SkinArt::kGainKnobFrames / 2));
  ASSERT_NE(-1, corner.x) << "the knob at 0 dB";
  const POINT knob{corner.x + SkinArt::kGainKnobFrame / 2, corner.y + SkinArt::kGainKnobFrame / 2};

  // Source -> filter (in place) -> sink, running; the pins' allocators are
  // COM objects.
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  VexaTest::CTestSource* source = VexaTest::CTestSource::Create();
  VexaTest::CTestSink* sink = VexaTest::CTestSink::Create();
  source->offered = {VexaTest::AudioType(WAVE_FORMAT_PCM, 2, 44100, 16)};
  const VexaExt::DirectShow::CMediaType type = VexaTest::AudioType(WAVE_FORMAT_PCM, 2, 44100, 16);
  ASSERT_EQ(S_OK, VexaTest::ConnectPins(source->pin, bench.plug->InputPin()));
  ASSERT_EQ(S_OK, VexaTest::ConnectPins(bench.plug->OutputPin(), sink->pin, &type));
  // Started from the sink back to the source, so that what lies downstream is running before
  // anything can be sent to it.
  IBaseFilter* chain[] = {sink, bench.Filter(), source};
  for (IBaseFilter* filter : chain) ASSERT_EQ(S_OK, filter->Run(0));
  HRESULT saved = E_FAIL;
  const std::vector<BYTE> initial = SaveStream(bench.Filter(), saved);
  ASSERT_EQ(S_OK, saved);

  CWatchdog watchdog(90000);
  std::atomic<bool> hostDone{false};
  std::atomic<int> failures{0};
  std::atomic<int> refused{0};
  std::atomic<int> streamed{0};
  std::thread streaming([&] {
    for (int block = 0; !hostDone; ++block) {
      if (source->Send(ToneBlock(block)) != S_OK) ++refused;
      ++streamed;
      SwitchToThread();
    }
  });
  std::thread host([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // Until the tone has streamed for a while too.
    for (int i = 0; i < 100 || streamed < 400; ++i) {
      HRESULT hr = E_FAIL;
      const std::vector<BYTE> bytes = SaveStream(bench.Filter(), hr);
      if (FAILED(hr) || bytes.empty()) ++failures;
      if (FAILED(LoadStream(bench.Filter(), i % 2 ? bytes : initial))) ++failures;
    }
    CoUninitialize();
    hostDone = true;
  });
  // Drags of the knob up and down, serving the host's calls in between: each
  // move writes the gain under the core lock, each release makes an undo point.
  const HWND root = bench.editor->GetSkinWindow().GetHandle();
  int drags = 0;
  while (!hostDone) {
    // Client y grows downwards, so even drags go up and odd ones down. The moves are 4, 8, 12 and
    // 16 pixels from the knob's centre, and the button is released at 16.
    const int direction = drags % 2 ? 1 : -1;
    SkinTest::SendMouse(root, knob, WM_MOUSEMOVE, 0);
    SkinTest::SendMouse(root, knob, WM_LBUTTONDOWN, MK_LBUTTON);
    for (int step = 1; step <= 4; ++step) {
      SkinTest::SendMouse(root, POINT{knob.x, knob.y + direction * 4 * step}, WM_MOUSEMOVE, MK_LBUTTON);
      MSG message;
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
    SkinTest::SendMouse(root, POINT{knob.x, knob.y + direction * 16}, WM_LBUTTONUP, 0);
    ++drags;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }
  host.join();
  // Both threads have to be done before the filters stop and the sink's plain members are read.
  // The streaming thread ends by itself once hostDone is set.
  streaming.join();
  for (IBaseFilter* filter : chain) filter->Stop();
  source->pin.Disconnect();
  bench.plug->InputPin().Disconnect();
  bench.plug->OutputPin().Disconnect();
  sink->pin.Disconnect();
  EXPECT_EQ(0, failures.load());
  EXPECT_EQ(0, refused.load());
  EXPECT_GT(drags, 0);
  EXPECT_EQ(streamed.load(), sink->samples);
  // The tone came through.
  int peak = 0;
  for (size_t i = 0; i + 1 < sink->received.size(); i += 2) {
    int16_t value = 0;
    std::memcpy(&value, &sink->received[i], 2);
    peak = std::max(peak, std::abs(static_cast<int>(value)));
  }
  // The gain moved during the run, so no exact level can be expected, only that something other
  // than silence arrived.
  EXPECT_GT(peak, 0);
  source->Release();
  sink->Release();
  bench.editor->Close();
  // The filter's last references to COM objects go before COM does.
  bench.Release();
  CoUninitialize();
}

}  // namespace
