// The settings file's keys and how they map to the settings record.
#include <exception>
#include <filesystem>
#include <system_error>

#include "settings/ConfigData.h"
#include "settings/ResolutionTable.h"
#include "settings/WOStreamFile.h"

namespace {

constexpr std::uint32_t kHighSampleRate = 44100;
constexpr std::uint32_t kLowSampleRate = 22050;
// Detailed objects switched off in the file come back at this distance.
constexpr std::uint32_t kDrawDistWhenOff = 20;

// The unsigned fields are read as the file stores them, as signed numbers: a
// stored -1 becomes 4294967295, which every limit check treats as too large.
bool GetIntInto(IIniFile* ini, std::int32_t section, const char* key, std::uint32_t* field)
{
    std::int32_t value = 0;
    if (!ini->GetInt(section, key, &value)) return false;
    *field = static_cast<std::uint32_t>(value);
    return true;
}

}  // namespace

void CConfigData::LoadConfig()
{
    const std::int32_t video = m_pIni->FindSection("Video");
    if (video != -1) {
        std::int32_t width = 0;
        std::int32_t height = 0;
        const bool hasWidth = m_pIni->GetInt(video, "XRes", &width);
        const bool hasHeight = m_pIni->GetInt(video, "YRes", &height);
        if (hasWidth && hasHeight) {
            for (int i = 0; i < kResolutionCount; ++i) {
                if (ResolutionTable[i].width == width && ResolutionTable[i].height == height) {
                    m_nResolution = i;
                    break;
                }
            }
        }
        m_pIni->GetBool(video, "Depth32", &m_bDepth32);
        m_pIni->GetBool(video, "VSync", &m_bVSync);
        m_pIni->GetInt(video, "RefreshRate", &m_nRefreshRate);
        GetIntInto(m_pIni, video, "Antialias", &m_nAntialias);
        GetIntInto(m_pIni, video, "TexAnisotropy", &m_nTexAnisotropy);
        GetIntInto(m_pIni, video, "LightmapQuality", &m_nLightmapQuality);
        GetIntInto(m_pIni, video, "TextureQuality", &m_nTextureQuality);
        bool noBumpmapping = false;
        if (m_pIni->GetBool(video, "NoBumpmapping", &noBumpmapping)) m_bBumpMapping = !noBumpmapping;
        std::uint32_t noCompressedTextures = 0;
        if (m_pIni->GetUInt(video, "NoCompressedTextures", &noCompressedTextures))
            m_bTextureCompression = noCompressedTextures != 1;
        m_pIni->GetBool(video, "WaterReflections", &m_bWaterReflections);
        m_pIni->GetBool(video, "EyeCandy", &m_bEyeCandy);
        if (GetIntInto(m_pIni, video, "DODrawDist", &m_nDODrawDist)) {
            m_bDetailedObjects = m_nDODrawDist != 0;
            if (!m_bDetailedObjects) m_nDODrawDist = kDrawDistWhenOff;
        }
    }

    const std::int32_t audio = m_pIni->FindSection("Audio");
    if (audio != -1) {
        m_pIni->GetBool(audio, "Enabled", &m_bAudioEnabled);
        std::int32_t sampleRate = 0;
        if (m_pIni->GetInt(audio, "SampleRate", &sampleRate))
            m_bHighSampleRate = sampleRate == static_cast<std::int32_t>(kHighSampleRate);
        m_pIni->GetFloat(audio, "MasterVolume", &m_fMasterVolume);
        m_pIni->GetFloat(audio, "MusicVolume", &m_fMusicVolume);
        m_pIni->GetFloat(audio, "VoiceVolume", &m_fVoiceVolume);
        m_pIni->GetFloat(audio, "SoundsVolume", &m_fSoundsVolume);
    }
}

int CConfigData::SaveConfig()
{
    const std::int32_t video = m_pIni->AddSection("Video");
    const Resolution& mode = ResolutionTable[m_nResolution];
    m_pIni->SetInt(video, "XRes", mode.width);
    m_pIni->SetInt(video, "YRes", mode.height);
    m_pIni->SetBool(video, "Depth32", m_bDepth32);
    m_pIni->SetBool(video, "VSync", m_bVSync);
    m_pIni->SetInt(video, "RefreshRate", m_nRefreshRate);
    m_pIni->SetInt(video, "Antialias", static_cast<std::int32_t>(m_nAntialias));
    m_pIni->SetInt(video, "TexAnisotropy", static_cast<std::int32_t>(m_nTexAnisotropy));
    m_pIni->SetInt(video, "LightmapQuality", static_cast<std::int32_t>(m_nLightmapQuality));
    m_pIni->SetInt(video, "TextureQuality", static_cast<std::int32_t>(m_nTextureQuality));
    m_pIni->SetBool(video, "NoBumpmapping", !m_bBumpMapping);
    m_pIni->SetUInt(video, "NoCompressedTextures", m_bTextureCompression ? 0 : 1);
    m_pIni->SetInt(video, "DODrawDist", m_bDetailedObjects ? static_cast<std::int32_t>(m_nDODrawDist) : 0);
    m_pIni->SetBool(video, "WaterReflections", m_bWaterReflections);
    m_pIni->SetBool(video, "EyeCandy", m_bEyeCandy);

    const std::int32_t audio = m_pIni->AddSection("Audio");
    m_pIni->SetBool(audio, "Enabled", m_bAudioEnabled);
    m_pIni->SetInt(audio, "SampleRate",
                   static_cast<std::int32_t>(m_bHighSampleRate ? kHighSampleRate : kLowSampleRate));
    m_pIni->SetFloat(audio, "MasterVolume", m_fMasterVolume);
    m_pIni->SetFloat(audio, "MusicVolume", m_fMusicVolume);
    m_pIni->SetFloat(audio, "VoiceVolume", m_fVoiceVolume);
    m_pIni->SetFloat(audio, "SoundsVolume", m_fSoundsVolume);

    // A file that was there but never read is not ours to replace, for as
    // long as it is there: once the player has moved it away, the place is
    // free.
    std::error_code gone;
    if (m_nUnreadError != 0 &&
        std::filesystem::symlink_status(m_szConfigPath, gone).type() != std::filesystem::file_type::not_found)
        return m_nUnreadError;
    try {
        CWOStreamFile stream(m_szConfigPath);
        m_pIni->Save(&stream);  // a failed write is the stream's to tell
        return stream.Close();
    } catch (const CWOStreamFile::InitError& e) {
        // The file cannot be written: it stays as it was.
        return e.m_nError;
    }
}
