#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "GUI/Dialogs/CFileOpenDialog.h"
#include "GUI/Dialogs/CFileSaveDialog.h"
#include "gui/Support/ProcessWindows.h"
#include "gui/Support/TestWindow.h"
#include "gui/Support/WindowStandIn.h"

using Vexa::GUI::Dialogs::CFileDialog;
using Vexa::GUI::Dialogs::CFileOpenDialog;
using Vexa::GUI::Dialogs::CFileSaveDialog;
using VexaTest::CInputLock;
using VexaTest::CTestWindow;
using VexaTest::CWindowStandIn;

namespace {

std::string Text(const char* text) { return text ? text : "<null>"; }

// What the dialog was given, copied field by field while the record lives.
struct SSeenRecord {
  int calls = 0;
  OPENFILENAMEA record = {};
  std::string filter;  // the whole filter text, NULs included
  std::string file;    // the file buffer as it came in
  std::string title;
  std::string defaultExtension;
  std::string initialDir;
};

// A dialog that shows nothing: it checks and copies the record, then answers
// as a system dialog would, writing the chosen path into the file buffer.
template <class TDialog>
class TRecordingDialog : public TDialog {
 public:
  SSeenRecord seen;
  BOOL answer = FALSE;
  std::string chosen;

 protected:
  BOOL ShowSystemDialog(OPENFILENAMEA* record) override {
    ++seen.calls;
    seen.record = *record;
    if (record->lpstrFilter) {
      const char* end = record->lpstrFilter;
      // The last pattern's NUL, then the two closing ones.
      while (end[0] || end[1]) ++end;
      seen.filter.assign(record->lpstrFilter, end + 3);
    }
    seen.file = Text(record->lpstrFile);
    seen.title = Text(record->lpstrTitle);
    seen.defaultExtension = Text(record->lpstrDefExt);
    seen.initialDir = Text(record->lpstrInitialDir);
    if (answer && record->lpstrFile) lstrcpynA(record->lpstrFile, chosen.c_str(), record->nMaxFile);
    return answer;
  }
};

using CRecordingOpen = TRecordingDialog<CFileOpenDialog>;
using CRecordingSave = TRecordingDialog<CFileSaveDialog>;

}  // namespace

TEST(CFileDialog, DefaultsFillTheRecordForOpenAndSave) {
  CTestWindow window;
  CWindowStandIn owner;
  owner.m_owner = window.Handle();
  CRecordingOpen open;
  CRecordingSave save;
  for (SSeenRecord* seen : {&open.seen, &save.seen}) {
    char* path = reinterpret_cast<char*>(1);
    if (seen == &open.seen)
      EXPECT_FALSE(open.Run(&owner, &path));
    else
      EXPECT_FALSE(save.Run(&owner, &path));
    EXPECT_EQ(nullptr, path);
    ASSERT_EQ(1, seen->calls);
    const OPENFILENAMEA& record = seen->record;
    // The record without its last three fields, as the target lays it out.
    EXPECT_EQ(static_cast<DWORD>(OPENFILENAME_SIZE_VERSION_400A), record.lStructSize);
    EXPECT_EQ(sizeof(void*) == 8 ? 136u : 76u, record.lStructSize);
    EXPECT_EQ(window.Handle(), record.hwndOwner);
    EXPECT_EQ(nullptr, record.hInstance);
    EXPECT_EQ(nullptr, record.lpstrFilter);
    EXPECT_EQ(nullptr, record.lpstrCustomFilter);
    EXPECT_EQ(0u, record.nMaxCustFilter);
    EXPECT_EQ(1u, record.nFilterIndex);
    EXPECT_NE(nullptr, record.lpstrFile);
    EXPECT_EQ(520u, record.nMaxFile);
    EXPECT_EQ("", seen->file);
    EXPECT_NE(nullptr, record.lpstrFileTitle);
    EXPECT_NE(record.lpstrFile, record.lpstrFileTitle);
    EXPECT_EQ(520u, record.nMaxFileTitle);
    EXPECT_EQ(nullptr, record.lpstrInitialDir);
    EXPECT_EQ(nullptr, record.lpstrTitle);
    EXPECT_EQ(0x1004u, record.Flags);
    EXPECT_EQ(0u, record.nFileOffset);
    EXPECT_EQ(0u, record.nFileExtension);
    EXPECT_EQ(nullptr, record.lpstrDefExt);
    EXPECT_EQ(0, record.lCustData);
    EXPECT_EQ(nullptr, record.lpfnHook);
    EXPECT_EQ(nullptr, record.lpTemplateName);
  }
}

