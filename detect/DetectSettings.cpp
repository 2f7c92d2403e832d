// Placeholder until adapter matching lands: detection changes nothing.
#include "settings/ConfigData.h"

bool CConfigData::DetectSettings() { return false; }
