#include "ui/FailureReason.h"

#include "platform/sys/AtomicFileWriter.h"
#include "platform/sys/ErrorText.h"
#include "platform/sys/FileRead.h"
#include "ui/ConfigResources.h"

std::string FailureReason(int error)
{
    switch (error) {
        case sys::kErrorIsFifo: return LoadString(IDS_IS_FIFO);
        case sys::kErrorIsDevice: return LoadString(IDS_IS_DEVICE);
        case sys::kErrorIsSocket: return LoadString(IDS_IS_SOCKET);
        case sys::kErrorLocked: return LoadString(IDS_FILE_LOCKED);
        default: return sys::ErrorText(error);
    }
}
