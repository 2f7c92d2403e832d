// The one symbol libEngine.so exports; everything else stays hidden.
#include "libs/engine/Factory.h"

extern "C" __attribute__((visibility("default"))) IEngineFactory* CreateFactoryInstance()
{
    return engine::NewFactory();
}
