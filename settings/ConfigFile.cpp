// The settings file's keys and how they map to the settings record: made
// from the table of the record's fields (record/RecordFields.h).
#include <exception>
#include <filesystem>
#include <system_error>
#include <type_traits>

#include "engine/ResolutionTable.h"
#include "settings/ConfigData.h"
#include "settings/KeptUnread.h"
#include "settings/RecordMembers.h"
#include "settings/WOStreamFile.h"

namespace {

// The unsigned fields are read as the file stores them, as signed numbers: a
// stored -1 becomes 4294967295, which every limit check treats as too large.
bool GetIntInto(IIniFile* ini, std::int32_t section, const char* key, std::uint32_t* field)
{
    std::int32_t value = 0;
    if (!ini->GetInt(section, key, &value)) return false;
    *field = static_cast<std::uint32_t>(value);
    return true;
}

// Reads the field `row` stands for from its key, when the key holds a value
// of its kind; else the field keeps what it held.
template <typename Set, typename T>
void Load(IIniFile* ini, std::int32_t section, const RecordField<Set, T>& row, Set& set)
{
    T& field = set.*row.value;
    if constexpr (std::is_same_v<T, bool>) {
        if (row.stored == Stored::Bool) {
            ini->GetBool(section, row.key, &field);
        } else if (row.stored == Stored::InvertedBool) {
            bool inverted = false;
            if (ini->GetBool(section, row.key, &inverted)) field = !inverted;
        } else if (row.stored == Stored::InvertedFlag) {
            std::uint32_t flag = 0;
            if (ini->GetUInt(section, row.key, &flag)) field = flag != 1;
        } else if (row.stored == Stored::SampleRate) {
            std::int32_t rate = 0;
            if (ini->GetInt(section, row.key, &rate)) field = rate == static_cast<std::int32_t>(kHighSampleRate);
        }
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        const bool read = GetIntInto(ini, section, row.key, &field);
        if constexpr (std::is_same_v<Set, VideoValueSet>) {
            if (read && row.stored == Stored::DrawDistance) {
                set.detailedObjects = field != 0;
                if (!set.detailedObjects) field = kDrawDistWhenOff;
            }
        }
    } else if constexpr (std::is_same_v<T, float>) {
        ini->GetFloat(section, row.key, &field);
    } else if (row.stored == Stored::ScreenMode) {
        std::int32_t width = 0;
        std::int32_t height = 0;
        const bool hasWidth = ini->GetInt(section, row.key, &width);
        const bool hasHeight = ini->GetInt(section, "YRes", &height);
        if (hasWidth && hasHeight) {
            for (int i = 0; i < kResolutionCount; ++i) {
                if (ResolutionTable[i].width == width && ResolutionTable[i].height == height) {
                    field = i;
                    break;
                }
            }
        }
    } else {
        ini->GetInt(section, row.key, &field);
    }
}

// Writes the field `row` stands for under its key.
template <typename Set, typename T>
void Save(IIniFile* ini, std::int32_t section, const RecordField<Set, T>& row, const Set& set)
{
    const T& field = set.*row.value;
    if constexpr (std::is_same_v<T, bool>) {
        if (row.stored == Stored::Bool) ini->SetBool(section, row.key, field);
        if (row.stored == Stored::InvertedBool) ini->SetBool(section, row.key, !field);
        if (row.stored == Stored::InvertedFlag) ini->SetUInt(section, row.key, field ? 0 : 1);
        if (row.stored == Stored::SampleRate)
            ini->SetInt(section, row.key, static_cast<std::int32_t>(field ? kHighSampleRate : kLowSampleRate));
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        bool written = true;
        if constexpr (std::is_same_v<Set, VideoValueSet>)
            written = row.stored != Stored::DrawDistance || set.detailedObjects;
        ini->SetInt(section, row.key, written ? static_cast<std::int32_t>(field) : 0);
    } else if constexpr (std::is_same_v<T, float>) {
        ini->SetFloat(section, row.key, field);
    } else if (row.stored == Stored::ScreenMode) {
        const Resolution& mode = ResolutionTable[field];
        ini->SetInt(section, row.key, mode.width);
        ini->SetInt(section, "YRes", mode.height);
    } else {
        ini->SetInt(section, row.key, field);
    }
}

template <typename Set, typename Fields>
void LoadSection(IIniFile* ini, const char* name, const Fields& fields, Set& set)
{
    const std::int32_t section = ini->FindSection(name);
    if (section == -1) return;
    ForEachInReadOrder(fields, [&](const auto& row) { Load(ini, section, row, set); });
}

template <typename Set, typename Fields>
void SaveSection(IIniFile* ini, const char* name, const Fields& fields, const Set& set)
{
    const std::int32_t section = ini->AddSection(name);
    ForEachInFileOrder(fields, [&](const auto& row) { Save(ini, section, row, set); });
}

}  // namespace

void CConfigData::LoadConfig()
{
    VideoValueSet video = VideoOf(*this);
    AudioValueSet audio = AudioOf(*this);
    LoadSection(m_pIni, kVideoSection, kVideoFields, video);
    LoadSection(m_pIni, kAudioSection, kAudioFields, audio);
    SetVideo(video);
    SetAudio(audio);
}

int CConfigData::SaveConfig()
{
    SaveSection(m_pIni, kVideoSection, kVideoFields, VideoOf(*this));
    SaveSection(m_pIni, kAudioSection, kAudioFields, AudioOf(*this));

    // A file that was there but never read is not ours to replace, for as
    // long as it is there: once the player has moved it away, the place is
    // free.
    std::error_code gone;
    if (m_nUnreadError != 0 &&
        std::filesystem::symlink_status(m_szConfigPath, gone).type() != std::filesystem::file_type::not_found)
        return KeptUnreadError(m_nUnreadError);
    try {
        CWOStreamFile stream(m_szConfigPath);
        m_pIni->Save(&stream);  // a failed write is the stream's to tell
        return stream.Close();
    } catch (const CWOStreamFile::InitError& e) {
        // The file cannot be written: it stays as it was.
        return e.m_nError;
    }
}
