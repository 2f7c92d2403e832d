// How a page reaches the settings: through the sheet it sits on, looked up
// anew each time, so no page holds a pointer of its own.
#pragma once

class CConfigData;
class CWnd;

// The configuration data of the sheet that is `page`'s parent window. A page
// that is not on a settings sheet carrying data is a programming error:
// std::logic_error, never a null to dereference.
CConfigData& SheetConfigData(const CWnd& page);
