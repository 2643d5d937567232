#include "SkinEngine/UI/CSkinUIFactory.h"

#include <cmath>
#include <memory>

#include "Core/TCommand.h"
#include "DataModel/Wrappers/ModelObjectWrappers.h"
#include "GUI/CWidgetLayoutCell.h"
#include "GUI/IWidget.h"
#include "GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Graphics/Win32/CColorDrawer.h"
#include "Graphics/Win32/CImageGraphics.h"
#include "SkinEngine/AttributeReaders.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/SkinSectionTables.h"
#include "SkinEngine/UI/ISkinWindow.h"

namespace Vexa::SkinEngine {

namespace {

using Attributes = Containers::IConstNamedAttributes;

// The skin engine's language version, shown to the user, never compared.
const char* const kEngineVersion = "1.7";

// The window's own widget cell: fixed to the root size when it applies,
// fitting its content where the flags say so.
GUI::CWidgetLayoutCell* BuildRootCell(GUI::IWidget& window, const SSkinRootSize& size, bool sizeApplies) {
  auto* cell = new GUI::CWidgetLayoutCell(window, 0, 0, 0, Layout::eVertical);
  if (sizeApplies) cell->SetFixedSize(Core::C2DSize(size.width, size.height));
  cell->SetHFit(size.hFit);
  cell->SetVFit(size.vFit);
  return cell;
}

}  // namespace

CSkinUIFactory::CSkinUIFactory(ISkinWindow& window, GUI::IWidget& windowWidget,
                               Core::IEventProvider& opacityChanged, Core::IMessageLog* log,
                               CSkinParser* parser, GUI::CResourcesManager* resources)
    : m_pLog(log),
      m_pParser(parser),
      m_preParsed(false),
      m_window(window),
      m_windowWidget(windowWidget),
      m_opacityChanged(opacityChanged),
      m_lightRoot(false),
      m_handler(window.GetSkinUI(), *parser, log, resources, nullptr) {
  m_handler.Reset();
  RegisterRootElement();
  m_handler.RegisterElements();
}

CSkinUIFactory::~CSkinUIFactory() { m_handler.Reset(); }

void CSkinUIFactory::RegisterRootElement() {
  m_pParser->RegisterOpenHandler("SKIN", new Core::TArgReturnCommand<CSkinUIFactory, bool, const Attributes&>(
                                             this, &CSkinUIFactory::OpenSkinElement));
  m_pParser->RegisterCloseHandler(
      "SKIN", new Core::TReturnCommand<CSkinUIFactory, bool>(this, &CSkinUIFactory::CloseSkinElement));
}

bool CSkinUIFactory::PreParseSkin(const char* path) {
  m_preParsed = true;
  m_pParser->ClearElementHandlers();
  m_pParser->RegisterPreprocessorElements();
  m_pParser->SetRootElementName("SKIN");
  Log(2, "Pre-Parsing the model...");
  m_handler.RegisterPreParseElements();
  m_preParsed = m_pParser->ParseFile(path);
  return m_preParsed;
}

bool CSkinUIFactory::ParseSkin(const char* path) {
  bool ok = m_preParsed || PreParseSkin(path);
  if (ok) {
    Log(2, "Parsing the skin...");
    m_pParser->ClearElementHandlers();
    m_pParser->RegisterPreprocessorElements();
    m_pParser->SetRootElementName("SKIN");
    RegisterRootElement();
    m_handler.RegisterElements();
    m_handler.BeginCollectionParse();
    ok = m_pParser->ParseFile(path);
  }
  m_preParsed = false;
  if (!ok) Log(0, "Fatal error: skin parsing failed");
  return ok;
}

bool CSkinUIFactory::OpenSkinElement(const Attributes& attributes) {
  CSkinModelFactory& model = m_handler.GetModelBuilder();
  ISkinUI& skin = m_handler.GetSkin();
  // 1. SKIN carries the MODEL element's attributes.
  bool result = model.OpenModelElement(attributes);
  // 2. A collection item runs at its parent skin's priority.
  if (ISkinUI* parent = m_handler.GetParentSkin()) skin.SetRefreshPriority(parent->GetRefreshPriority());
  // 3. Font and text colour of the root.
  m_handler.BeginElement(attributes);
  // 4. Report switches.
  m_window.SetShowInfo(AttributeEquals(attributes, "show_info", "true"));
  m_window.SetShowWarnings(!AttributeEquals(attributes, "show_warnings", "false"));
  // 5. Texts.
  m_window.SetSkinName(attributes.GetValue("name"));
  m_window.SetSkinAuthor(attributes.GetValue("author"));
  m_window.SetSkinComment(attributes.GetValue("comment"));
  m_window.SetEngineVersion(kEngineVersion);
  m_window.SetSkinLanguageVersion(attributes.GetValue("language_version"));
  // 6. Only when given: a skin without it keeps the window's priority.
  if (const char* priority = attributes.GetValue("refresh_priority"))
    m_window.SetRefreshPriority(ReadRefreshPriority(priority));
  // 7. Background: the image (its size is the natural size unless tiled),
  // else a plain colour (black by default).
  Graphics::I2DGraphics* drawer = nullptr;
  bool hasNaturalSize = false;
  Core::C2DSize natural(0, 0);
  const CSkinUIElementsHandler::SImageRead image =
      m_handler.ReadImageAttribute(attributes, "background_image");
  std::unique_ptr<Graphics::ISharedBitmap> mouseMask(image.mouseMask);
  if (image.image) {
    std::unique_ptr<Graphics::ISharedImage> picture(image.image);
    auto* graphics = new Graphics::CImageGraphics();
    if (image.hasMask)
      graphics->SetAlphaImage(*picture, mouseMask.get());
    else
      graphics->SetNormalImage(*picture, mouseMask.get());
    const bool repeat = AttributeEquals(attributes, "repeat", "true");
    int mode = Graphics::CImageGraphics::eNormal;
    if (repeat) mode = Graphics::CImageGraphics::eRepeat;
    if (AttributeEquals(attributes, "stretch", "true")) mode = Graphics::CImageGraphics::eStretch;
    graphics->SetDrawMode(mode);
    if (!repeat) {
      hasNaturalSize = true;
      natural = graphics->GetImageSize();
    }
    drawer = graphics;
  } else {
    unsigned char rgb[3] = {0, 0, 0};
    ParseHexColor(attributes.GetValue("background_color"), rgb);
    drawer = new Graphics::CColorDrawer(Graphics::CRGBColor(rgb[0], rgb[1], rgb[2]), true);
  }
  // 8. Size and fit flags.
  const Core::C2DSize current = m_windowWidget.GetClientSize();
  const SSkinRootSize size = ComputeSkinRootSize(
      ReadIntAttribute(attributes, "width", -1), ReadIntAttribute(attributes, "height", -1), current.width,
      current.height, hasNaturalSize, natural.width, natural.height);
  // 9. The prepared state.
  CSkinUIElementsHandler::CHandlerState state;
  state.lightMode = !AttributeEquals(attributes, "light_mode", "false");
  GUI::CWidgetLayoutCell* rootCell = nullptr;
  if (state.lightMode && !AttributeEquals(attributes, "system_widget", "true")) {
    // 10. Light root: the background is a light widget in an adapter of its
    // own, whose root light widget receives every light widget of the skin.
    m_lightRoot = true;
    rootCell = BuildRootCell(m_windowWidget, SSkinRootSize{0, 0, true, true}, false);
    m_handler.PushWidget(&m_windowWidget, nullptr);
    state.parentCell = rootCell;
    m_handler.ApplyState(state);
    auto* background = new GUI::LightWidgets::CGraphicsLightWidget(drawer);
    result = m_handler.PlaceLightWidget(attributes, background, false, Core::C2DSize(size.width, size.height),
                                        size.hFit, size.vFit, true) &&
             result;
    state.lightParent = m_handler.GetCurrentLightParent();
  } else {
    // 11. Native root: the window paints its own background.
    m_lightRoot = false;
    m_window.SetBackgroundDrawer(drawer);
    result = m_handler.ApplyNativeWidgetAttributes(m_windowWidget, attributes) && result;
    rootCell = BuildRootCell(m_windowWidget, size, true);
    m_handler.PushWidget(&m_windowWidget, nullptr);
  }
  // 12. The root cell goes to the skin, hidden until the build ends.
  skin.AddOwnedObject(rootCell);
  rootCell->Show(false);
  m_pRootCell = rootCell;
  state.parentCell = rootCell;
  state.insertionPoint = nullptr;
  state.nativeParent = &m_windowWidget;
  m_handler.ApplyState(state);
  // 13. The window's opacity.
  float opacity = 1.f;
  if (ReadSkinOpacity(attributes.GetValue("window.opacity"), opacity)) m_window.SetOpacity(opacity);
  // 14, 15. The window's own rows, when the skin uses them.
  ISkinModel* skinModel = skin.GetModel();
  if (ISkinModelExposure* exposure = skinModel ? skinModel->GetExposure() : nullptr) {
    if (const int flags = exposure->GetParamExposure("window.opacity")) {
      DataModel::ICaptureParamWrapper* row = DataModel::CreateWindowOpacityWrapper(&m_window, opacity);
      result = skinModel->AddDisconnectableParam("window.opacity", row, flags, 1) && result;
    }
    if (const int flags = exposure->GetParamExposure("window.loaded")) {
      DataModel::IConstCaptureParamWrapper* row =
          DataModel::CreateWindowLoadedWrapper(&m_window, &m_window.GetLoadedChangedEvent());
      result = skinModel->AddDisconnectableConstParam("window.loaded", row, flags, 1) && result;
    }
  }
  return result;
}

bool CSkinUIFactory::CloseSkinElement() {
  // 1. The root's entries (and the light background's).
  m_handler.PopWidget();
  if (m_lightRoot) {
    m_handler.PopWidget();
    m_handler.EndElement();
  }
  m_handler.EndElement();
  // 2. The deferred lists of the skin's model.
  const bool result = m_handler.GetModelBuilder().CloseModelElement();
  // 3. The root cell is laid out and shown.
  if (m_pRootCell) m_pRootCell->Show(true);
  // 4. The widgets' windows, now that every widget is bound.
  Log(2, "Building widgets...");
  m_handler.RunOpenCommands();
  // 5. Items made from now on open their own widgets.
  m_handler.ReleaseItemFactories();
  m_pRootCell = nullptr;
  return result;
}

}  // namespace Vexa::SkinEngine
