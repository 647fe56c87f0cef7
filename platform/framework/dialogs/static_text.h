// CDXUTStatic: a text label, drawn as given, that takes no input.
#pragma once

#include <string>

#include "platform/framework/dialogs/control.h"
#include "platform/framework/dialogs/fading_color.h"

class CDXUTStatic : public CDXUTControl {
 public:
  explicit CDXUTStatic(CDXUTDialog* dialog);

  void Render(float elapsedTime) override;
  // A label is never hit, so clicks fall through to what lies under it.
  bool ContainsPoint(POINT point) const override;

  // The label, copied; null clears it.
  void SetText(LPCWSTR text);
  LPCWSTR GetText() const { return text_.c_str(); }

 protected:
  CDXUTStatic(CDXUTDialog* dialog, DXUT_CONTROL_TYPE type);

  FadingColor textColor_;

 private:
  std::u16string text_;
};
