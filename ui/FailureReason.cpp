#include "ui/FailureReason.h"

#include "platform/sys/AtomicFileWriter.h"
#include "platform/sys/ErrorText.h"
#include "libs/base/FileRead.h"
#include "ui/ConfigResources.h"

std::string FailureReason(int error)
{
    switch (error) {
        case base::kErrorIsFifo: return LoadString(IDS_IS_FIFO);
        case base::kErrorIsDevice: return LoadString(IDS_IS_DEVICE);
        case base::kErrorIsSocket: return LoadString(IDS_IS_SOCKET);
        case sys::kErrorLocked: return LoadString(IDS_FILE_LOCKED);
        default: return sys::ErrorText(error);
    }
}
