/*
 * Loads a plug-in's own skin model and an optional shared one, and keeps both in step with the
 * current connections. Work on the models is passed to a message loop through RunOnLoop, so that
 * loading, saving and deleting happen there and not on the caller's thread. The shared model lives
 * in a registry keyed by its file path and is counted by reference, while the plug-in's own model
 * belongs to this object alone. Change events of both models arrive at two commands, which pass
 * them on to this object's relays.
 */
#include "Audio/Plugin/Editor/CAudioPluginModel.h"

#include <string>
#include <utility>

#include "Audio/Plugin/Editor/RegisterPluginSkinObjects.h"
#include "Audio/Plugin/IAudioPluginDataPath.h"
#include "Core/TOwnership.h"
#include "CoreUtilities/CMemMessageLog.h"
#include "CoreUtilities/FileHelpers.h"
#include "Serialization/CMemDataObject.h"
#include "Serialization/CSharedObjectRegistry.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/ModelFiles.h"
#include "System/CDiagnostics.h"

namespace Vexa::Audio::Plugin {

using SkinEngine::CSkinModel;
using SkinEngine::ISkinModel;

namespace {

// Wraps a callable as a command so that a lambda can be handed to the message loop.
template <class F>
class TBodyCommand : public virtual Core::ICommand {
 public:
  explicit TBodyCommand(F body) : m_body(std::move(body)) {}
  void Execute() override { m_body(); }

