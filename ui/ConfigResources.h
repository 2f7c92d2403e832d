// The program's resources: the dialog templates of the two settings pages
// and the string table.
#pragma once

#include "platform/win/DialogTemplate.h"

// Template ids.
inline constexpr UINT IDD_VIDEO = 103;
inline constexpr UINT IDD_AUDIO = 104;

// String ids.
inline constexpr UINT IDS_CAPTION = 129;
inline constexpr UINT IDS_NO_VIDEO_MODES = 130;
inline constexpr UINT IDS_ANTIALIAS_OFF = 131;
inline constexpr UINT IDS_ANISOTROPY_OFF = 132;
inline constexpr UINT IDS_DEFAULT_RATE = 133;
inline constexpr UINT IDS_LOW = 134;
inline constexpr UINT IDS_MEDIUM = 135;
inline constexpr UINT IDS_HIGH = 136;
// The settings file or the registry store could not be written after OK:
// %1 the file's path, %2 the system's reason.
inline constexpr UINT IDS_SAVE_FAILED = 137;
inline constexpr UINT IDS_FIRST_RUN_FAILED = 138;
// The reason (%2 above) where the system has no words for it: the file is no
// file at all, another program holds it locked or kept replacing it, or it
// was kept because the start could not read it.
inline constexpr UINT IDS_IS_FIFO = 139;
inline constexpr UINT IDS_IS_DEVICE = 140;
inline constexpr UINT IDS_IS_SOCKET = 141;
inline constexpr UINT IDS_FILE_LOCKED = 142;
inline constexpr UINT IDS_FILE_REPLACED = 143;
inline constexpr UINT IDS_KEPT_UNREADABLE = 144;
inline constexpr UINT IDS_KEPT_TOO_LARGE = 145;
// The reason in the player's language for the errors a player meets.
inline constexpr UINT IDS_NO_PERMISSION = 146;
inline constexpr UINT IDS_READ_ONLY_FILE_SYSTEM = 147;
inline constexpr UINT IDS_NO_SPACE = 148;
inline constexpr UINT IDS_QUOTA_EXCEEDED = 149;
inline constexpr UINT IDS_IO_ERROR = 150;
inline constexpr UINT IDS_NOT_FOUND = 151;
inline constexpr UINT IDS_NAME_TOO_LONG = 152;
inline constexpr UINT IDS_TOO_MANY_LINKS = 153;
inline constexpr UINT IDS_LINK_LOOP = 154;
// A file whose bytes are no text of one encoding (a registry store written
// half in UTF-16 by some tool): left as it is rather than made worse.
inline constexpr UINT IDS_NOT_ONE_ENCODING = 156;
// The box shown while a save waits for another program's lock on the file:
// %1 the file's path.
inline constexpr UINT IDS_SAVE_WAITING = 155;

// Templates 103 and 104 and strings 129 to 156; install with win::UseResources.
const win::ResourceModule& ConfigResources();