TEST(CFileDialog, SettingsReachTheRecord) {
  CRecordingOpen dialog;
  dialog.SetTitle("Load Preset");
  dialog.SetDefaultExtension("preset");
  dialog.SetInitialPath("C:/Presets//Mine\\\\a.preset");
  dialog.AddFilter("Presets Files (*.preset)", "preset");
  dialog.AddFilter("All", nullptr);
  dialog.AddFilter("Skins", "");
  char* path = nullptr;
  EXPECT_FALSE(dialog.Run(nullptr, &path));
  const OPENFILENAMEA& record = dialog.seen.record;
  EXPECT_EQ(nullptr, record.hwndOwner);
  EXPECT_EQ("Load Preset", dialog.seen.title);
  EXPECT_EQ("preset", dialog.seen.defaultExtension);
  EXPECT_EQ("C:\\Presets\\Mine\\a.preset", dialog.seen.file);
  EXPECT_EQ("<null>", dialog.seen.initialDir);
  EXPECT_EQ(1u, record.nFilterIndex);
  const std::string expected("Presets Files (*.preset)\0*.preset\0All\0*.\0Skins\0*.\0\0\0", 52);
  EXPECT_EQ(expected, dialog.seen.filter);
}

TEST(CFileDialog, OneFilterGivesItsTextWithTheClosingNuls) {
  CRecordingSave dialog;
  dialog.AddFilter("Presets Files (*.preset)", "preset");
  char* path = nullptr;
  dialog.Run(nullptr, &path);
  const std::string expected("Presets Files (*.preset)\0*.preset\0\0\0", 36);
  EXPECT_EQ(expected, dialog.seen.filter);
}

TEST(CFileDialog, SwitchesSetTheirFlags) {
  struct SCase {
    bool addToRecent, showReadOnly, fileMustExist;
    DWORD flags;
  };
  const SCase cases[] = {
      {true, false, true, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST},
      {false, false, true, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_DONTADDTORECENT},
      {true, true, true, OFN_FILEMUSTEXIST},
      {true, false, false, OFN_HIDEREADONLY},
      {false, true, false, OFN_DONTADDTORECENT},
  };
  for (const SCase& c : cases) {
    CRecordingSave dialog;
    dialog.SetAddToRecent(c.addToRecent);
    dialog.SetShowReadOnly(c.showReadOnly);
    dialog.SetFileMustExist(c.fileMustExist);
    char* path = nullptr;
    dialog.Run(nullptr, &path);
    EXPECT_EQ(c.flags, dialog.seen.record.Flags) << c.addToRecent << c.showReadOnly << c.fileMustExist;
  }
}

TEST(CFileDialog, TitleSetToNullPassesNoTitleAndEmptyPassesEmpty) {
  CRecordingOpen dialog;
  dialog.SetTitle("Choose");
  dialog.SetTitle(nullptr);
  char* path = nullptr;
  dialog.Run(nullptr, &path);
  EXPECT_EQ(nullptr, dialog.seen.record.lpstrTitle);

  CRecordingOpen empty;
  empty.SetTitle("");
  empty.Run(nullptr, &path);
  ASSERT_NE(nullptr, empty.seen.record.lpstrTitle);
  EXPECT_EQ("", empty.seen.title);
}

