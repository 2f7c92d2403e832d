#include "tests/support/Record.h"

VideoValueSet VideoOf(const CConfigData& c)
{
    return {c.m_nResolution,       c.m_bDepth32,         c.m_nRefreshRate,        c.m_bVSync,
            c.m_nAntialias,        c.m_nTexAnisotropy,   c.m_bDetailedObjects,    c.m_nDODrawDist,
            c.m_nTextureQuality,   c.m_nLightmapQuality, c.m_bTextureCompression, c.m_bBumpMapping,
            c.m_bWaterReflections, c.m_bEyeCandy};
}

Record RecordOf(const CConfigData& c)
{
    return Record{VideoOf(c), AudioValueSet{c.m_bAudioEnabled, c.m_bHighSampleRate, c.m_fMasterVolume,
                                            c.m_fMusicVolume, c.m_fVoiceVolume, c.m_fSoundsVolume}};
}

void PutRecord(CConfigData& config, const Record& record)
{
    config.SetVideo(record.video);
    config.SetAudio(record.audio);
}

void PrintTo(const VideoValueSet& v, std::ostream* os)
{
    *os << "{res " << v.resolution << ", depth32 " << v.depth32 << ", rate " << v.refreshRate << ", vsync "
        << v.vsync << ", aa " << v.antialias << ", aniso " << v.texAnisotropy << ", detailed " << v.detailedObjects
        << ", dist " << v.doDrawDist << ", tex " << v.textureQuality << ", light " << v.lightmapQuality
        << ", compr " << v.textureCompression << ", bump " << v.bumpMapping << ", water " << v.waterReflections
        << ", candy " << v.eyeCandy << "}";
}

void PrintTo(const Record& r, std::ostream* os)
{
    const AudioValueSet& a = r.audio;
    PrintTo(r.video, os);
    *os << " audio {" << a.enabled << ", 44k " << a.highSampleRate << ", vol " << a.masterVolume << "/"
        << a.musicVolume << "/" << a.voiceVolume << "/" << a.soundsVolume << "}";
}
