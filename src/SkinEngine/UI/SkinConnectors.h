#pragma once

#include "Core/ICommand.h"
#include "Core/TIConnect.h"
#include "DataModel/Objects/IAction.h"
#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/Objects/IConstStringInfo.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "GUI/IChildCreate.h"
#include "GUI/ILightWidget.h"
#include "GUI/IWidget.h"

// The deferred commands of the SKIN builders: the open commands that create
// the widgets' windows once the whole tree is built and bound, and the connect
// targets the handler's connectors (CSkinUIElementsHandler::ConnectParam and
// its siblings) bind to the skin's model objects.

namespace Vexa::DataModel::Controls {
class CParamViewerConfig;
}  // namespace Vexa::DataModel::Controls
namespace Vexa::SkinEngine {

// What a widget of each kind connects through (the target of a connector).
using IParamConnect = Core::TIConnect<DataModel::Objects::ICaptureParam>;
using IConstParamConnect = Core::TIConnect<DataModel::Objects::IConstCaptureParam>;
using IConstCurveConnect = Core::TIConnect<DataModel::Objects::IConstCaptureCurve>;
using IConstStringConnect = Core::TIConnect<DataModel::Objects::IConstCaptureString>;
using IStringConnect = Core::TIConnect<DataModel::Objects::ICaptureString>;
using IConstSurfaceConnect = Core::TIConnect<DataModel::Objects::IConstCaptureSurface>;
using IActionConnect = Core::TIConnect<DataModel::Objects::IConstAction>;

namespace OpenCommandDetail {
inline bool Open(GUI::IChildCreate& widget, GUI::IWidget& parent) { return widget.CreateInWidget(parent); }
// Inside the window that hosts the light parent, at the light parent's place.
inline bool Open(GUI::IChildCreate& widget, GUI::ILightWidget& parent) { return widget.CreateAt(parent); }
}  // namespace OpenCommandDetail

}  // namespace Vexa::SkinEngine

// Creates a widget's window in its parent (T: Vexa::GUI::IWidget or
// Vexa::GUI::ILightWidget) and, with a reference, puts it directly above the
// reference's window, so that later elements lie above earlier ones. Nothing
// is owned; the skin keeps widget, parent and reference alive until it has
// run.
template <class T>
class TOpenWidgetCommand : public Vexa::Core::ICommand {
 public:
  TOpenWidgetCommand(Vexa::GUI::IChildCreate& create, Vexa::GUI::IWidget& widget, T& parent,
                     Vexa::GUI::IWidget* reference)
      : m_create(create), m_widget(widget), m_parent(parent), m_pReference(reference) {}

  void Execute() override {
    if (!Vexa::SkinEngine::OpenCommandDetail::Open(m_create, m_parent)) return;
    // No window to order against: the reference was never created.
    if (m_pReference && m_pReference != &m_widget && m_pReference->GetHandle())
      m_widget.PlaceAbove(*m_pReference);
  }

 private:
  Vexa::GUI::IChildCreate& m_create;
  Vexa::GUI::IWidget& m_widget;
  T& m_parent;
  Vexa::GUI::IWidget* m_pReference;
};

// Attaches a window object (a tooltip) to its parent: the native parent's
// window, or the light parent through its host window.
template <class T>
class TOpenWindowCommand : public Vexa::Core::ICommand {
 public:
  TOpenWindowCommand(Vexa::GUI::IChildCreate& window, T& parent) : m_window(window), m_parent(parent) {}

  void Execute() override { Vexa::SkinEngine::OpenCommandDetail::Open(m_window, m_parent); }

 private:
  Vexa::GUI::IChildCreate& m_window;
  T& m_parent;
};
