// editorshot MODULE.dll OUT.pdf: the editor of the plug-in as a user first
// sees it (the factory skin of the data folder beside MODULE.dll, default
// settings), painted in a window of its own and written as a one-page PDF
// of the picture, for the user manual. Built and run while building.
#include <windows.h>
#include <objbase.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Audio/Plugin/AudioPluginModelFactory.h"
#include "Audio/Plugin/Editor/CAudioPluginModel.h"
#include "Audio/Plugin/Editor/CAudioPluginSkinGUI.h"
#include "Audio/Plugin/TAudioPluginConfig.h"
#include "CPageHost.h"
#include "DXPlugin/CDXPlug.h"
#include "DXPlugin/DXModule.h"
#include "Product/ProductDefinition.h"

namespace {

namespace DX = VexaExt::DXPlugin;
using Vexa::Audio::Plugin::CAudioPluginSkinGUI;
using VexaHost::CPageHost;

// The window's client area as painted, rows top-down, 0x00RRGGBB.
bool Capture(HWND window, std::vector<uint32_t>& pixels, int& width, int& height) {
  // Reads from the window's own DC, so the caption and border of a parent stay out. An empty
  // client area returns false before any GDI object is made.
  RECT client = {};
  GetClientRect(window, &client);
  width = client.right;
  height = client.bottom;
  if (width <= 0 || height <= 0) return false;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height makes the bitmap top-down, so the first word is the top-left pixel. WritePdf
  // relies on it: a PDF image also starts with its top row, and a bottom-up bitmap would come out
  // upside down.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  // At 32 bits a pixel the rows have no padding, so width x height words can be copied in one go.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = GetDC(window);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const bool made = bitmap && bits;
  if (made) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    // GDI may batch the blit; it has to be finished before the bits are read directly.
    GdiFlush();
    const uint32_t* words = static_cast<const uint32_t*>(bits);
    pixels.assign(words, words + static_cast<size_t>(width) * height);
    // The bitmap is deselected before it is deleted, and its bits go with it, which is why the
    // pixels are copied out first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(window, dc);
  return made;
}

// A PDF of one page that is the picture, at 96 pixels an inch.
bool WritePdf(const char* path, const std::vector<uint32_t>& pixels, int width, int height) {
  std::string image;
  image.reserve(pixels.size() * 3);
  for (uint32_t pixel : pixels) {
    // DeviceRGB at 8 bits takes three bytes a pixel, red first, so 0x00FF8000 becomes FF 80 00 and
    // the top byte is dropped.
    image += static_cast<char>((pixel >> 16) & 0xFF);
    image += static_cast<char>((pixel >> 8) & 0xFF);
    image += static_cast<char>(pixel & 0xFF);
  }
  char size[64];
  // A PDF unit is 1/72 inch, so a pixel at 96 an inch is 0.75 units: 600 x 400 pixels make a page
  // of 450.00 x 300.00.
  std::snprintf(size, sizeof(size), "%.2f %.2f", width * 0.75, height * 0.75);
  // The page is the picture: "cm" scales the unit square to the page.
  char matrix[96];
  std::snprintf(matrix, sizeof(matrix), "q %.2f 0 0 %.2f 0 0 cm /Im0 Do Q", width * 0.75, height * 0.75);
  // The element at index i is written as object i + 1, and references such as "4 0 R" count on
  // this order: catalog, page tree, page, image, page contents. Moving an element means
  // renumbering them.
  const std::string objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      std::string("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ") + size +
          "] /Resources << /XObject << /Im0 4 0 R >> >> /Contents 5 0 R >>",
      "<< /Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " +
          std::to_string(height) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Length " +
          std::to_string(image.size()) + " >>\nstream\n" + image + "\nendstream",
      "<< /Length " + std::to_string(std::string(matrix).size()) + " >>\nstream\n" + matrix + "\nendstream",
  };
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  // Notes the byte at which each object starts, for the xref table. The header is 9 bytes long, so
  // object 1 starts at 9.
  for (size_t i = 0; i < sizeof(objects) / sizeof(objects[0]); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  // Entry 0 is the head of the free list and no real object, so five objects give a count of 6
  // here and in the trailer's /Size.
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char line[32];
    // An xref entry must be exactly 20 bytes, including the space before the newline: offset 9
    // gives "0000000009 00000 n ".
    std::snprintf(line, sizeof(line), "%010lu 00000 n \n", static_cast<unsigned long>(offset));
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  // Binary mode, since text mode would turn each newline into two bytes and put the offsets and
  // stream lengths out.
  FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  const bool written = std::fwrite(pdf.data(), 1, pdf.size(), file) == pdf.size();
  // fclose comes first so that the file is closed even after a short write. It also flushes, so
  // its own failure counts as a failed write.
  return std::fclose(file) == 0 && written;
}

// No box may wait for a person while building: every message is printed
// and fails the run, every file choice is cancelled.
class CBuildPrompts : public virtual CAudioPluginSkinGUI::IPrompts {
 public:
  void ShowError(HWND, const char* text, const char* caption) override { Print(text, caption); }
  void ShowInformation(HWND, const char* text, const char* caption) override { Print(text, caption); }
  bool ChooseFile(Vexa::GUI::IObject*, const char* title, const char*, char**) override {
    Print("a skin file is asked for", title);
    return false;
  }
  bool ChoosePresetFile(Vexa::GUI::IObject*, const char* title, bool, char**) override {
    Print("a preset file is asked for", title);
    return false;
  }
  // Unlike the other prompts, this one neither prints nor fails the run.
  void OpenDocument(const char*) override {}
  // Set by Print and never reset; main reads it after opening the editor and again after closing
  // it.
  bool failed = false;

