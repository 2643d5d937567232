#pragma once

#include "Audio/Plugin/AudioPluginModelFactory.h"
#include "Audio/Plugin/CGUIConnections.h"
#include "Core/CCharString.h"
#include "Core/IMessageLog.h"
#include "Core/TCommand.h"
#include "Core/TSingletonInstance.h"
#include "Serialization/ISerializable.h"
#include "SkinEngine/CSkinModel.h"
#include "System/CCriticalSection.h"
#include "System/CMTEventProvider.h"
#include "System/CMessageLoop.h"

namespace Vexa::Audio::Plugin {

// Parses the per-instance model file at path into model with the plug-in's
// own objects at hand: after the pre-parse the plug-in's "dsp." and "midi."
// objects the file uses are registered (following the two commands, either
// may be null), then the exposed objects of shared (may be null) that the
// file uses, under the shared model's id and a dot; then the file is parsed,
// creating every object it declares. Runs on the models' thread. False when
// the pre-parse or the parse fails; messages go to log only.
bool LoadPluginModelFile(Core::IMessageLog* log, SkinEngine::ISkinModel* model, const char* path,
                         const IPluginGUIConnections& connections, Core::ICommand* stateCommand,
                         Core::ICommand* editedCommand, SkinEngine::ISkinModel* shared);

// The models of one plug-in instance, from the files its data path names
// ("Model/model.model" and "Model/shared.model"). Both live on the
// process-wide message-loop thread, taken at first use; every load, unload,
// save and restore runs there while the caller waits, so the caller must
// hold no lock that thread may need (the core's lock included). The shared
// model of one file is parsed once per process and deleted with its last
// user. A file that is missing or parses with an error gives no model (its
// messages go to the diagnostic output only).
//
//   CAudioPluginModel model;
//   model.SetConnections(&connections);  // loads shared, then per-instance
//   model.Serialize(stream);             // per-instance values only
//   model.SetConnections(nullptr);       // unloads both
class CAudioPluginModel : public virtual IAudioPluginModelHandle {
 public:
  CAudioPluginModel();
  CAudioPluginModel(const CAudioPluginModel&) = delete;
  CAudioPluginModel& operator=(const CAudioPluginModel&) = delete;
  ~CAudioPluginModel() override;

  // The maker the module installs for the plug-in core.
  static IAudioPluginModelHandle* Create() { return new CAudioPluginModel(); }

  // The data path's file, "" without one.
  virtual void GetModelFilePath(Core::CCharString& path) const;
  virtual void GetSharedModelFilePath(Core::CCharString& path) const;

  // Copies the record (all null for null); with one, loads the shared then
  // the per-instance model, without, unloads them in the other order.
  void SetConnections(const IPluginGUIConnections* connections) override;

  // Nothing when a shared model is held already.
  void LoadSharedModel();
  // Unloads the per-instance model first, so calling it again reloads.
  void LoadModel();
  void UnloadModel();
  void UnloadSharedModel();

  SkinEngine::ISkinModel* GetModel() override { return m_pModel; }
  const SkinEngine::ISkinModel* GetModel() const override { return m_pModel; }
  SkinEngine::ISkinModel* GetSharedModel() override { return m_pSharedModel; }
  const SkinEngine::ISkinModel* GetSharedModel() const override { return m_pSharedModel; }
  Core::IEventProvider* GetPersistentStateChangedEvent() override { return &m_stateChangedRelay; }
  Core::IEventProvider* GetPersistentValueEditedEvent() override { return &m_editedRelay; }

  // The per-instance model's state as one object under the model's id
  // ("model" when it has none); nothing without a model. Always true.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // Reads the object under the same key; an unreadable or missing one resets
  // the model as if nothing had been saved. Always true.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

 private:
  using CThreadReference = Core::TSingletonInstance<System::CMessageLoopThread, System::CCriticalSection>;

  // Runs body on the message-loop thread and waits for it.
  template <class F>
  void RunOnLoop(F body) const;
  System::CMessageLoopThread* GetLoop() const;
  SkinEngine::CSkinModel* CreateModel() const;
  const char* GetSerializationKey() const;
  void OnStateChanged();
  void OnEdited();

  SkinEngine::CSkinModel* m_pModel;        // owned
  SkinEngine::CSkinModel* m_pSharedModel;  // owned by its registry holder
  CGUIConnections m_connections;
  mutable CThreadReference m_loop;
  Core::CCharString m_modelFilePath;
  Core::CCharString m_sharedModelFilePath;
  System::CMTEventProvider m_stateChangedRelay;
  Core::TCommand<CAudioPluginModel> m_stateChangedCommand;
  System::CMTEventProvider m_editedRelay;
  Core::TCommand<CAudioPluginModel> m_editedCommand;
};

}  // namespace Vexa::Audio::Plugin
