// The one configuration data object: it holds the settings record together
// with what it borrows from the game (the engine factory, the renderer library
// and its descriptor, the settings file's INI document), fills the record
// from config.ini or by hardware detection, and writes it back.
//
// Its members are defined by subject:
//   settings/ConfigData.cpp    construction and release, SetDefaults
//   settings/ConfigModes.cpp   IsModeSupported, GetRefreshRates
//   settings/RecordMembers.cpp SetVideo, SetAudio, from the table of the
//                              record's fields
//   settings/ConfigFile.cpp    LoadConfig, SaveConfig
//   settings/ConfigDetect.cpp  DetectSettings, ApplyProfile,
//                              ApplyProfileSettings: steps around detection
//                              (detect/), which works on values and knows
//                              nothing of this object
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/EngineFactory.h"
#include "engine/RendererDescriptor.h"
#include "libs/base/GameFiles.h"
#include "platform/sys/Module.h"
#include "platform/sys/Path.h"
#include "settings/ModeQueries.h"
#include "record/ValueSets.h"

class CConfigData {
public:
    // A start-up failure; its message is shown to the player as it stands.
    class InitError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    CConfigData();
    ~CConfigData();
    CConfigData(const CConfigData&) = delete;
    CConfigData& operator=(const CConfigData&) = delete;

    void SetDefaults();
    void LoadConfig();
    // Answers 0 when the settings file was written, else the system's error
    // number that says why not.
    int SaveConfig();

    bool DetectSettings();
    void ApplyProfile(IXmlDocument* document, XmlNode profile);
    void ApplyProfileSettings(IXmlDocument* document, XmlNode element);

    bool IsModeSupported(std::int32_t resolution, bool depth32);
    void GetRefreshRates(std::int32_t resolution, bool depth32, RateList& rates);

    void SetVideo(const VideoValueSet& values);
    void SetAudio(const AudioValueSet& values);

    IEngineFactory* m_pFactory = nullptr;
    char m_szConfigPath[MAX_PATH] = {};
    char m_szProfilesPath[MAX_PATH] = {};
    IIniFile* m_pIni = nullptr;
    HMODULE m_hRendererModule = nullptr;
    IRendererDescriptor* m_pRenderer = nullptr;

    // The settings record.
    std::int32_t m_nResolution = 0;   // index into ResolutionTable, 0 to 2
    bool m_bDepth32 = false;          // 32 bits per pixel, else 16
    std::int32_t m_nRefreshRate = 0;  // Hz; 0 = the display's default
    bool m_bVSync = false;
    std::uint32_t m_nAntialias = 0;      // level n = 2^n samples; 0 = off
    std::uint32_t m_nTexAnisotropy = 0;  // 0 = off
    bool m_bDetailedObjects = false;
    std::uint32_t m_nDODrawDist = 0;
    std::uint32_t m_nTextureQuality = 0;   // 0 high, 1 low
    std::uint32_t m_nLightmapQuality = 0;  // 0 high, 1 medium, 2 low
    bool m_bTextureCompression = false;
    bool m_bBumpMapping = false;
    bool m_bWaterReflections = false;
    bool m_bEyeCandy = false;
    bool m_bAudioEnabled = false;
    bool m_bHighSampleRate = false;  // 44100 Hz, else 22050 Hz
    float m_fMasterVolume = 0.0f;    // 0.0 silent to 1.0 full
    float m_fMusicVolume = 0.0f;
    float m_fVoiceVolume = 0.0f;
    float m_fSoundsVolume = 0.0f;

private:
    void ReleaseAll();

    // Why an existing settings file was not read (too large, no regular
    // file, no right to read it); 0 when it was read or is missing.
    int m_nUnreadError = 0;
};
