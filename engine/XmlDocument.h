// The engine's XML document, read only. Nodes are opaque handles owned by the
// document; a null handle means "none".
#pragma once

#include "engine/Callbacks.h"

struct XmlNodeHandle;
using XmlNode = XmlNodeHandle*;

class IXmlDocument : public IObject {
public:
    virtual bool Release() = 0;  // 1
    ENGINE_UNUSED_SLOT(2)
    // 3: the node whose children are the top-level elements.
    virtual XmlNode GetRoot() = 0;
    ENGINE_UNUSED_SLOT(4)
    ENGINE_UNUSED_SLOT(5)
    ENGINE_UNUSED_SLOT(6)
    ENGINE_UNUSED_SLOT(7)
    ENGINE_UNUSED_SLOT(8)
    ENGINE_UNUSED_SLOT(9)
    ENGINE_UNUSED_SLOT(10)
    ENGINE_UNUSED_SLOT(11)
    // 12: true, after receiver->Assign(value), when the attribute is present.
    virtual bool GetAttribute(XmlNode node, const char* name, IStringReceiver* receiver) = 0;
    ENGINE_UNUSED_SLOT(13)
    ENGINE_UNUSED_SLOT(14)
    ENGINE_UNUSED_SLOT(15)
    ENGINE_UNUSED_SLOT(16)
    ENGINE_UNUSED_SLOT(17)
    // 18: true when the element text is a number in `base`; else *out unchanged.
    virtual bool GetInt(XmlNode node, std::int32_t* out, std::int32_t base) = 0;
    // 19: *out unchanged when the text is no boolean.
    virtual bool GetBool(XmlNode node, bool* out) = 0;
    // 20: receiver->Assign(element text).
    virtual bool GetText(XmlNode node, IStringReceiver* receiver) = 0;
    // 21-24: child elements, in document order.
    virtual std::uint32_t GetChildCount(XmlNode node) = 0;
    virtual XmlNode GetChild(XmlNode node, std::uint32_t index) = 0;
    // First index above `after` (start with -1) of a child named `name`, or -1.
    virtual std::int32_t FindChildIndex(XmlNode node, const char* name, std::int32_t after) = 0;
    virtual XmlNode FindChild(XmlNode node, const char* name) = 0;
};
