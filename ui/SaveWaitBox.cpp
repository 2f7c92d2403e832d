#include "ui/SaveWaitBox.h"

#include "platform/afx/FormatString.h"
#include "ui/ConfigResources.h"

namespace {

std::string WaitingText(const std::string& path)
{
    std::string text;
    AfxFormatString2(text, IDS_SAVE_WAITING, path.c_str(), "");
    return text;
}

}  // namespace

CSaveWaitBox::CSaveWaitBox(const std::string& path)
    : m_pPrevious(sys::SetLockWaitListener(this)), m_box(WaitingText(path))
{
}

CSaveWaitBox::~CSaveWaitBox()
{
    sys::SetLockWaitListener(m_pPrevious);
}

void CSaveWaitBox::Waiting(std::chrono::milliseconds waited, std::chrono::milliseconds limit)
{
    if (!m_cursor) m_cursor.emplace();
    if (waited >= kUnseenWait) m_box.Step(static_cast<int>(waited.count()), static_cast<int>(limit.count()));
}
