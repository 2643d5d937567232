// The tooltips and action buttons of the SKIN section.
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "DataModel/GUIWidgets/CGUIImageActionButton.h"
#include "DataModel/GUIWidgets/CGUISysParamTooltip.h"
#include "GUI/CWindow.h"
#include "GUI/Widgets/CTooltipBase.h"
#include "Graphics/Win32/CFont.h"
#include "SkinEngine/AttributeReaders.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/ModelElementHelpers.h"
#include "SkinEngine/UI/CSkinUIElementsHandler.h"
#include "SkinEngine/UI/SkinConnectors.h"

namespace Vexa::SkinEngine {

namespace {

using DataModel::GUIWidgets::CGUIImageActionButton;
using DataModel::GUIWidgets::CGUIInvisibleActionButton;

// The colours and delays of a tooltip's look, read once at the element and
// sent again when the tooltip's window exists.
struct STooltipLook {
  Graphics::CRGBColor background;
  Graphics::CRGBColor text;
  int delay = -1;
  int showTime = -1;
};

// "#RRGGBB", else the system colour.
Graphics::CRGBColor ReadLookColor(const char* value, int systemColor) {
  const COLORREF system = GetSysColor(systemColor);
  unsigned char rgb[3] = {GetRValue(system), GetGValue(system), GetBValue(system)};
  if (value && std::strchr(value, '#')) ParseHexColor(value, rgb);
  return Graphics::CRGBColor(rgb[0], rgb[1], rgb[2]);
}

// Base 10; absent or not a number: -1, which the control takes for its own
// default. The tooltip keeps the low 16 bits.
int ReadDelay(const char* value) {
  int delay = -1;
  if (ParseIntPrefix(value, delay) <= 0) return -1;
  return delay;
}

STooltipLook ReadTooltipLook(const Containers::IConstNamedAttributes& attributes) {
  STooltipLook look;
  look.background = ReadLookColor(attributes.GetValue("background_color"), COLOR_INFOBK);
  look.text = ReadLookColor(attributes.GetValue("text_color"), COLOR_INFOTEXT);
  look.delay = ReadDelay(attributes.GetValue("delay_ms"));
  look.showTime = ReadDelay(attributes.GetValue("show_time_ms"));
  return look;
}

// Each setter sends nothing to a tooltip without a window.
void SendTooltipLook(GUI::Widgets::CTooltipBase& tooltip, const STooltipLook& look) {
  if (!tooltip.GetHandle()) return;
  tooltip.SetBackgroundColor(look.background);
  tooltip.SetTextColor(look.text);
  tooltip.SetDelay(look.delay);
  tooltip.SetAutoPopDelay(look.showTime);
}

// The attachment of a tooltip, then its look: the window a tooltip is
// built with only exists once it is attached, and a control made then
// would otherwise keep its default colours and delays.
class CTooltipAttachCommand : public Core::ICommand {
 public:
  CTooltipAttachCommand(std::unique_ptr<Core::ICommand> attach, GUI::Widgets::CTooltipBase& tooltip,
                        const STooltipLook& look)
      : m_attach(std::move(attach)), m_tooltip(tooltip), m_look(look) {}
  void Execute() override {
    if (m_attach) m_attach->Execute();
    SendTooltipLook(m_tooltip, m_look);
  }

