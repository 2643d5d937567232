/*
 * Queues the deferred work of skin elements: opening widgets and windows under their parent, and
 * connecting controls to data objects by id. A connection is a pair of commands: one in the
 * builder's link list finds the object by id when it runs, the other goes to the skin and puts the
 * target back on a placeholder when the skin is cleared. The Connect methods differ in the
 * attribute they read and the placeholder they pass; QueueConnect does the shared work, except for
 * parameter infos, which are set by reference.
 */
#include "SkinEngine/UI/SkinConnectors.h"

#include <string>

#include "DataModel/Controls/CParamViewerConfig.h"
#include "SkinEngine/TConnectCommand.h"
#include "SkinEngine/UI/CSkinUIElementsHandler.h"

namespace Vexa::SkinEngine {

namespace {

using namespace DataModel::Objects;

// Binds a target to the model's placeholder of its kind when the skin is
// cleared, before any widget is deleted.
template <class T, class A>
class TPlaceholderCommand : public Core::ICommand {
 public:
  using Operation = void (T::*)(A);
  // Stores plain pointers and owns nothing: the target has to live until the command has run or
  // been dropped.
  TPlaceholderCommand(T* target, Operation operation, A placeholder)
      : m_pTarget(target), m_operation(operation), m_placeholder(placeholder) {}
  void Execute() override { (m_pTarget->*m_operation)(m_placeholder); }

