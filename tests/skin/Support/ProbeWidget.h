#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DataModel/Controls/CParamViewerConfig.h"
#include "GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Graphics/Win32/CColorDrawer.h"
#include "SkinEngine/AttributeReaders.h"
#include "SkinEngine/UI/CGUISkinWindow.h"
#include "SkinEngine/UI/CSkinUIElementsHandler.h"

namespace SkinWindowTest {

using namespace Vexa::DataModel::Objects;

// What a probe was connected to, in order, and what it held when it was
// deleted (each object as the interface of the probe's kind).
struct SProbeLog {
  std::vector<const void*> connected;
  const void* atDeletion = nullptr;
  bool deleted = false;
  // What the living probe holds now.
  std::function<const void*()> current;
  // The living probe; null once deleted.
  Vexa::GUI::ILightWidget* widget = nullptr;
};
using CProbeLogs = std::map<std::string, SProbeLog>;

// A light widget filled with one colour that can be bound to an object of
// every kind a widget connects to; it writes what it is bound to into the
// test's log under its "id".
class CProbeWidget : public Vexa::GUI::LightWidgets::CGraphicsLightWidget,
                     public Vexa::SkinEngine::IParamConnect,
                     public Vexa::SkinEngine::IConstParamConnect,
                     public Vexa::SkinEngine::IConstCurveConnect,
                     public Vexa::SkinEngine::IConstStringConnect,
                     public Vexa::SkinEngine::IStringConnect,
                     public Vexa::SkinEngine::IConstSurfaceConnect,
                     public Vexa::SkinEngine::IActionConnect {
 public:
  CProbeWidget(const Vexa::Graphics::CRGBColor& color, SProbeLog* log, const IConstParamInfo& info)
      : CGraphicsLightWidget(new Vexa::Graphics::CColorDrawer(color, true)), m_pLog(log), m_config(info) {
    if (!m_pLog) return;
    m_pLog->current = [this] { return Held(); };
    m_pLog->widget = this;
  }
  ~CProbeWidget() override {
    if (!m_pLog) return;
    m_pLog->atDeletion = Held();
    m_pLog->current = nullptr;
    m_pLog->widget = nullptr;
    m_pLog->deleted = true;
  }

  void Connect(ICaptureParam* object) override { Record(object); }
  void Connect(IConstCaptureParam* object) override { Record(object); }
  void Connect(IConstCaptureCurve* object) override { Record(object); }
  void Connect(IConstCaptureString* object) override { Record(object); }
  void Connect(ICaptureString* object) override { Record(object); }
  void Connect(IConstCaptureSurface* object) override { Record(object); }
  void Connect(IConstAction* object) override { Record(object); }

  Vexa::DataModel::Controls::CParamViewerConfig& GetConfig() {
    m_pInfoConfigured = true;
    return m_config;
  }
  void RecordInfo() { Record(&m_config.GetParamInfo()); }

 private:
  const void* Held() const {
    return m_pInfoConfigured ? static_cast<const void*>(&m_config.GetParamInfo()) : m_pLast;
  }
  void Record(const void* object) {
    m_pLast = object;
    if (m_pLog) m_pLog->connected.push_back(object);
  }

  SProbeLog* m_pLog;
  const void* m_pLast = nullptr;
  bool m_pInfoConfigured = false;
  Vexa::DataModel::Controls::CParamViewerConfig m_config;
};

// Registers PROBE on the skin window's builder: a light widget of "color"
// ("#RRGGBB"), sized by "width" and "height" when given, placed as widget
// elements place theirs ("mouse_sensitive" off by default), bound like a
// widget of "kind" ("param", "const_param", "curve", "const_string",
// "string", "surface", "param_info", "action"; axis prefix "prefix"), built
// on the placeholder of its kind.
inline void RegisterProbeElement(Vexa::SkinEngine::CGUISkinWindow& window, CProbeLogs* logs) {
  using Vexa::SkinEngine::CSkinUIElementsHandler;
  window.GetElementsHandler().AddExtraElement(
      "PROBE",
      [logs](CSkinUIElementsHandler& handler, const CSkinUIElementsHandler::Attributes& attributes) {
        handler.BeginElement(attributes);
        unsigned char rgb[3] = {0, 0, 0};
        Vexa::SkinEngine::ParseHexColor(attributes.GetValue("color"), rgb);
        const char* id = attributes.GetValue("id");
        SProbeLog* log = logs && id ? &(*logs)[id] : nullptr;
        Vexa::SkinEngine::ISkinModel& model = *handler.GetSkin().GetModel();
        auto* probe = new CProbeWidget(Vexa::Graphics::CRGBColor(rgb[0], rgb[1], rgb[2]), log,
                                       model.GetNotFoundParam()->GetInfo());
        const std::string kind = attributes.GetValue("kind") ? attributes.GetValue("kind") : "";
        const char* prefix = attributes.GetValue("prefix");
        if (kind == "param") {
          probe->Connect(model.GetNotFoundParam());
          handler.ConnectParam(probe, attributes, prefix);
        } else if (kind == "const_param") {
          probe->Connect(static_cast<IConstCaptureParam*>(model.GetNotFoundParam()));
          handler.ConnectConstParam(probe, attributes);
        } else if (kind == "curve") {
          probe->Connect(static_cast<IConstCaptureCurve*>(model.GetNotFoundCurve()));
          handler.ConnectCurve(probe, attributes, prefix);
        } else if (kind == "const_string") {
          probe->Connect(static_cast<IConstCaptureString*>(model.GetNotFoundString()));
          handler.ConnectConstString(probe, attributes, prefix);
        } else if (kind == "string") {
          probe->Connect(model.GetNotFoundString());
          handler.ConnectString(probe, attributes, prefix);
        } else if (kind == "surface") {
          probe->Connect(static_cast<IConstCaptureSurface*>(model.GetNotFoundSurface()));
          handler.ConnectSurface(probe, attributes);
        } else if (kind == "action") {
          probe->Connect(model.GetNotFoundAction());
          handler.ConnectAction(probe, attributes);
        } else if (kind == "param_info") {
          probe->RecordInfo();
          handler.ConnectParamInfo(&probe->GetConfig(), attributes, prefix);
        }
        const int width = Vexa::SkinEngine::ReadIntAttribute(attributes, "width", -1);
        const int height = Vexa::SkinEngine::ReadIntAttribute(attributes, "height", -1);
        return handler.PlaceLightWidget(attributes, probe, false, Vexa::Core::C2DSize(width, height),
                                        width < 0, height < 0, true);
      },
      Vexa::SkinEngine::ESkinCloseKind::kWidget,
      {"param_id", "x_param_id", "curve_id", "string_id", "surface_id", "param_info_id", "action_id",
       "action"});
}

}  // namespace SkinWindowTest
