// Command targets and message maps. A class lists the notifications it
// handles in a static table; a notification runs the first entry that
// matches it, looking through the class's own table in table order, then its
// base classes' tables.
#pragma once

#include <type_traits>

#include "platform/win/Notifications.h"
#include "platform/win/WinTypes.h"

class CCmdTarget;

// Calls one handler on its object: the handler's own signature is recovered
// by the entry's thunk.
using AfxHandlerThunk = void (*)(CCmdTarget* target, NMHDR* header, LRESULT* result);

struct MessageMapEntry {
    UINT message;  // WM_COMMAND or WM_NOTIFY; 0 ends the table
    UINT code;     // notification code (BN_CLICKED, CBN_SELCHANGE, UDN_DELTAPOS, ...)
    int id;        // control (or command) id
    AfxHandlerThunk handler;
};

struct MessageMap {
    const MessageMap* (*base)();  // the base class's map; null for the root
    const MessageMapEntry* entries;
};

class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // The run-time class name (DECLARE_DYNAMIC).
    virtual const char* GetRuntimeClassName() const { return "CCmdTarget"; }

    // Runs the handler of the first matching entry; false when none matches.
    // An exception out of the handler passes through.
    bool OnCmdMsg(UINT message, UINT code, int id, NMHDR* header, LRESULT* result);

protected:
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;
};

namespace afx_detail {

template <class Member>
struct HandlerTraits;

template <class C>
struct HandlerTraits<void (C::*)()> {
    using Class = C;
};

template <class C, class Header>
struct HandlerTraits<void (C::*)(Header*, LRESULT*)> {
    using Class = C;
    using HeaderType = Header;
};

template <auto Handler>
void CommandThunk(CCmdTarget* target, NMHDR*, LRESULT*)
{
    using C = typename HandlerTraits<decltype(Handler)>::Class;
    (static_cast<C*>(target)->*Handler)();
}

// A WM_NOTIFY handler takes the header or the notification's own structure
// (NMUPDOWN for UDN_DELTAPOS), which starts with the header.
template <auto Handler>
void NotifyThunk(CCmdTarget* target, NMHDR* header, LRESULT* result)
{
    using Traits = HandlerTraits<decltype(Handler)>;
    using C = typename Traits::Class;
    using Header = typename Traits::HeaderType;
    if constexpr (std::is_same_v<Header, NMHDR>) {
        (static_cast<C*>(target)->*Handler)(header, result);
    } else {
        static_assert(std::is_standard_layout_v<Header>, "a notification structure starts with its NMHDR");
        (static_cast<C*>(target)->*Handler)(reinterpret_cast<Header*>(header), result);
    }
}

}  // namespace afx_detail

// In the class declaration.
#define DECLARE_MESSAGE_MAP()                       \
protected:                                          \
    static const ::MessageMap* GetThisMessageMap(); \
    const ::MessageMap* GetMessageMap() const override;

// In the source file, around the entries.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)          \
    const ::MessageMap* theClass::GetMessageMap() const \
    {                                                   \
        return GetThisMessageMap();                     \
    }                                                   \
    const ::MessageMap* theClass::GetThisMessageMap()   \
    {                                                   \
        using TheBaseClass = baseClass;                 \
        static const ::MessageMapEntry entries[] = {
#define END_MESSAGE_MAP()                                                     \
    {                                                                         \
        0, 0, 0, nullptr                                                      \
    }                                                                         \
    }                                                                         \
    ;                                                                         \
    static const ::MessageMap map{&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                              \
    }

// Entries. Handlers of commands take nothing: void OnX(). WM_NOTIFY handlers
// take the notification and the answer: void OnX(NMHDR*, LRESULT*) or, for
// UDN_DELTAPOS, void OnX(NMUPDOWN*, LRESULT*); the answer starts as 0.
#define ON_COMMAND(id, memberFxn) {WM_COMMAND, 0, static_cast<int>(id), &::afx_detail::CommandThunk<memberFxn>},
#define ON_BN_CLICKED(id, memberFxn) \
    {WM_COMMAND, BN_CLICKED, static_cast<int>(id), &::afx_detail::CommandThunk<memberFxn>},
#define ON_CBN_SELCHANGE(id, memberFxn) \
    {WM_COMMAND, CBN_SELCHANGE, static_cast<int>(id), &::afx_detail::CommandThunk<memberFxn>},
#define ON_NOTIFY(code, id, memberFxn) \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<int>(id), &::afx_detail::NotifyThunk<memberFxn>},

// Run-time class name with type information only.
#define DECLARE_DYNAMIC(className)                   \
public:                                              \
    const char* GetRuntimeClassName() const override \
    {                                                \
        return #className;                           \
    }

#define IMPLEMENT_DYNAMIC(className, baseClassName) \
    static_assert(std::is_base_of_v<baseClassName, className>, #className " derives from " #baseClassName);
