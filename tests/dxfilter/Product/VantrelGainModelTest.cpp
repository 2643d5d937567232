// The plug-in models of VantrelGain.dll: instances made through the DLL's
// class factory share one process, so they share the shared model and keep
// their own per-instance model in their persist streams.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Audio/Plugin/IAudioPluginModel.h"
#include "DXPlugin/IDXCustomData.h"
#include "Product/ProductDefinition.h"
#include "SkinEngine/ISkinModel.h"
#include "SkinEngine/ObjectLookups.h"
#include "Support/DXFilterSupport.h"
#include "System/IThreadInvoker.h"

namespace {

using namespace DXFilterTest;
using Vexa::Audio::Plugin::IAudioPluginModel;
using Vexa::SkinEngine::ISkinModel;

// Lets ReadParam and WriteParam hand a lambda to a model's thread invoker. They create it with new
// and do not touch it again after Invoke.
class CBody : public Vexa::Core::ICommand {
 public:
  explicit CBody(std::function<void()> body) : m_body(std::move(body)) {}
  void Execute() override { m_body(); }

 private:
  std::function<void()> m_body;
};

// The DLL loaded as a host loads it, its filters made by its class factory.
class CVantrelGainModule {
 public:
  CVantrelGainModule() : m_module(LoadLibraryW(VantrelGainDllPath().c_str())) {}
  ~CVantrelGainModule() {
    // The filters go before the library: their Release code lies in the DLL, and calling it after
    // the DLL is unloaded would crash.
    for (IBaseFilter* filter : m_filters) filter->Release();
    if (m_module) FreeLibrary(m_module);
  }
  // A copy would release the same filters and free the same module a second time.
  CVantrelGainModule(const CVantrelGainModule&) = delete;
  CVantrelGainModule& operator=(const CVantrelGainModule&) = delete;

  // Null on failure; released with the module.
  IBaseFilter* Make() {
    if (!m_module) return nullptr;
    using TGetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    // Asking the DLL's own entry point for the class object bypasses the COM registry, so this
    // test runs without registering the plug-in.
    auto getClassObject = reinterpret_cast<TGetClassObject>(
        reinterpret_cast<void*>(GetProcAddress(m_module, "DllGetClassObject")));
    if (!getClassObject) return nullptr;
    IClassFactory* factory = nullptr;
    if (FAILED(getClassObject(VexaExt::DXPlugin::CLSID_VantrelGain, IID_IClassFactory,
                              reinterpret_cast<void**>(&factory))))
      return nullptr;
    IBaseFilter* filter = nullptr;
    const HRESULT hr = factory->CreateInstance(nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&filter));
    // Released before hr is checked, so the factory is let go on both paths.
    factory->Release();
    if (FAILED(hr)) return nullptr;
    // The list takes over the reference CreateInstance gave. Callers only borrow the pointer and
    // must not release it; Drop does that early.
    m_filters.push_back(filter);
    return filter;
  }
  // Removing the entry keeps the destructor from releasing the filter again. A pointer that is not
  // in the list is ignored.
  void Drop(IBaseFilter* filter) {
    for (auto it = m_filters.begin(); it != m_filters.end(); ++it) {
      if (*it != filter) continue;
      filter->Release();
      m_filters.erase(it);
      return;
    }
  }

 private:
  HMODULE m_module;
  std::vector<IBaseFilter*> m_filters;
};

// Null if the interface or the connections are absent. The interface reference is given back
// before the connections are used, so the result relies on the caller keeping the filter alive.
IAudioPluginModel* ModelOf(IBaseFilter* filter) {
  DX::IDXCustomData* data = nullptr;
  if (FAILED(filter->QueryInterface(DX::IID_IDXCustomData, reinterpret_cast<void**>(&data)))) return nullptr;
  const Vexa::Audio::Plugin::IPluginGUIConnections* connections = data->GetPluginInternals();
  data->Release();
  return connections ? connections->GetAudioPluginModel() : nullptr;
}

