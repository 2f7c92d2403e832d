// How a page reaches the settings: through the sheet it sits on, looked up
// anew each time, so no page holds a pointer of its own.
#pragma once

class CConfigData;
class CWnd;

// The configuration data of the sheet that is `page`'s parent window.
CConfigData* SheetConfigData(const CWnd& page);
