#include "settings/ModeQueries.h"

#include "engine/ResolutionTable.h"
#include "settings/ValueReceivers.h"

bool IsModeSupported(IRendererDescriptor* renderer, std::int32_t resolution, bool depth32)
{
    CFirstValueReceiver receiver;
    const Resolution& mode = ResolutionTable[resolution];
    return renderer->EnumRefreshRates(&receiver, mode.width, mode.height, depth32);
}

void GetRefreshRates(IRendererDescriptor* renderer, std::int32_t resolution, bool depth32, RateList& rates)
{
    RateList().swap(rates);
    CValueListReceiver receiver(&rates);
    const Resolution& mode = ResolutionTable[resolution];
    renderer->EnumRefreshRates(&receiver, mode.width, mode.height, depth32);
}
