#include "GUI/SystemCursors.h"

#include <atomic>
#include <cstring>
#include <vector>

namespace Vexa::GUI {

namespace {

const int kGrabSide = 32;
const WORD kGrabHotSpot = 15;

// '#' black outline, '+' white inside, ' ' transparent; top row first.
const char* const kGrabPicture[kGrabSide] = {
    "                                ", "             #######            ",
    "             #++#++#            ", "          ####++#++####         ",
    "          #++#++#++#++#         ", "          #++#++#++#++#         ",
    "          #++#++#++#++#         ", "          #++#++#++#++#         ",
    "          #++#++#++#++#         ", "          #++#++#++#++#         ",
    "          #++#++#++#++#         ", "          #++#++#++#++#         ",
    "      #####+++++++++++#         ", "      #+++++++++++++++#         ",
    "      #+++++++++++++++#         ", "      #+++++++++++++++#         ",
    "      ##++++++++++++++#         ", "       #++++++++++++++#         ",
    "       #++++++++++++++#         ", "       ##+++++++++++++#         ",
    "        #+++++++++++++#         ", "        ###+++++++++++#         ",
    "          #+++++++++++#         ", "          #+++++++++++#         ",
    "          ##+++++++++##         ", "           #+++++++++#          ",
    "           ###########          ", "                                ",
    "                                ", "                                ",
    "                                ", "                                ",
};

const UINT kSystemCursors[] = {32512, 32649, 32515, 32514, 32516, 32646, 32644,
                               32645, 32642, 32643, 32648, 32650, 32513};

void PutWord(std::vector<BYTE>& out, WORD value) {
  out.push_back(static_cast<BYTE>(value & 0xFF));
  out.push_back(static_cast<BYTE>(value >> 8));
}

void PutDword(std::vector<BYTE>& out, DWORD value) {
  PutWord(out, static_cast<WORD>(value & 0xFFFF));
  PutWord(out, static_cast<WORD>(value >> 16));
}

// One monochrome mask, bottom row first, leftmost pixel in the top bit.
void PutMask(std::vector<BYTE>& out, char setFor, bool invert) {
  for (int row = kGrabSide - 1; row >= 0; --row) {
    for (int byte = 0; byte < kGrabSide / 8; ++byte) {
      BYTE bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const bool set = (kGrabPicture[row][byte * 8 + bit] == setFor) != invert;
        if (set) bits |= static_cast<BYTE>(0x80 >> bit);
      }
      out.push_back(bits);
    }
  }
}

// The cursor resource layout: hot spot, then a two-colour DIB of double
// height holding the XOR (colour) mask above the AND (transparency) mask.
std::vector<BYTE> GrabCursorResource() {
  std::vector<BYTE> bytes;
  PutWord(bytes, kGrabHotSpot);
  PutWord(bytes, kGrabHotSpot);
  PutDword(bytes, 40);             // biSize
  PutDword(bytes, kGrabSide);      // biWidth
  PutDword(bytes, kGrabSide * 2);  // biHeight: both masks
  PutWord(bytes, 1);               // biPlanes
  PutWord(bytes, 1);               // biBitCount
  PutDword(bytes, BI_RGB);
  PutDword(bytes, kGrabSide * kGrabSide / 4);  // biSizeImage
  PutDword(bytes, 0);
  PutDword(bytes, 0);
  PutDword(bytes, 2);           // biClrUsed
  PutDword(bytes, 2);           // biClrImportant
  PutDword(bytes, 0x00000000);  // colour 0: black
  PutDword(bytes, 0x00FFFFFF);  // colour 1: white
  PutMask(bytes, '+', false);   // XOR: white inside
  PutMask(bytes, ' ', false);   // AND: transparent around
  return bytes;
}

// Shares one grab cursor for the process and frees it at module unload.
class CGrabCursorHolder {
 public:
  CGrabCursorHolder() : m_handle(CreateEmbeddedCursor()) {}
  ~CGrabCursorHolder() {
    if (m_handle) DestroyCursor(m_handle);
  }
  CGrabCursorHolder(const CGrabCursorHolder&) = delete;
  CGrabCursorHolder& operator=(const CGrabCursorHolder&) = delete;

  HCURSOR Get() const { return m_handle; }

 private:
  HCURSOR m_handle;
};

}  // namespace

HCURSOR LoadSystemCursor(int kind) {
  if (kind >= 0 && kind < kCursorGrab) {
    // Every widget asks for one; a system cursor's handle is the same for the
    // whole process, and looking it up again cost tens of microseconds.
    static std::atomic<HCURSOR> loaded[kCursorGrab] = {};
    HCURSOR handle = loaded[kind].load(std::memory_order_acquire);
    if (!handle) {
      handle = LoadCursorA(nullptr, MAKEINTRESOURCEA(kSystemCursors[kind]));
      loaded[kind].store(handle, std::memory_order_release);
    }
    return handle;
  }
  if (kind == kCursorGrab) {
    static CGrabCursorHolder grab;
    return grab.Get();
  }
  return nullptr;
}

HCURSOR CreateEmbeddedCursor() {
  std::vector<BYTE> bytes = GrabCursorResource();
  return reinterpret_cast<HCURSOR>(CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()),
                                                            FALSE, 0x00030000, kGrabSide, kGrabSide,
                                                            LR_DEFAULTCOLOR));
}

HCURSOR LoadCursorFile(const char* path) {
  if (!path) return nullptr;
  return static_cast<HCURSOR>(
      LoadImageA(nullptr, path, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_LOADFROMFILE));
}

}  // namespace Vexa::GUI
