// The two receivers of the mode queries. Each lives on the stack of one
// query and is used only within one EnumRefreshRates call.
#pragma once

#include "engine/Callbacks.h"
#include "settings/ConfigData.h"

// Stops the enumeration at the first rate: the query only wants to know
// whether the mode has one.
class CFirstValueReceiver : public IValueReceiver {
public:
    bool OnValue(std::uint32_t) override { return true; }
};

// Collects every rate but 0 (the renderer's "unknown") into a list.
class CValueListReceiver : public IValueReceiver {
public:
    explicit CValueListReceiver(RateList* list) : m_pList(list) {}

    bool OnValue(std::uint32_t value) override
    {
        if (value != 0) m_pList->push_back(static_cast<std::int32_t>(value));
        return false;
    }

private:
    RateList* m_pList;
};
