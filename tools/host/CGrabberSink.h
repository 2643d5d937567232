#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "Sdk/DirectShow/Platform.h"

#include <qedit.h>

namespace VexaHost {

// {C1F400A0-3F08-11D3-9F0B-006008039E37}, {C1F400A4-3F08-11D3-9F0B-006008039E37}:
// the system's Sample Grabber and Null Renderer.
extern const CLSID CLSID_SampleGrabberFilter;
extern const CLSID CLSID_NullRendererFilter;

// The other way vxhost renders: the system's Sample Grabber, with a buffer
// callback of ours, in front of the system's Null Renderer. The callback runs
// on the streaming thread and keeps a copy of every buffer; Save writes what
// was collected as a WAV file in the grabber's connection format, as the own
// sink would have written it. Start forgets what an earlier run collected.
//
// Build adds both filters to a graph and connects the grabber to the null
// renderer once something is connected to the grabber (ConnectRenderer).
class CGrabberSink {
 public:
  CGrabberSink();
  ~CGrabberSink();

  CGrabberSink(const CGrabberSink&) = delete;
  CGrabberSink& operator=(const CGrabberSink&) = delete;

  // Both filters made, set up and added to the graph; on failure a message in error.
  HRESULT Build(IGraphBuilder* graph, std::string& error);
  HRESULT ConnectRenderer(IGraphBuilder* graph, std::string& error);
  // Lets both filters go (the graph keeps its own references until released).
  void Release();

  // The grabber's input is where the filter under test connects.
  IBaseFilter* Grabber() const { return m_pGrabberFilter; }
  IBaseFilter* Renderer() const { return m_pRenderer; }

  void Start();
  ULONGLONG BytesCollected() const;
  int BufferCount() const;
  HRESULT Save(const std::wstring& path, std::string& error) const;

 private:
  class CCallback;

  IBaseFilter* m_pGrabberFilter = nullptr;
  ISampleGrabber* m_pGrabber = nullptr;
  IBaseFilter* m_pRenderer = nullptr;
  CCallback* m_pCallback = nullptr;
};

}  // namespace VexaHost
