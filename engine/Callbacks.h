// Callback objects the program hands to engine and renderer operations. They
// are local objects of the caller and are used only during the call.
#pragma once

#include "engine/Object.h"

// Output stream a document saves itself through.
class IWOStream : public IObject {
public:
    static constexpr std::uint32_t kInterfaceId = 0x69470721;

    // Slot 1: destroys a heap-allocated stream; returns true.
    virtual bool Release() = 0;
    // Slot 2: the stream itself for kInterfaceId, else null.
    virtual void* QueryInterface(std::uint32_t id) = 0;
    // Slot 3: true when all `size` bytes were written.
    virtual bool Write(const void* data, std::uint32_t size) = 0;
};

// Receives one text from the engine or the renderer and keeps a copy.
class IStringReceiver : public IObject {
public:
    // Slot 1
    virtual void Assign(const char* text) = 0;
};

// Receives a sequence of numbers; answering true stops the sequence.
class IValueReceiver : public IObject {
public:
    // Slot 1: true when no more values are wanted.
    virtual bool OnValue(std::uint32_t value) = 0;
};
