// The root of every object that crosses the boundary between the program and
// the engine or renderer libraries.
//
// Binary contract: each interface declares its virtual destructor first (slot
// 0), then exactly one virtual function per slot, in slot order. Slots the
// program never calls still get a named placeholder so that the declaration
// order is the slot order, and a library compiled separately from these
// headers lines up with the program call for call.
#pragma once

#include <cstdint>

class IObject {
public:
    virtual ~IObject() = default;

protected:
    IObject() = default;
    IObject(const IObject&) = default;
    IObject& operator=(const IObject&) = default;
};

// Placeholder for a slot the program never calls. It is not pure, so an
// implementation need not write it; it only holds the place in the table.
#define ENGINE_UNUSED_SLOT(n) \
    virtual void UnusedSlot##n() {}