TEST(CFileDialog, LongInitialPathIsCutTo519CharactersAndTerminated) {
  CRecordingOpen dialog;
  const std::string longPath = "C:\\" + std::string(597, 'a');
  ASSERT_EQ(600u, longPath.size());
  dialog.SetInitialPath(longPath.c_str());
  char* path = nullptr;
  dialog.Run(nullptr, &path);
  EXPECT_EQ(longPath.substr(0, 519), dialog.seen.file);

  CRecordingOpen cleared;
  cleared.SetInitialPath("C:\\x.preset");
  cleared.SetInitialPath(nullptr);
  cleared.Run(nullptr, &path);
  EXPECT_EQ("", cleared.seen.file);
}

TEST(CFileDialog, ConfirmedRunHandsOutACopyOfTheChosenPath) {
  CRecordingOpen dialog;
  dialog.answer = TRUE;
  dialog.chosen = "C:\\Presets\\chosen.preset";
  char* path = nullptr;
  ASSERT_TRUE(dialog.Run(nullptr, &path));
  ASSERT_NE(nullptr, path);
  EXPECT_STREQ("C:\\Presets\\chosen.preset", path);
  delete[] path;
  // A second run reads the same settings.
  dialog.chosen = "D:\\other";
  path = nullptr;
  ASSERT_TRUE(dialog.Run(nullptr, &path));
  EXPECT_STREQ("D:\\other", path);
  delete[] path;
  EXPECT_EQ(2, dialog.seen.calls);
  EXPECT_FALSE(dialog.Run(nullptr, nullptr));
  EXPECT_EQ(2, dialog.seen.calls);
}

namespace {

// The dialog's file-name box: the edit inside the file-name combo box
// (cmb13, a ComboBoxEx under Wine) of the Explorer style, else the plain
// edit (edt1).
HWND FindFileNameBox(HWND dialog) {
  const HWND combo = GetDlgItem(dialog, 0x47C);
  const HWND edit = combo ? VexaTest::FindDescendant(combo, "Edit") : nullptr;
  return edit ? edit : GetDlgItem(dialog, 0x480);
}

// Ends the process with the tests' verdict once gtest has printed it,
// skipping Wine's shell and COM shutdown.
void EndProcessNow() {
  std::fflush(nullptr);
  TerminateProcess(GetCurrentProcess(), testing::UnitTest::GetInstance()->Passed() ? 0 : 1);
}

// A process that ran a real file dialog can hang in Wine's shell shutdown
// while the next test process opens its dialog (seen with parallel tests),
// and once hung at exit by itself, holding the input lock for every waiter.
// So the lock is held until this process is gone (the next waiter is granted
// the abandoned lock), and the process goes right after its results: the
// first handler run at exit terminates it.
void HoldInputLockUntilExit() {
  static CInputLock* const lock = [] {
    std::atexit(&EndProcessNow);
    return new CInputLock;
  }();
  (void)lock;
}

// Drives the modal dialog that the test thread runs: waits for it, then
// runs the action on it once. A dialog still open ten seconds later gets
// Cancel and WM_CLOSE, until Stop, so the test cannot hang in the modal loop.
class CDialogDriver {
 public:
  explicit CDialogDriver(std::function<void(HWND)> action) {
    // The process's first window calls, made here before the driver thread's:
    // Wine's one-time set-up of its window layer, entered at once by the
    // driver's search and the dialog's class registration, deadlocked the
    // test process (seen as a test hanging under parallel load).
    if (HWND warm = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
      DestroyWindow(warm);
    VexaTest::FindVisibleProcessWindow("#32770");
    m_thread = std::thread([this, action] {
      HWND dialog = nullptr;
      const DWORD start = GetTickCount();
      while (!m_stop && !dialog && GetTickCount() - start < 60000) {
        dialog = VexaTest::FindVisibleProcessWindow("#32770");
        if (!dialog) Sleep(10);
      }
      m_found = dialog != nullptr;
      if (!dialog) return;
      Sleep(200);
      action(dialog);
      const DWORD acted = GetTickCount();
      while (!m_stop) {
        Sleep(50);
        if (GetTickCount() - acted < 10000) continue;
        const HWND open = VexaTest::FindVisibleProcessWindow("#32770");
        if (open) {
          PostMessageA(open, WM_COMMAND, IDCANCEL, 0);
          PostMessageA(open, WM_CLOSE, 0, 0);
        }
      }
    });
  }
  ~CDialogDriver() { Stop(); }
  // Called once the dialog's Run returned.
  void Stop() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
  }
  bool FoundDialog() const { return m_found; }

