#include "settings/ConfigData.h"

#include <cerrno>
#include <exception>
#include <vector>

#include "platform/sys/FileRead.h"
#include "settings/DisplayModes.h"

namespace {

constexpr const char* kConfigFile = "../../data/config.ini";
constexpr const char* kProfilesFile = "../../data/profiles.xml";

// Makes `relative` absolute into `member`. A path that does not fit is never
// cut short and used: it would name some other file.
void MakeAbsolute(const char* relative, char (&member)[MAX_PATH])
{
    const std::uint32_t length = GetFullPathNameA(relative, MAX_PATH, member, nullptr);
    if (length == 0) throw CConfigData::InitError("Cannot find the current folder");
    if (length >= MAX_PATH) throw CConfigData::InitError("Path of the data folder is too long");
}

}  // namespace

CConfigData::CConfigData()
{
    // The destructor does not run for a throw from here, so whatever has been
    // acquired when a step fails is given back by ReleaseAll, in its order.
    try {
        // The engine factory.
        m_pFactory = CreateFactoryInstance();
        if (m_pFactory == nullptr) throw InitError("Error initializing engine factory");

        // The renderer library.
        m_hRendererModule = LoadLibraryA("D3D.dll");
        if (m_hRendererModule == nullptr) throw InitError("Error loading D3D.dll");

        // Its descriptor export.
        auto createDescriptor = reinterpret_cast<CreateRendererDescriptorFn>(
            GetProcAddress(m_hRendererModule, "_CreateRendererDescriptor@0"));
        if (createDescriptor == nullptr) throw InitError("CRD function not found in D3D.dll");

        // The renderer descriptor.
        m_pRenderer = createDescriptor();
        if (m_pRenderer == nullptr) throw InitError("Error creating renderer descriptor");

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
            if (sys::ReadWholeFile(m_szConfigPath, kMaxDataFileBytes, text, &readError))
                m_pIni =
                    m_pFactory->ParseIni(text.empty() ? "" : text.data(), static_cast<std::uint32_t>(text.size()));
            // A file refused unread for its size, its kind or its rights may
            // hold anything of the player's: it is never replaced by what we
            // know of it. (EFBIG: over the size; a kind error: a folder, FIFO
            // or device; EACCES, EPERM: a file the player may not read.)
            else if (readError == EFBIG || readError == EACCES || readError == EPERM ||
                     sys::IsKindError(readError))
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

void CConfigData::SetAudio(const AudioValueSet& values)
{
    m_bAudioEnabled = values.enabled;
    m_bHighSampleRate = values.highSampleRate;
    m_fMasterVolume = values.masterVolume;
    m_fMusicVolume = values.musicVolume;
    m_fVoiceVolume = values.voiceVolume;
    m_fSoundsVolume = values.soundsVolume;
}

bool CConfigData::IsModeSupported(std::int32_t resolution, bool depth32)
{
    return ::IsModeSupported(m_pRenderer, resolution, depth32);
}

void CConfigData::GetRefreshRates(std::int32_t resolution, bool depth32, RateList& rates)
{
    ::GetRefreshRates(m_pRenderer, resolution, depth32, rates);
}