 private:
  // A null text or caption is printed as an empty string, since "%s" must not get a null pointer.
  void Print(const char* text, const char* caption) {
    std::fprintf(stderr, "editorshot: %s: %s\n", caption ? caption : "", text ? text : "");
    failed = true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: editorshot MODULE.dll OUT.pdf\n");
    return 2;
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // Preferences of its own, so that no user's global skin or settings show.
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  // The process id keeps runs at the same time apart. GetTempPathA ends its path with a backslash,
  // so the name can follow directly.
  const std::string prefs = std::string(temp) + "vexa-editorshot-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(prefs.c_str(), nullptr);
  // Failure until proven otherwise: only a written PDF sets 0. A wrong argument count has returned
  // 2 before this.
  int status = 1;
  {
    Vexa::Audio::Plugin::CAudioPluginDllConfig config(argv[1], prefs.c_str());
    Vexa::Audio::Plugin::SetAudioPluginModelMaker(&Vexa::Audio::Plugin::CAudioPluginModel::Create);
    auto* editor = new CAudioPluginSkinGUI(config.GetDefaultSettings().GetDataFolder());
    CBuildPrompts prompts;
    // Set before Open, so that messages shown while the editor opens are caught too.
    editor->SetPrompts(&prompts);
    HRESULT result = S_OK;
    VexaExt::DirectShow::CUnknown* made =
        DX::CreateDXPlug(nullptr, &result, editor, &DX::GetProductInfo(), DX::kOutputRefreshRate,
                         DX::CreateCoreFilter(), DX::GetDXPlugModule(), &config);
    auto* plug =
        made ? static_cast<DX::CDXPlug*>(static_cast<VexaExt::DirectShow::CBaseFilter*>(made)) : nullptr;
    if (!plug) {
      std::fprintf(stderr, "editorshot: cannot make the filter (0x%08lx)\n",
                   static_cast<unsigned long>(result));
    } else {
      // Held until the editor is closed and its window destroyed; the NonDelegatingRelease below
      // pairs with it.
      plug->NonDelegatingAddRef();
      HWND window = CreateWindowExA(0, "STATIC", "Vantrel's Gain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                                    600, 400, nullptr, nullptr, nullptr, nullptr);
      // Open can succeed and still have reported an error through the prompts, so both are
      // checked.
      if (window && editor->Open(window) && !prompts.failed) {
        editor->Show(true);
        HWND page = static_cast<HWND>(editor->GetWindowHandle());
        CPageHost::Pump(500);
        // RDW_UPDATENOW paints before the call returns, and RDW_ALLCHILDREN includes the child
        // windows, so Capture finds the whole page drawn.
        RedrawWindow(page, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        CPageHost::Pump(200);
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        if (!Capture(page, pixels, width, height))
          std::fprintf(stderr, "editorshot: cannot capture the editor\n");
        else if (!WritePdf(argv[2], pixels, width, height))
          std::fprintf(stderr, "editorshot: cannot write %s\n", argv[2]);
        else
          status = 0;
        editor->Close();
        // Checked after Close, so a message during painting or closing fails the run even when the
        // PDF is already written.
        if (prompts.failed) status = 1;
      } else {
        std::fprintf(stderr, "editorshot: cannot open the editor\n");
        editor->Close();
      }
      if (window) DestroyWindow(window);
      plug->NonDelegatingRelease();
    }
    Vexa::Audio::Plugin::SetAudioPluginModelMaker(nullptr);
  }
  // Comes after the inner block, so config and prompts are destroyed while COM is still
  // initialised.
  CoUninitialize();
  return status;
}
