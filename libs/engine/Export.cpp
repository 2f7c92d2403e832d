// The one symbol libEngine.so exports; everything else stays hidden.
#include "Factory.h"

extern "C" __attribute__((visibility("default"))) IEngineFactory* CreateFactoryInstance()
{
    return engine::NewFactory();
}
