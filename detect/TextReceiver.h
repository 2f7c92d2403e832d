// The IStringReceiver that detection hands to the document and the renderer:
// it keeps a copy of the one text it is given. A call that assigns nothing
// leaves the text empty.
#pragma once

#include <string>

#include "engine/Callbacks.h"

class CTextReceiver : public IStringReceiver {
public:
    void Assign(const char* text) override { m_text = text ? text : ""; }

    std::string m_text;
};
