#include <gtest/gtest.h>
#include <objidl.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Serialization/CMemDataObject.h"
#include "SkinEngine/ObjectLookups.h"
#include "plugin/Editor/Support/EditorTestSupport.h"

namespace {

using namespace EditorTest;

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
          const DWORD start = GetTickCount();
          while (!m_done) {
            if (GetTickCount() - start > milliseconds) {
              std::fprintf(stderr, "watchdog: the state operations did not finish (deadlock)\n");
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
    gain->SetValue(static_cast<float>(writes % 24) - 12.f);
    // Opening again (a move to the same parent) takes the editor's lock.
    if (writes % 16 == 0) bench.editor->Open(window.Handle());
    ++writes;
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

}  // namespace