 private:
  T* m_pTarget;
  Operation m_operation;
  // Held exactly as type A. When A is a reference, this member is one too, and the object behind
  // it must outlive the command.
  A m_placeholder;
};

// A null prefix counts as empty: "x_" and "param_id" give "x_param_id", null and "param_id" give
// "param_id".
std::string AttributeName(const char* prefix, const char* name) {
  return std::string(prefix ? prefix : "") + name;
}

}  // namespace

// A light parent is preferred to a native one; with neither, no command is queued. The parent and
// the reference widget are fixed now and not when the command runs, so call this before pushing
// the widget itself.
void CSkinUIElementsHandler::QueueWidgetOpen(GUI::IChildCreate& create, GUI::IWidget& widget) {
  GUI::IWidget* reference = m_referencePair.first;
  if (GUI::ILightWidget* light = GetCurrentLightParent())
    AddOpenCommand(&create, new TOpenWidgetCommand<GUI::ILightWidget>(create, widget, *light, reference));
  else if (GUI::IWidget* native = GetCurrentNativeParent())
    AddOpenCommand(&create, new TOpenWidgetCommand<GUI::IWidget>(create, widget, *native, reference));
}

// Same choice of parent as for widgets, but a window takes no reference widget.
void CSkinUIElementsHandler::QueueWindowOpen(GUI::IChildCreate& window) {
  if (GUI::ILightWidget* light = GetCurrentLightParent())
    AddOpenCommand(&window, new TOpenWindowCommand<GUI::ILightWidget>(window, *light));
  else if (GUI::IWidget* native = GetCurrentNativeParent())
    AddOpenCommand(&window, new TOpenWindowCommand<GUI::IWidget>(window, *native));
}

// Every connector: the deferred connect command into the link list, the
// placeholder command to the skin.
template <class S>
static void QueueConnect(CSkinModelFactory& builder, ISkinUI& skin, Core::TIConnect<S>* target,
                         const char* id, S* placeholder) {
  // A missing id is not an error: neither command is queued and the target keeps what it was
  // created with.
  if (!target || !id) return;
  using Target = Core::TIConnect<S>;
  builder.AppendLinkCommand(
      new TConnectByRefCommand<Target, S, S*>(builder.GetObjects(), target, &Target::Connect, id));
  // Without a placeholder the link is still queued; only the reset on clearing is left out.
  if (placeholder)
    skin.AddConnectCommand(new TPlaceholderCommand<Target, S*>(target, &Target::Connect, placeholder));
}

void CSkinUIElementsHandler::ConnectParam(IParamConnect* target, const Attributes& attributes,
                                          const char* prefix) {
  ISkinModel* model = m_skin.GetModel();
  // The type is spelled out because the placeholder may be a plain null or a pointer to a related
  // type, from which it could not be deduced.
  QueueConnect<ICaptureParam>(m_modelBuilder, m_skin, target,
                              attributes.GetValue(AttributeName(prefix, "param_id").c_str()),
                              model ? model->GetNotFoundParam() : nullptr);
}

void CSkinUIElementsHandler::ConnectConstParam(IConstParamConnect* target, const Attributes& attributes) {
  ISkinModel* model = m_skin.GetModel();
  // The not-found parameter also serves read-only targets, converted to its const interface. This
  // connector takes no prefix.
  QueueConnect<IConstCaptureParam>(m_modelBuilder, m_skin, target, attributes.GetValue("param_id"),
                                   model ? model->GetNotFoundParam() : nullptr);
}

void CSkinUIElementsHandler::ConnectCurve(IConstCurveConnect* target, const Attributes& attributes,
                                          const char* prefix) {
  ISkinModel* model = m_skin.GetModel();
  // With the prefix "x_" the id is read from "x_curve_id".
  QueueConnect<IConstCaptureCurve>(m_modelBuilder, m_skin, target,
                                   attributes.GetValue(AttributeName(prefix, "curve_id").c_str()),
                                   model ? model->GetNotFoundCurve() : nullptr);
}

void CSkinUIElementsHandler::ConnectConstString(IConstStringConnect* target, const Attributes& attributes,
                                                const char* prefix) {
  ISkinModel* model = m_skin.GetModel();
  // Reads the same attribute as ConnectString; the type of the target decides whether the string
  // is linked for reading only.
  QueueConnect<IConstCaptureString>(m_modelBuilder, m_skin, target,
                                    attributes.GetValue(AttributeName(prefix, "string_id").c_str()),
                                    model ? model->GetNotFoundString() : nullptr);
}

void CSkinUIElementsHandler::ConnectString(IStringConnect* target, const Attributes& attributes,
                                           const char* prefix) {
  ISkinModel* model = m_skin.GetModel();
  QueueConnect<ICaptureString>(m_modelBuilder, m_skin, target,
                               attributes.GetValue(AttributeName(prefix, "string_id").c_str()),
                               model ? model->GetNotFoundString() : nullptr);
}

void CSkinUIElementsHandler::ConnectSurface(IConstSurfaceConnect* target, const Attributes& attributes) {
  ISkinModel* model = m_skin.GetModel();
  QueueConnect<IConstCaptureSurface>(m_modelBuilder, m_skin, target, attributes.GetValue("surface_id"),
                                     model ? model->GetNotFoundSurface() : nullptr);
}

void CSkinUIElementsHandler::ConnectAction(IActionConnect* target, const Attributes& attributes) {
  const char* id = attributes.GetValue("action");
  // "action" wins whenever it is present, even if empty; "action_id" is read only when it is
  // missing.
  if (!id) id = attributes.GetValue("action_id");
  ISkinModel* model = m_skin.GetModel();
  QueueConnect<IConstAction>(m_modelBuilder, m_skin, target, id,
                             model ? model->GetNotFoundAction() : nullptr);
}

// Does by hand what QueueConnect does for pointers, since SetParamInfo takes a reference.
void CSkinUIElementsHandler::ConnectParamInfo(DataModel::Controls::CParamViewerConfig* target,
                                              const Attributes& attributes, const char* prefix) {
  using DataModel::Controls::CParamViewerConfig;
  const char* id = attributes.GetValue(AttributeName(prefix, "param_info_id").c_str());
  ISkinModel* model = m_skin.GetModel();
  // Stricter than QueueConnect: a reference cannot be null, so without a placeholder parameter not
  // even the link is queued.
  if (!target || !id || !model || !model->GetNotFoundParam()) return;
  m_modelBuilder.AppendLinkCommand(
      new TConnectByRefCommand<CParamViewerConfig, const IConstParamInfo, const IConstParamInfo&>(
          m_modelBuilder.GetObjects(), target, &CParamViewerConfig::SetParamInfo, id));
  // Refers to the info of the not-found parameter without copying it, so that parameter has to
  // exist until the skin has been cleared.
  const IConstParamInfo& placeholder = model->GetNotFoundParam()->GetInfo();
  m_skin.AddConnectCommand(new TPlaceholderCommand<CParamViewerConfig, const IConstParamInfo&>(
      target, &CParamViewerConfig::SetParamInfo, placeholder));
}

}  // namespace Vexa::SkinEngine
