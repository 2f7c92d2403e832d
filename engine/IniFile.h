// The engine's INI document: the contents of a settings file. A section is
// addressed by the index FindSection or AddSection gave.
#pragma once

#include "engine/Callbacks.h"

class IIniFile : public IObject {
public:
    virtual bool Release() = 0;  // 1
    ENGINE_UNUSED_SLOT(2)
    ENGINE_UNUSED_SLOT(3)
    // 4: index of the section, -1 when absent.
    virtual std::int32_t FindSection(const char* name) = 0;
    ENGINE_UNUSED_SLOT(5)
    ENGINE_UNUSED_SLOT(6)
    ENGINE_UNUSED_SLOT(7)
    ENGINE_UNUSED_SLOT(8)
    ENGINE_UNUSED_SLOT(9)
    // 10-13: true when the key was read; otherwise *out is left unchanged.
    virtual bool GetUInt(std::int32_t section, const char* key, std::uint32_t* out) = 0;
    virtual bool GetInt(std::int32_t section, const char* key, std::int32_t* out) = 0;
    virtual bool GetFloat(std::int32_t section, const char* key, float* out) = 0;
    virtual bool GetBool(std::int32_t section, const char* key, bool* out) = 0;
    ENGINE_UNUSED_SLOT(14)
    // 15: index of the section, created when absent.
    virtual std::int32_t AddSection(const char* name) = 0;
    ENGINE_UNUSED_SLOT(16)
    ENGINE_UNUSED_SLOT(17)
    // 18-21: set or add the key; the matching Get returns the value unchanged.
    // True when it was written. A name the document cannot write, and a float
    // that is no number (NaN, an infinity) that no Get could return, write
    // nothing: false, and the key keeps what it had.
    virtual bool SetUInt(std::int32_t section, const char* key, std::uint32_t value) = 0;
    virtual bool SetInt(std::int32_t section, const char* key, std::int32_t value) = 0;
    virtual bool SetFloat(std::int32_t section, const char* key, float value) = 0;
    virtual bool SetBool(std::int32_t section, const char* key, bool value) = 0;
    ENGINE_UNUSED_SLOT(22)
    ENGINE_UNUSED_SLOT(23)
    // 24: writes the whole document through stream->Write. The stream stays
    // the caller's: it is neither kept nor released.
    virtual bool Save(IWOStream* stream) = 0;
};