 private:
  F m_body;
};

bool FileIsThere(const Core::CCharString& path) {
  // An empty path, which is what a missing data path yields, is refused before the file system is
  // asked.
  return path.GetLength() > 0 && CoreUtilities::FileExists(path.GetText());
}

// A dropped model file tells nobody but the developer why.
bool DropsOnError(const CoreUtilities::CMemMessageLog& log, const char* path) {
  // The log decides about a model's fate: one counted message is enough to drop it, and all
  // messages then go to the diagnostics.
  if (log.GetMessageCount(0) == 0) return false;
  std::string head = std::string("Plug-in model file not loaded: ") + path;
  System::WriteDiagnostic(head.c_str());
  const CoreUtilities::CMemMessageLog::CMessages& messages = log.GetMessages();
  for (int i = 0; i < messages.GetSize(); ++i) System::WriteDiagnostic(messages[i].text.GetText());
  return true;
}

void Subscribe(ISkinModel* model, Core::ICommand* stateCommand, Core::ICommand* editedCommand) {
  model->GetPersistentStateChangedEvent()->AppendListener(stateCommand);
  model->GetPersistentValueEditedEvent()->AppendListener(editedCommand);
}

// Has to mirror Subscribe with the same two commands, or a model would keep a pointer to a command
// of an object that is gone.
void Unsubscribe(ISkinModel* model, Core::ICommand* stateCommand, Core::ICommand* editedCommand) {
  model->GetPersistentStateChangedEvent()->RemoveListener(stateCommand);
  model->GetPersistentValueEditedEvent()->RemoveListener(editedCommand);
}

}  // namespace

// Loads in two passes with the plug-in's objects registered in between, so they are already in the
// model when the full parse runs. It returns false for a null model or path, or when either pass
// fails; a failed pre-parse registers nothing.
bool LoadPluginModelFile(Core::IMessageLog* log, ISkinModel* model, const char* path,
                         const IPluginGUIConnections& connections, Core::ICommand* stateCommand,
                         Core::ICommand* editedCommand, ISkinModel* shared) {
  if (!model || !path) return false;
  SkinEngine::CSkinParser parser(log);
  SkinEngine::CSkinModelFactory factory(log, &parser, model, nullptr);
  if (!factory.PreParseModel(path)) return false;
  RegisterPluginSkinObjects(connections, *model, factory.GetExposure(), stateCommand, editedCommand, nullptr,
                            nullptr);
  // The shared model is optional; without one the file is parsed with the plug-in's objects alone.
  if (shared) SkinEngine::ExportModelObjects(model, shared, factory.GetExposure());
  return factory.ParseModel(path);
}

CAudioPluginModel::CAudioPluginModel()
    : m_pModel(nullptr),
      m_pSharedModel(nullptr),
      m_stateChangedCommand(this, &CAudioPluginModel::OnStateChanged),
      m_editedCommand(this, &CAudioPluginModel::OnEdited) {}

// Both unloads run while the loop and the two commands still exist, since these members are
// destroyed only after this body.
CAudioPluginModel::~CAudioPluginModel() {
  UnloadModel();
  UnloadSharedModel();
}

void CAudioPluginModel::GetModelFilePath(Core::CCharString& path) const {
  // Cleared first, so the caller gets an empty path and not its old content when there is no data
  // path.
  path.Assign("");
  if (const IAudioPluginDataPath* dataPath = m_connections.GetDataPath())
    path.Assign(dataPath->GetModelFile());
}

void CAudioPluginModel::GetSharedModelFilePath(Core::CCharString& path) const {
  path.Assign("");
  if (const IAudioPluginDataPath* dataPath = m_connections.GetDataPath())
    path.Assign(dataPath->GetSharedModelFile());
}

void CAudioPluginModel::SetConnections(const IPluginGUIConnections* connections) {
  // Copied before loading, because both file paths and the registered objects come from the stored
  // connections.
  m_connections.CopyFrom(connections);
  if (connections) {
    // The shared model goes first because LoadModel passes it on to the parse of the plug-in's own
    // file. Unloading below runs the other way round, so the own model is gone before the shared
    // one is let go.
    LoadSharedModel();
    LoadModel();
  } else {
    UnloadModel();
    UnloadSharedModel();
  }
}

template <class F>
void CAudioPluginModel::RunOnLoop(F body) const {
  // The bodies capture locals such as the path by reference, and callers use the results at once,
  // so the body must have finished when Invoke returns. An Invoke that only queued the command
  // would leave it with dangling references.
  GetLoop()->Invoke(new TBodyCommand<F>(std::move(body)), true);
}

System::CMessageLoopThread* CAudioPluginModel::GetLoop() const { return m_loop.Get(); }

// Called only from bodies run through RunOnLoop, so a model is created on the same loop that later
// deletes it.
CSkinModel* CAudioPluginModel::CreateModel() const {
  System::CMessageLoopThread* loop = GetLoop();
  return new CSkinModel(&loop->GetTimerSerializer(), loop, nullptr);
}

void CAudioPluginModel::LoadSharedModel() {
  // A shared model already held is kept, even if the new connections name another file; it is let
  // go only by connecting null or by destruction.
  if (m_pSharedModel) return;
  Core::CCharString path;
  GetSharedModelFilePath(path);
  if (!FileIsThere(path)) return;
  RunOnLoop([this, &path] {
    m_sharedModelFilePath.Assign(path.GetText());
    Serialization::CSharedObjectRegistry& registry = Serialization::CSharedObjectRegistry::GetSharedModels();
    if (Serialization::CSharedObjectHolder* found = registry.Find(path.GetText())) {
      // Another instance has loaded this file already, so this one only adds its reference, which
      // UnloadSharedModel gives back.
      found->AddReference();
      m_pSharedModel = static_cast<CSkinModel*>(found->GetSharedObject());
    } else {
      CSkinModel* model = CreateModel();
      auto* holder = new Serialization::CSharedObjectHolder(new Core::TOwnership<CSkinModel>(model, 1));
      CoreUtilities::CMemMessageLog log;
      // The log is a local, so the model may point to it only until this body ends; a model that
      // is kept has its log reset to null below.
      model->GetObjects()->SetMessageLog(&log);
      SkinEngine::ParseModelFile(&log, path.GetText(), model);
      GetLoop()->GetTimerSerializer().ResetCounters();
      if (DropsOnError(log, path.GetText())) {
        // The holder was never registered, so no other instance can have found the failed model.
        // The pointer stays null, and the next connection tries the file again.
        holder->Release();
      } else {
        registry.Insert(path.GetText(), holder);
        m_pSharedModel = model;
        model->GetObjects()->SetMessageLog(nullptr);
      }
    }
    // Needed for a found model as well as for a new one, since the commands belong to this
    // instance and not to the model.
    if (m_pSharedModel) Subscribe(m_pSharedModel, &m_stateChangedCommand, &m_editedCommand);
  });
}

void CAudioPluginModel::LoadModel() {
  // The old model goes even when the new path is empty or its file is missing; this object then
  // has no model of its own.
  UnloadModel();
  Core::CCharString path;
  GetModelFilePath(path);
  if (!FileIsThere(path)) return;
  RunOnLoop([this, &path] {
    m_pModel = CreateModel();
    m_modelFilePath.Assign(path.GetText());
    CoreUtilities::CMemMessageLog log;
    m_pModel->GetObjects()->SetMessageLog(&log);
    LoadPluginModelFile(&log, m_pModel, path.GetText(), m_connections, &m_stateChangedCommand,
                        &m_editedCommand, m_pSharedModel);
    GetLoop()->GetTimerSerializer().ResetCounters();
    if (DropsOnError(log, path.GetText())) {
      // Nothing has been subscribed at this point, so the model can be deleted directly. The null
      // pointer makes later unloads and saves skip it.
      delete m_pModel;
      m_pModel = nullptr;
      m_modelFilePath.Assign("");
    } else {
      Subscribe(m_pModel, &m_stateChangedCommand, &m_editedCommand);
      // The log dies with this body, so the surviving model must not keep its address.
      m_pModel->GetObjects()->SetMessageLog(nullptr);
    }
  });
}

void CAudioPluginModel::UnloadModel() {
  if (!m_pModel) return;
  RunOnLoop([this] {
    Unsubscribe(m_pModel, &m_stateChangedCommand, &m_editedCommand);
    delete m_pModel;
    m_pModel = nullptr;
    m_modelFilePath.Assign("");
  });
}

void CAudioPluginModel::UnloadSharedModel() {
  if (!m_pSharedModel) return;
  RunOnLoop([this] {
    // The shared model may live on in other instances and would otherwise still call the commands
    // of this one after its destruction.
    Unsubscribe(m_pSharedModel, &m_stateChangedCommand, &m_editedCommand);
    m_pSharedModel = nullptr;
    Serialization::CSharedObjectRegistry& registry = Serialization::CSharedObjectRegistry::GetSharedModels();
    // Looked up by the path kept from loading, because the connections, and with them the data
    // path, may have been cleared already.
    if (Serialization::CSharedObjectHolder* holder = registry.Find(m_sharedModelFilePath.GetText())) {
      // With two instances on one file, the first to unload sees a count of 2 and only releases.
      // The second sees 1 and removes the entry first, so that the registry never offers a holder
      // that is about to go.
      if (holder->GetReferenceCount() == 1) registry.Remove(m_sharedModelFilePath.GetText());
      holder->Release();
    }
    m_sharedModelFilePath.Assign("");
  });
}

const char* CAudioPluginModel::GetSerializationKey() const {
  // Needs a loaded model, which both callers check first. Saving and loading share this key, so a
  // changed id in the model file means that state saved under the old id is no longer found.
  const char* id = m_pModel->GetId();
  return id && *id ? id : "model";
}

bool CAudioPluginModel::Serialize(Serialization::IWriteDataStream& stream) const {
  // Having no model is not an error: nothing is written and the rest of the state can still be
  // saved.
  if (!m_pModel) return true;
  RunOnLoop([this, &stream] { stream.WriteObject(GetSerializationKey(), *m_pModel); });
  return true;
}

bool CAudioPluginModel::DeSerialize(const Serialization::IReadDataStream& stream) {
  if (!m_pModel) return true;
  RunOnLoop([this, &stream] {
    // Nothing readable was saved: the persistent values return to their
    // defaults. The model applies no state it cannot read, so an empty one
    // is applied rather than read.
    if (!stream.ReadObject(GetSerializationKey(), *m_pModel))
      m_pModel->ApplyState(SkinEngine::CSkinModel::CState());
  });
  return true;
}

// Listeners attach to the relay and not to a model, so they stay connected when a model is
// unloaded and loaded again.
void CAudioPluginModel::OnStateChanged() { m_stateChangedRelay.Notify(); }

void CAudioPluginModel::OnEdited() { m_editedRelay.Notify(); }

}  // namespace Vexa::Audio::Plugin
