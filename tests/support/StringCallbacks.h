// The callback objects that tests and fuzz targets hand to the engine's
// documents: a stream that collects what a document saves (and can be told to
// refuse writes), and a receiver that keeps the text it is given. Both count
// how they were used, and both are local objects: Release never deletes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Callbacks.h"

class StringStream final : public IWOStream {
public:
    std::string text;
    int writeCount = 0;
    int releaseCount = 0;
    bool failWrites = false;

    bool Release() override
    {
        ++releaseCount;
        return true;
    }
    void* QueryInterface(std::uint32_t id) override { return id == kInterfaceId ? this : nullptr; }
    bool Write(const void* data, std::uint32_t size) override
    {
        ++writeCount;
        if (failWrites) return false;
        text.append(static_cast<const char*>(data), size);
        return true;
    }
};

class StringReceiver final : public IStringReceiver {
public:
    std::string text;
    int assignCount = 0;

    void Assign(const char* value) override
    {
        ++assignCount;
        text = value;
    }
};
