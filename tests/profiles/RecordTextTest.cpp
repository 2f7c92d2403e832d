// The record as the maintainer reads it in the tool's texts: each value with
// what it means where the number alone does not say.
#include <gtest/gtest.h>

#include "tools/profiles/explain/RecordText.h"

namespace {

TEST(RecordText, ValuesSayWhatTheyMean)
{
    const struct {
        const char* member;
        std::uint32_t bits;
        const char* text;
    } cases[] = {
        {"m_nTexAnisotropy", 0, "0 (off)"},
        {"m_nTexAnisotropy", 8, "8"},
        {"m_nAntialias", 0, "0 (off)"},
        {"m_nAntialias", 2, "2 (4X)"},
        {"m_nRefreshRate", 0, "0 (default)"},
        {"m_nRefreshRate", 75, "75 Hz"},
        {"m_bDepth32", 0, "0 (16 bits)"},
        {"m_nResolution", 2, "1280x1024 (mode 2)"},
        // A "No..." key stores the field's opposite.
        {"m_bTextureCompression", 1, "0 (compressed textures on)"},
        {"m_bBumpMapping", 0, "1 (bump mapping off)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldValue(c.member, c.bits), c.text) << c.member << " " << c.bits;
}

}  // namespace
