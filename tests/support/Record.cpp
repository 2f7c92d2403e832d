#include "tests/support/Record.h"

Record RecordOf(const CConfigData& c)
{
    return Record{VideoOf(c), AudioValueSet{.enabled = c.m_bAudioEnabled,
                                            .highSampleRate = c.m_bHighSampleRate,
                                            .masterVolume = c.m_fMasterVolume,
                                            .musicVolume = c.m_fMusicVolume,
                                            .voiceVolume = c.m_fVoiceVolume,
                                            .soundsVolume = c.m_fSoundsVolume}};
}

void PutRecord(CConfigData& config, const Record& record)
{
    config.SetVideo(record.video);
    config.SetAudio(record.audio);
}

void PrintTo(const Record& r, std::ostream* os)
{
    const AudioValueSet& a = r.audio;
    PrintTo(r.video, os);
    *os << " audio {" << a.enabled << ", 44k " << a.highSampleRate << ", vol " << a.masterVolume << "/"
        << a.musicVolume << "/" << a.voiceVolume << "/" << a.soundsVolume << "}";
}