 private:
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_found{false};
  std::thread m_thread;
};

void Click(HWND dialog, int id) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(GetDlgItem(dialog, id), BM_CLICK, 0, 0, SMTO_NORMAL, 5000, &result);
}

}  // namespace

TEST(CFileDialog, RealOpenDialogReturnsTheTypedPath) {
  char folder[MAX_PATH] = {};
  ASSERT_NE(0u, GetTempPathA(MAX_PATH, folder));
  char file[MAX_PATH] = {};
  ASSERT_NE(0u, GetTempFileNameA(folder, "vxd", 0, file));
  char full[MAX_PATH] = {};
  ASSERT_NE(0u, GetFullPathNameA(file, MAX_PATH, full, nullptr));
  const std::string typed = full;

  HoldInputLockUntilExit();
  CTestWindow window;
  CWindowStandIn owner;
  owner.m_owner = window.Handle();
  CFileOpenDialog dialog;
  dialog.SetTitle("Load Preset");
  dialog.AddFilter("All Files (*.*)", "*");
  std::atomic<bool> boxFound{false};
  std::atomic<bool> ownedByWindow{false};
  CDialogDriver driver([&](HWND shown) {
    ownedByWindow = GetWindow(shown, GW_OWNER) == window.Handle();
    const HWND box = FindFileNameBox(shown);
    boxFound = box != nullptr;
    if (!box) return;
    DWORD_PTR result = 0;
    SendMessageTimeoutA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""), SMTO_NORMAL, 5000, &result);
    for (char character : typed) {
      PostMessageA(box, WM_CHAR, static_cast<unsigned char>(character), 1);
    }
    // The characters are posted: wait until the box shows them all.
    char shownText[MAX_PATH] = {};
    for (int i = 0; i < 300; ++i) {
      SendMessageTimeoutA(box, WM_GETTEXT, MAX_PATH, reinterpret_cast<LPARAM>(shownText), SMTO_NORMAL, 5000,
                          &result);
      if (typed == shownText) break;
      Sleep(10);
    }
    Click(shown, IDOK);
  });
  char* path = nullptr;
  const bool chosen = dialog.Run(&owner, &path);
  driver.Stop();
  ASSERT_TRUE(driver.FoundDialog());
  EXPECT_TRUE(boxFound);
  EXPECT_TRUE(ownedByWindow);
  EXPECT_TRUE(chosen);
  ASSERT_NE(nullptr, path);
  EXPECT_EQ(0, lstrcmpiA(typed.c_str(), path)) << path;
  delete[] path;
  DeleteFileA(file);
}

TEST(CFileDialog, CancelledOpenDialogGivesFalseAndANullPath) {
  HoldInputLockUntilExit();
  CFileOpenDialog dialog;
  dialog.AddFilter("Presets Files (*.preset)", "preset");
  CDialogDriver driver([](HWND shown) { Click(shown, IDCANCEL); });
  char* path = reinterpret_cast<char*>(1);
  EXPECT_FALSE(dialog.Run(nullptr, &path));
  driver.Stop();
  ASSERT_TRUE(driver.FoundDialog());
  EXPECT_EQ(nullptr, path);
}
