/*
 * Checks that saving and restoring plug-in state leaves the core lock free while the editor
 * handles its part. A probe editor starts a thread that takes the lock from inside Serialize and
 * DeSerialize, and counts the probes that did not get it in time. The first test runs four state
 * operations, each on a fresh core, and joins the probe threads after the operation returns. The
 * second checks the order of the keys around the editor's part and that the text survives a round
 * trip.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Audio/Plugin/CAudioPluginInternals.h"
#include "plugin/Support/PluginCoreTestSupport.h"

using namespace PluginTest;
using Plugin::CAudioPluginInternals;

namespace {

// An editor that, inside its part of the state, asks another thread to take
// the core lock, as the GUI thread does for a parameter write while the real
// editor waits for it. It records whether that thread got the lock in time.
class CLockProbeEditor : public CFakeEditor {
 public:
  bool Serialize(Vexa::Serialization::IWriteDataStream& stream) const override {
    Probe();
    return CFakeEditor::Serialize(stream);
  }
  bool DeSerialize(const Vexa::Serialization::IReadDataStream& stream) override {
    Probe();
    return CFakeEditor::DeSerialize(stream);
  }

  // Joins the probes, which finish once the state operation released the lock.
  void JoinProbes() {
    // Must run before the editor is destroyed: a std::thread that is still joinable terminates the
    // program in its destructor.
    for (std::thread& thread : m_threads) thread.join();
    m_threads.clear();
  }

  // Null turns probing off, which lets a test build a state first and count only the operation it
  // is about.
  Vexa::Core::ILock* lock = nullptr;
  mutable int probes = 0;
  mutable int blocked = 0;

 private:
  // Waits with a deadline instead of joining: if the caller held the core lock, a join here would
  // never return. After 5 seconds the probe counts as blocked and its thread is left for
  // JoinProbes.
  void Probe() const {
    if (!lock) return;
    ++probes;
    Vexa::Core::ILock* target = lock;
    // Shared with the thread because a blocked probe finishes after this function has returned; a
    // local flag would be gone by then.
    std::shared_ptr<std::atomic<bool>> done(new std::atomic<bool>(false));
    m_threads.emplace_back([target, done] {
      target->Lock();
      target->Unlock();
      *done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!*done && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (!*done) ++blocked;
  }

  mutable std::vector<std::thread> m_threads;
};

struct CStateOperation {
  const char* name;
  // The state text is complete; only the "read" operation uses it.
  std::function<void(CAudioPluginInternals&, const std::string& state)> run;
};

TEST(CAudioPluginStateLockTest, EditorPartIsHandledWithoutTheCoreLock) {
  // The fixture bank holds complete states with a "GUI" part.
  CTempFolder folder("lock-bank");
  const std::filesystem::path bank = folder.Native("Presets/factory.presets");
  std::filesystem::create_directories(bank.parent_path());
  std::filesystem::copy_file(std::filesystem::path(VEXA_TEST_FIXTURES) / "Presets" / "factory.presets", bank);

  const CStateOperation operations[] = {
      {"write", [](CAudioPluginInternals& core, const std::string&) { StateText(core); }},
      {"read",
       [](CAudioPluginInternals& core, const std::string& state) {
         EXPECT_NE(Plugin::kStateReadRejected,
                   core.ReadStateText(state.c_str(), static_cast<int>(state.size())));
       }},
      {"undo point", [](CAudioPluginInternals& core, const std::string&) { core.GetHistory().SaveState(); }},
      {"factory preset", [](CAudioPluginInternals& core, const std::string&) {
         ASSERT_GT(core.GetPresets().GetCount(), 0);
         EXPECT_TRUE(core.GetPresets().GetAt(0)->Apply());
       }}};
  for (const CStateOperation& operation : operations) {
    SCOPED_TRACE(operation.name);
    CCoreBench bench("lock", folder.Framework("Presets\\factory.presets"));
    CFilterRecipe recipe;
    recipe.params = {{-60.f, 60.f, 0.f}, {0.f, 1.f, 0.5f}};
    recipe.outputParams = 1;
    CLockProbeEditor* editor = new CLockProbeEditor;
    CAudioPluginInternals& core = bench.Create(new CTestFilter(recipe), editor);
    const std::string state = StateText(core);
    // Set after StateText, so that first write is not probed.
    editor->lock = &core.GetLock();
    operation.run(core, state);
    editor->JoinProbes();
    // Without this an operation that never reached the editor would pass, as nothing could be
    // blocked.
    EXPECT_GT(editor->probes, 0);
    EXPECT_EQ(0, editor->blocked);
  }
}

// The editor's lock stays null here, so Probe returns at once and no thread is started.
TEST(CAudioPluginStateLockTest, StateKeysKeepTheirOrderAroundTheEditorPart) {
  CCoreBench bench("lock-order");
  CFilterRecipe recipe;
  recipe.params = {{-60.f, 60.f, 0.f}};
  CLockProbeEditor* editor = new CLockProbeEditor;
  CAudioPluginInternals& core = bench.Create(new CTestFilter(recipe), editor);
  // The expected keys have a settings element after each of the two defaults switched off here,
  // and none after MIDIOutputDefault, which is left alone.
  core.GetMIDIInputDefault().SetValue(false);
  core.GetAutomationOutputDefault().SetValue(false);
  editor->skin = "mine.xml";
  const std::string text = StateText(core);
  const char* keys[] = {"<version>",
                        "<progName>",
                        "<bypass>",
                        "<inputParams>",
                        "<MIDIInputDefault>",
                        "<MIDIInputSettings>",
                        "<MIDIOutputDefault>",
                        "<GUI><skin>mine.xml</skin></GUI>",
                        "<model />",
                        "<AutomationOutputDefault>",
                        "<AutomationOutputSettings>"};
  size_t position = 0;
  for (const char* key : keys) {
    // Each search starts at the previous hit, so a key that occurs only earlier in the text is not
    // found and the order is proven.
    const size_t found = text.find(key, position);
    ASSERT_NE(std::string::npos, found) << key << " in " << text;
    position = found;
  }
  // A copy written without the lock reads back to the same state.
  CCoreBench other("lock-order-copy");
  CAudioPluginInternals& copy = other.Create(new CTestFilter(recipe), new CFakeEditor);
  EXPECT_EQ(Plugin::kStateReadComplete, copy.ReadStateText(text.c_str(), static_cast<int>(text.size())));
  EXPECT_EQ(text, StateText(copy));
}

}  // namespace
