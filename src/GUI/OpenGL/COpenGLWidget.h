#pragma once

#include "Core/C2DPoint.h"
#include "Core/CCapture.h"
#include "Core/CEventProvider.h"
#include "Core/Vector3.h"
#include "GUI/CMouseTarget.h"
#include "GUI/OpenGL/COpenGLWidgetBase.h"

namespace Vexa::GUI::OpenGL {

// An OpenGL view with a view transform the user turns with the mouse:
// dragging turns the scene like a trackball, Ctrl-dragging or dragging with
// both buttons moves it, the wheel moves it nearer or farther (z in
// [-10, 0]), the right button resets the view. Rotations are set and read in
// degrees and kept in radians. Each translation and rotation axis has its own
// change event; the capture marks every gesture. DrawScene draws a sample
// scene here; derived views draw their own. GUI thread.
class COpenGLWidget : public COpenGLWidgetBase {
 public:
  COpenGLWidget();
  ~COpenGLWidget() override;

  IMouseTarget& GetMouseTarget() override { return m_mouseTarget; }
  void InitializeGL() override;
  void RenderScene() override;
  // Draws in the view's frame (translated, rotated, scaled).
  virtual void DrawScene();

  float GetTranslationX() const { return m_translation.x; }
  float GetTranslationY() const { return m_translation.y; }
  float GetTranslationZ() const { return m_translation.z; }
  void SetTranslationX(float x);
  void SetTranslationY(float y);
  void SetTranslationZ(float z);
  // Degrees.
  float GetRotationX() const;
  float GetRotationY() const;
  float GetRotationZ() const;
  void SetRotationX(float degrees);
  void SetRotationY(float degrees);
  void SetRotationZ(float degrees);
  // Scale ratios; they redraw but fire no event.
  float GetXRatio() const { return m_scale.x; }
  float GetYRatio() const { return m_scale.y; }
  float GetZRatio() const { return m_scale.z; }
  void SetXRatio(float ratio);
  void SetYRatio(float ratio);
  void SetZRatio(float ratio);
  // The view ResetView returns to; stored silently.
  void SetDefaultTranslationX(float x) { m_defaultTranslation.x = x; }
  void SetDefaultTranslationY(float y) { m_defaultTranslation.y = y; }
  void SetDefaultTranslationZ(float z) { m_defaultTranslation.z = z; }
  void SetDefaultRotationX(float degrees);
  void SetDefaultRotationY(float degrees);
  void SetDefaultRotationZ(float degrees);
  // The default translation and rotation; all six events fire, changed or not.
  void ResetView();

  // The rotation as stored, in radians.
  const Core::Vector3<float>& GetRotationRadians() const { return m_rotation; }

  Core::IEventProvider& GetTranslationXChangedEvent() { return m_translationXChanged; }
  Core::IEventProvider& GetTranslationYChangedEvent() { return m_translationYChanged; }
  Core::IEventProvider& GetTranslationZChangedEvent() { return m_translationZChanged; }
  Core::IEventProvider& GetRotationXChangedEvent() { return m_rotationXChanged; }
  Core::IEventProvider& GetRotationYChangedEvent() { return m_rotationYChanged; }
  Core::IEventProvider& GetRotationZChangedEvent() { return m_rotationZChanged; }
  Core::ICapture& GetCapture() { return m_capture; }

  // The widget's mouse handling; what it does not handle goes to the
  // widget's default target.
  class CMouseTarget : public GUI::CMouseTarget {
   public:
    explicit CMouseTarget(COpenGLWidget& widget);

    void OnLeftButtonDown(const IMouseEvent& event) override;
    void OnLeftButtonUp(const IMouseEvent& event) override;
    void OnRightButtonDown(const IMouseEvent& event) override;
    void OnMouseDrag(const IMouseEvent& event) override;
    void OnMouseWheel(const IMouseWheelEvent& event) override;

   private:
    void Pan(const Core::C2DPoint& point);
    void Rotate(const Core::C2DPoint& point);
    // Where the ray under the window point meets the plane z = translation z.
    Core::Vector3<float> UnprojectToPlane(const Core::C2DPoint& point) const;
    // The window point on the unit trackball around the centre.
    Core::Vector3<float> MapToSphere(const Core::C2DPoint& point, const Core::Vector3<float>& centre) const;

    COpenGLWidget& m_widget;
    bool m_dragging;
    Core::C2DPoint m_lastPoint;
    // Read from the context at each drag step.
    int m_viewport[4];
    double m_projection[16];
  };

 private:
  void SetRotation(float& stored, float degrees, Core::CEventProvider& changed);
  void SetTranslation(float& stored, float value, Core::CEventProvider& changed);
  void SetRatio(float& stored, float ratio);

  Core::Vector3<float> m_translation;
  Core::Vector3<float> m_defaultTranslation;
  Core::Vector3<float> m_scale;
  Core::Vector3<float> m_rotation;
  Core::Vector3<float> m_defaultRotation;
  CMouseTarget m_mouseTarget;
  Core::CEventProvider m_translationXChanged;
  Core::CEventProvider m_translationYChanged;
  Core::CEventProvider m_translationZChanged;
  Core::CEventProvider m_rotationXChanged;
  Core::CEventProvider m_rotationYChanged;
  Core::CEventProvider m_rotationZChanged;
  Core::CCapture m_capture;
};

}  // namespace Vexa::GUI::OpenGL
