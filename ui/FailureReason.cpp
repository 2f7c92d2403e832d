#include "ui/FailureReason.h"

#include <cerrno>

#include "platform/sys/AtomicFileWriter.h"
#include "platform/sys/ErrorText.h"
#include "libs/base/FileRead.h"
#include "settings/KeptUnread.h"
#include "ui/ConfigResources.h"

namespace {

struct Reason {
    int error;
    UINT textId;
};

// Every error number the player is told in the program's own words; any
// other keeps the system's.
// clang-format off
constexpr Reason kReasons[] = {
    {base::kErrorIsFifo, IDS_IS_FIFO},
    {base::kErrorIsDevice, IDS_IS_DEVICE},
    {base::kErrorIsSocket, IDS_IS_SOCKET},
    {sys::kErrorLocked, IDS_FILE_LOCKED},
    {sys::kErrorReplaced, IDS_FILE_REPLACED},
    {kErrorKeptUnreadable, IDS_KEPT_UNREADABLE},
    {kErrorKeptTooLarge, IDS_KEPT_TOO_LARGE},
    {EACCES, IDS_NO_PERMISSION},
    {EPERM, IDS_NO_PERMISSION},
    {EROFS, IDS_READ_ONLY_FILE_SYSTEM},
    {ENOSPC, IDS_NO_SPACE},
    {EDQUOT, IDS_QUOTA_EXCEEDED},
    {EIO, IDS_IO_ERROR},
    {ENOENT, IDS_NOT_FOUND},
    {ENAMETOOLONG, IDS_NAME_TOO_LONG},
    {EMLINK, IDS_TOO_MANY_LINKS},
    {ELOOP, IDS_LINK_LOOP},
    {EILSEQ, IDS_NOT_ONE_ENCODING},
};
// clang-format on

}  // namespace

std::string FailureReason(int error)
{
    for (const Reason& reason : kReasons) {
        if (reason.error == error) return LoadString(reason.textId);
    }
    return sys::ErrorText(error);
}