// A parameter of a model read or written on the model's own thread.
float ReadParam(ISkinModel* model, const char* id) {
  // Stays as the result when the id is not found; it differs from the 0 and 1 the test expects, so
  // a missing parameter fails the comparison.
  float value = -1000.f;
  // The lambda writes to a local by reference, so the command has to finish before this function
  // returns; the code relies on the final true for that.
  model->GetThreadInvoker()->Invoke(
      new CBody([&] {
        if (auto* param = Vexa::SkinEngine::FindParamObject(id, model->GetObjects()))
          value = param->GetValue();
      }),
      true);
  return value;
}

// An unknown id changes nothing and reports nothing; only a later ReadParam shows it.
void WriteParam(ISkinModel* model, const char* id, float value) {
  model->GetThreadInvoker()->Invoke(
      new CBody([&] {
        if (auto* param = Vexa::SkinEngine::FindParamObject(id, model->GetObjects())) param->SetValue(value);
      }),
      true);
}

TEST(VantrelGainModelTest, InstancesShareTheSharedModelAndTheStateCarriesTheirOwn) {
  CVantrelGainModule dll;
  IBaseFilter* first = dll.Make();
  IBaseFilter* second = dll.Make();
  ASSERT_NE(nullptr, first);
  ASSERT_NE(nullptr, second);
  IAudioPluginModel* firstModel = ModelOf(first);
  IAudioPluginModel* secondModel = ModelOf(second);
  ASSERT_NE(nullptr, firstModel);
  ASSERT_NE(nullptr, secondModel);
  ASSERT_NE(nullptr, firstModel->GetSharedModel());
  // Pointer identity is the test: one shared model for both instances, but a separate per-instance
  // model for each.
  EXPECT_EQ(firstModel->GetSharedModel(), secondModel->GetSharedModel());
  ASSERT_NE(nullptr, firstModel->GetModel());
  ASSERT_NE(nullptr, secondModel->GetModel());
  EXPECT_NE(firstModel->GetModel(), secondModel->GetModel());
  EXPECT_STREQ("instance", firstModel->GetModel()->GetId());

  // One instance's change of the shared model is every instance's.
  WriteParam(firstModel->GetSharedModel(), "show_value", 0.f);
  EXPECT_FLOAT_EQ(0.f, ReadParam(secondModel->GetSharedModel(), "show_value"));
  // Back to 1, the value read again at the end through the second instance.
  WriteParam(firstModel->GetSharedModel(), "show_value", 1.f);

  WriteParam(firstModel->GetModel(), "meter_scale", 1.f);
  // Still 0 in the second instance, which shows that the write of 1 stayed in the first.
  EXPECT_FLOAT_EQ(0.f, ReadParam(secondModel->GetModel(), "meter_scale"));
  // Starts as a failure, so S_OK below has to come from SaveState.
  HRESULT hr = E_FAIL;
  const std::vector<BYTE> bytes = SaveState(first, hr);
  ASSERT_EQ(S_OK, hr);
  const std::string text(bytes.begin() + 28, bytes.end());
  EXPECT_NE(std::string::npos, text.find("<model><instance><state>")) << text;

  // A fresh instance that nobody writes to, so the 1 read from it has to come from the loaded
  // state.
  IBaseFilter* third = dll.Make();
  ASSERT_NE(nullptr, third);
  ASSERT_NE(nullptr, ModelOf(third));
  ASSERT_EQ(S_OK, LoadState(third, bytes));
  EXPECT_FLOAT_EQ(1.f, ReadParam(ModelOf(third)->GetModel(), "meter_scale"));

  // The shared model outlives the instance that parsed it.
  ISkinModel* shared = firstModel->GetSharedModel();
  // After this firstModel may no longer be used, which is why the shared pointer was fetched
  // beforehand; the last read goes through the second instance.
  dll.Drop(first);
  EXPECT_EQ(shared, ModelOf(second)->GetSharedModel());
  EXPECT_FLOAT_EQ(1.f, ReadParam(ModelOf(second)->GetSharedModel(), "show_value"));
}

}  // namespace
