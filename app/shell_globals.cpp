// Definitions of the shell's globals; their order here is their construction order.
#include "app/shell_globals.h"

TDXScene* scene = nullptr;
ID3DX10Font* font = nullptr;
ID3DX10Sprite* sprite = nullptr;
CDXUTTextHelper* textWriter = nullptr;

CDXUTDialogResourceManager dialogResources;
CD3DSettingsDlg settingsDialog;
CDXUTDialog hud;
