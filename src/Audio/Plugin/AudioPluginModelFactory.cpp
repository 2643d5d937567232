/*
 * Keeps one process-wide maker function in an atomic and calls it for each request, turning both
 * an absent maker and a throwing one into null.
 */
#include "Audio/Plugin/AudioPluginModelFactory.h"

#include <atomic>

namespace Vexa::Audio::Plugin {

namespace {
// Hosts create instances on any thread.
std::atomic<AudioPluginModelMaker> g_maker{nullptr};
}  // namespace

void SetAudioPluginModelMaker(AudioPluginModelMaker maker) { g_maker.store(maker); }

IAudioPluginModelHandle* CreateAudioPluginModel() {
  AudioPluginModelMaker maker = g_maker.load();
  if (!maker) return nullptr;
  try {
    return maker();
  } catch (...) {
    return nullptr;
  }
}

}  // namespace Vexa::Audio::Plugin