 private:
  std::unique_ptr<Core::ICommand> m_attach;
  GUI::Widgets::CTooltipBase& m_tooltip;
  STooltipLook m_look;
};

// The tooltips bind const objects; the connectors hand them read-only ones.
class CSkinParamTooltip : public DataModel::GUIWidgets::CGUISysParamTooltip, public IConstParamConnect {
 public:
  using CGUISysParamTooltip::CGUISysParamTooltip;
  void Connect(DataModel::Objects::IConstCaptureParam* param) override { GetViewer().Connect(param); }
};

class CSkinStringTooltip : public DataModel::GUIWidgets::CGUISysStringTooltip, public IConstStringConnect {
 public:
  using CGUISysStringTooltip::CGUISysStringTooltip;
  void Connect(DataModel::Objects::IConstCaptureString* text) override { GetViewer().Connect(text); }
};

template <class TButton>
class TSkinActionButton : public TButton, public IActionConnect {
 public:
  using TButton::TButton;
  void Connect(DataModel::Objects::IConstAction* action) override {
    TButton::GetActionHolder().Connect(action);
  }
};

}  // namespace

void CSkinUIElementsHandler::CFontDeleter::operator()(Graphics::IFont* font) const { delete font; }

const Graphics::IFont& CSkinUIElementsHandler::GetTooltipFont() {
  if (m_pTooltipFont) return *m_pTooltipFont;
  Graphics::CFontManager& manager = Graphics::CFontManager::Instance();
  {
    GUI::CFrameWindow frame;
    frame.Show(false);
    // Declared after the frame: goes before the window it describes.
    GUI::Widgets::CTooltip probe;
    GUI::IWidget* content = frame.Create(nullptr) ? frame.GetContent() : nullptr;
    if (content && probe.CreateInWidget(*content) && probe.GetHandle())
      if (Graphics::IFont* font = probe.GetFont())
        m_pTooltipFont.reset(new Graphics::CSharedFont(*font, manager));
    probe.Destroy();
    frame.Destroy();
  }
  if (!m_pTooltipFont) {
    const Graphics::CFont defaults(static_cast<HFONT>(nullptr));
    m_pTooltipFont.reset(new Graphics::CSharedFont(defaults, manager));
  }
  return *m_pTooltipFont;
}

void CSkinUIElementsHandler::ApplyTooltipLook(GUI::Widgets::CTooltipBase& tooltip,
                                              const Attributes& attributes) {
  SendTooltipLook(tooltip, ReadTooltipLook(attributes));
  tooltip.SetKeepActiveOnClick(AttributeEquals(attributes, "show_on_click", "true"));
  Graphics::CFont font(static_cast<const Graphics::IFontDescription&>(GetTooltipFont()));
  ApplyFontAttributes(font, attributes);
  tooltip.SetFont(font);
}

// The attachment queued by QueueWindowOpen, wrapped so that the look
// follows it; nothing when the tooltip is outside any widget.
static void QueueTooltipAttach(CSkinUIElementsHandler& handler,
                               std::vector<std::pair<const void*, std::unique_ptr<Core::ICommand>>>& list,
                               GUI::Widgets::CTooltipBase& tooltip,
                               const Containers::IConstNamedAttributes& attributes) {
  const size_t before = list.size();
  handler.QueueWindowOpen(tooltip);
  if (list.size() == before) return;
  std::unique_ptr<Core::ICommand>& command = list.back().second;
  command.reset(new CTooltipAttachCommand(std::move(command), tooltip, ReadTooltipLook(attributes)));
}

bool CSkinUIElementsHandler::OpenParamTooltip(const Attributes& attributes) {
  const bool balloon = AttributeEquals(attributes, "tip_style", "balloon");
  auto* tooltip = new CSkinParamTooltip(m_modelBuilder.GetModel()->GetNotFoundParam(), balloon);
  if (attributes.GetValue("param_id")) ConnectConstParam(tooltip, attributes);
  m_skin.AddDeletable(tooltip);
  ApplyTooltipLook(*tooltip, attributes);
  const bool result = ReadTextFormat(attributes, tooltip->GetViewer().GetConverter(),
                                     m_parser.GetCurrentElementName(), m_pLog);
  QueueTooltipAttach(*this, m_openList, *tooltip, attributes);
  return result;
}

bool CSkinUIElementsHandler::OpenTooltip(const Attributes& attributes) {
  const bool balloon = AttributeEquals(attributes, "tip_style", "balloon");
  GUI::Widgets::CTooltipBase* tooltip = nullptr;
  // With "string_id" the string object's text, never a balloon; "text" is
  // then not read.
  if (attributes.GetValue("string_id")) {
    auto* viewer = new CSkinStringTooltip(m_modelBuilder.GetModel()->GetNotFoundString());
    ConnectConstString(viewer, attributes, nullptr);
    tooltip = viewer;
  } else {
    auto* plain = new GUI::Widgets::CTooltip(balloon ? 1 : 0);
    if (const char* text = attributes.GetValue("text")) plain->GetText().SetValue(text);
    tooltip = plain;
  }
  m_skin.AddDeletable(tooltip);
  ApplyTooltipLook(*tooltip, attributes);
  QueueTooltipAttach(*this, m_openList, *tooltip, attributes);
  return true;
}

bool CSkinUIElementsHandler::OpenImageActionButton(const Attributes& attributes) {
  BeginElement(attributes);
  auto* button = new TSkinActionButton<CGUIImageActionButton>(m_modelBuilder.GetModel()->GetNotFoundAction());
  ConnectAction(button, attributes);
  bool result = ReadStateImages(button->GetWidgetGraphics(), attributes);
  Core::C2DSize size;
  button->GetWidgetGraphics().GetSize(size);
  result &= PlaceLightWidget(attributes, button, true, size, false, false, true);
  return result;
}

bool CSkinUIElementsHandler::OpenInvisibleActionButton(const Attributes& attributes) {
  BeginElement(attributes);
  auto* button =
      new TSkinActionButton<CGUIInvisibleActionButton>(m_modelBuilder.GetModel()->GetNotFoundAction());
  ConnectAction(button, attributes);
  return PlaceInvisibleWidget(attributes, button);
}

}  // namespace Vexa::SkinEngine
