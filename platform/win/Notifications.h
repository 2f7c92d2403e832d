// What controls tell their parent window: command notifications (a click, a
// selection change) and the richer WM_NOTIFY notifications with a header.
#pragma once

#include "platform/win/WinTypes.h"

// The two kinds of notification message a parent receives.
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_NOTIFY = 0x004E;
// Scroll notifications of trackbars (and up-down controls): the code below
// and the position.
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;

// Command notification codes.
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT CBN_SELCHANGE = 1;
inline constexpr UINT EN_CHANGE = 0x0300;

// Trackbar scroll codes.
inline constexpr UINT TB_LINEUP = 0;
inline constexpr UINT TB_LINEDOWN = 1;
inline constexpr UINT TB_PAGEUP = 2;
inline constexpr UINT TB_PAGEDOWN = 3;
inline constexpr UINT TB_THUMBPOSITION = 4;
inline constexpr UINT TB_THUMBTRACK = 5;
inline constexpr UINT TB_TOP = 6;
inline constexpr UINT TB_BOTTOM = 7;
inline constexpr UINT TB_ENDTRACK = 8;
// Up-down scroll codes.
inline constexpr UINT SB_THUMBPOSITION = 4;
inline constexpr UINT SB_ENDSCROLL = 8;

// WM_NOTIFY codes.
inline constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);

// The command id of the Help command.
inline constexpr UINT ID_HELP = 0xE146;

struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

// UDN_DELTAPOS: the position before the move and the proposed change. The
// parent may change iDelta; answering non-zero refuses the move.
struct NMUPDOWN {
    NMHDR hdr;
    int iPos = 0;
    int iDelta = 0;
};
