// The engine's factory of documents, for in-process use (tests, fuzzers); the
// library's export CreateFactoryInstance hands out the same.
#pragma once

#include "engine/EngineFactory.h"

namespace engine {

IEngineFactory* NewFactory();

}  // namespace engine
