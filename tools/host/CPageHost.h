#pragma once

// clang-format off
#include <windows.h>
#include <ole2.h>
#include <ocidl.h>
#include <olectl.h>
// clang-format on

#include <cstdint>
#include <string>
#include <vector>

struct IBaseFilter;

namespace VexaHost {

// A filter's property page shown as a DirectX host shows it: the page made
// from the filter's ISpecifyPropertyPages::GetPages with CoCreateInstance, a
// site of the host's own, SetObjects with the filter, GetPageInfo, a frame
// window of the page's size, Activate and Show(SW_SHOW). Everything runs on
// the thread that opens it, which pumps its messages (Pump). Close applies
// a dirty page and lets everything go; the destructor closes. Each step that
// fails answers its HRESULT and leaves a message in Error().
class CPageHost {
 public:
  CPageHost() = default;
  ~CPageHost();
  CPageHost(const CPageHost&) = delete;
  CPageHost& operator=(const CPageHost&) = delete;

  HRESULT Open(IBaseFilter* filter);
  // Dispatches the thread's messages for that long.
  static void Pump(DWORD milliseconds);
  // Presses the left button at (x, y) of the frame, moves dy pixels
  // vertically in steps and releases there: the messages go to the window
  // under the point, or to the window holding the mouse capture.
  HRESULT Drag(int x, int y, int dy);
  // The frame's pixels as painted (0x00RRGGBB, top row first).
  HRESULT Capture(std::vector<uint32_t>& pixels, int& width, int& height);
  // Apply when the page is dirty, Deactivate, SetObjects(0, NULL),
  // SetPageSite(NULL), release; the frame goes last.
  HRESULT Close();

  HWND Frame() const { return m_frame; }
  SIZE PageSize() const { return m_size; }
  // Every status the page sent its site, in order.
  const std::vector<DWORD>& Statuses() const;
  const std::string& Error() const { return m_error; }

 private:
  class CSite;
  HRESULT Fail(HRESULT hr, const std::string& message);
  void OnSizeChanged();

  IPropertyPage* m_pPage = nullptr;
  CSite* m_pSite = nullptr;
  HWND m_frame = nullptr;
  SIZE m_size = {0, 0};
  bool m_active = false;
  std::string m_error;
};

}  // namespace VexaHost
