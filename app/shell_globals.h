// The shell's globals: the scene and the text objects of the current device, and the
// dialogs that live for the whole process.
#pragma once

#include "platform/d3dx10/font/font.h"
#include "platform/d3dx10/font/sprite.h"
#include "platform/framework/dialogs/dialog.h"
#include "platform/framework/dialogs/dialog_resource_manager.h"
#include "platform/framework/dialogs/settings_dialog.h"
#include "platform/framework/dialogs/text_helper.h"
#include "scene/data_file_path.h"
#include "scene/scene.h"

// Made with each device and released when it is destroyed; null in between.
extern TDXScene* scene;
extern ID3DX10Font* font;
extern ID3DX10Sprite* sprite;
extern CDXUTTextHelper* textWriter;  // nothing draws with it

// Constructed before wWinMain in this order, destroyed in the reverse order at exit.
extern CDXUTDialogResourceManager dialogResources;
extern CD3DSettingsDlg settingsDialog;
extern CDXUTDialog hud;
