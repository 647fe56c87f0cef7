// The events that dialog controls send to their dialog's event handler.
#pragma once

#include "platform/win32/types.h"

class CDXUTControl;

constexpr UINT EVENT_BUTTON_CLICKED = 0x0101;
constexpr UINT EVENT_COMBOBOX_SELECTION_CHANGED = 0x0201;
constexpr UINT EVENT_RADIOBUTTON_CHANGED = 0x0301;
constexpr UINT EVENT_CHECKBOX_CHANGED = 0x0401;

// A dialog's event handler: the event kind, the sending control's ID, the control, and
// the user context given with the handler.
using PCALLBACKDXUTGUIEVENT = void (*)(UINT event, int controlId, CDXUTControl* control,
                                       void* userContext);
