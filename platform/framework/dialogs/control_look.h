// The dialogs' default look: flat fills, thin borders and light text that read well over
// a dark scene, with a colour for each state of a control.
#pragma once

#include "platform/d3dx10/font/color.h"
#include "platform/framework/dialogs/control.h"

struct StateColors {
  D3DXCOLOR normal;
  D3DXCOLOR disabled;
  D3DXCOLOR focus;
  D3DXCOLOR mouseOver;
  D3DXCOLOR pressed;

  // The colour of a state; hidden is fully transparent.
  D3DXCOLOR For(DXUT_CONTROL_STATE state) const;
};

struct DialogLook {
  StateColors buttonFill;
  StateColors buttonBorder;
  StateColors buttonText;
  StateColors staticText;
  StateColors boxFill;  // the square of a check box, the circle of a radio button
  StateColors boxBorder;
  D3DXCOLOR mark;      // the check of a check box, the dot of a radio button
  D3DXCOLOR listFill;  // a combo box's open list
  D3DXCOLOR listBorder;
  D3DXCOLOR listHighlight;
  D3DXCOLOR listText;
  D3DXCOLOR listSelectedText;
  D3DXCOLOR scrollTrack;
  D3DXCOLOR scrollThumb;
  D3DXCOLOR scrollArrow;
  D3DXCOLOR captionFill;
  D3DXCOLOR captionText;
  int borderThickness;
  int focusBorderThickness;
};

const DialogLook& DefaultDialogLook();
