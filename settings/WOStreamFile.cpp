#include "settings/WOStreamFile.h"

CWOStreamFile::CWOStreamFile(const char* path)
    : m_pFile(std::make_unique<sys::AtomicFileWriter>()), m_nUncaughtAtStart(std::uncaught_exceptions())
{
    if (!m_pFile->Open(path)) throw InitError(m_pFile->Error());
}

CWOStreamFile::~CWOStreamFile()
{
    // A stream torn down by an exception holds a document cut short: the old
    // file is the better one to keep.
    if (std::uncaught_exceptions() > m_nUncaughtAtStart)
        m_pFile->Abandon();
    else
        Close();
}

int CWOStreamFile::Close()
{
    if (!m_bClosed) {
        m_bClosed = true;
        m_pFile->Commit();  // abandons what a failed write left
    }
    return m_pFile->Error();
}

bool CWOStreamFile::Release()
{
    delete this;
    return true;
}

void* CWOStreamFile::QueryInterface(std::uint32_t id)
{
    return id == IWOStream::kInterfaceId ? static_cast<IWOStream*>(this) : nullptr;
}

bool CWOStreamFile::Write(const void* data, std::uint32_t size)
{
    return m_pFile->Write(data, size);
}
