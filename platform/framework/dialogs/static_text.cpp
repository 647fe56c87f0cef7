// A label: its text in the dialog's font, left-aligned and centred vertically.
#include "platform/framework/dialogs/static_text.h"

#include "platform/d3dx10/font/text_format.h"
#include "platform/framework/dialogs/control_look.h"
#include "platform/framework/dialogs/dialog.h"

// Draws one line of text in a colour that fades towards the one the dialog's look gives for the
// label's state. The constructor taking a type lets derived controls reuse the label under their
// own type.
CDXUTStatic::CDXUTStatic(CDXUTDialog* dialog) : CDXUTStatic(dialog, DXUT_CONTROL_STATIC) {}

CDXUTStatic::CDXUTStatic(CDXUTDialog* dialog, DXUT_CONTROL_TYPE type)
    : CDXUTControl(dialog, type) {}

void CDXUTStatic::Render(float elapsedTime) {
  // A hidden label returns before the blend, so its fade stands still meanwhile.
  if (!GetVisible()) return;
  const D3DXCOLOR color =
      textColor_.Blend(GetDialog()->Look().staticText.For(CurrentState()), elapsedTime);
  GetDialog()->DrawText(GetText(), boundingBox_, color, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

bool CDXUTStatic::ContainsPoint(POINT) const { return false; }

void CDXUTStatic::SetText(LPCWSTR text) { text_ = text != nullptr ? text : u""; }
