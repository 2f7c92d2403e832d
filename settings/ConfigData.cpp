#include "settings/ConfigData.h"

#include <cerrno>
#include <exception>
#include <vector>

#include "libs/base/FileRead.h"
#include "libs/base/GameFiles.h"
#include "settings/DataFolder.h"
#include "settings/InitErrors.h"

namespace {

void MakeAbsolute(const char* relative, char (&member)[MAX_PATH])
{
    if (const char* failure = MakeDataPathAbsolute(relative, member)) throw CConfigData::InitError(failure);
}

}  // namespace

CConfigData::CConfigData()
{
    // The destructor does not run for a throw from here, so whatever has been
    // acquired when a step fails is given back by ReleaseAll, in its order.
    try {
        // The engine factory.
        m_pFactory = CreateFactoryInstance();
        if (m_pFactory == nullptr) throw InitError(kErrorInitializingFactory);

        // The renderer library.
        m_hRendererModule = LoadLibraryA(kRendererLibrary);
        if (m_hRendererModule == nullptr) throw InitError(kErrorLoadingRenderer);

        // Its descriptor export.
        auto createDescriptor = reinterpret_cast<CreateRendererDescriptorFn>(
            GetProcAddress(m_hRendererModule, "_CreateRendererDescriptor@0"));
        if (createDescriptor == nullptr) throw InitError(kNoDescriptorExport);

        // The renderer descriptor.
        m_pRenderer = createDescriptor();
        if (m_pRenderer == nullptr) throw InitError(kErrorCreatingDescriptor);

        // The absolute paths of the two data files.
        MakeAbsolute(kConfigFile, m_szConfigPath);
        MakeAbsolute(kProfilesFile, m_szProfilesPath);

        // The record's defaults, which the settings file or detection overwrite.
        SetDefaults();

        // The settings file, whole; its buffer is given back as soon as the
        // document is made, before detection or LoadConfig run.
        {
            std::vector<char> text;
            int readError = 0;
            if (base::ReadWholeFile(m_szConfigPath, kMaxDataFileBytes, text, &readError))
                m_pIni =
                    m_pFactory->ParseIni(text.empty() ? "" : text.data(), static_cast<std::uint32_t>(text.size()));
            // A file refused unread for its size, its kind or its rights may
            // hold anything of the player's: it is never replaced by what we
            // know of it. (EFBIG: over the size; a kind error: a folder, FIFO
            // or device; EACCES, EPERM: a file the player may not read.)
            else if (readError == EFBIG || readError == EACCES || readError == EPERM ||
                     base::IsKindError(readError))
                m_nUnreadError = readError;
        }

        // No usable settings file: detect, and start an empty document.
        if (m_pIni == nullptr) {
            try {
                DetectSettings();
            } catch (const std::exception&) {
                // A profile database that breaks detection is one we cannot
                // use: the record keeps its defaults, as with none at all.
                SetDefaults();
            }
            m_pIni = m_pFactory->CreateIni();
            return;
        }

        // The record from the settings file.
        LoadConfig();
    } catch (...) {
        ReleaseAll();
        throw;
    }
}

CConfigData::~CConfigData()
{
    ReleaseAll();
}

// Gives back, in this order, the descriptor (its code lives in the library),
// the library, the document and the factory that made it.
void CConfigData::ReleaseAll()
{
    if (m_pRenderer != nullptr) m_pRenderer->Release();
    m_pRenderer = nullptr;
    if (m_hRendererModule != nullptr) FreeLibrary(m_hRendererModule);
    m_hRendererModule = nullptr;
    if (m_pIni != nullptr) m_pIni->Release();
    m_pIni = nullptr;
    if (m_pFactory != nullptr) m_pFactory->Release();
    m_pFactory = nullptr;
}

void CConfigData::SetDefaults()
{
    SetVideo(kDefaultVideo);
    SetAudio(kDefaultAudio);
}
