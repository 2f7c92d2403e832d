// The INI document: a player's hand-edited config.ini must survive a save.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "libs/engine/Factory.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

// A file as a player leaves it after editing by hand: BOM, CRLF with one
// stray LF line, comments of both kinds, spacing around '=', an inline
// comment, a repeated key, a repeated section, a section the game does not
// know, a line that is none of these, and text before the first section.
const std::string kHandEdited =
    "\xEF\xBB\xBF; Game settings\r\n"
    "Version=3\r\n"
    "\r\n"
    "[Video]\r\n"
    "XRes = 1024\r\n"
    "YRes=768   ; was 600\r\n"
    "# Depth32=false\r\n"
    "Depth32=True\r\n"
    "xres=640\r\n"
    "this line is no setting\r\n"
    "\r\n"
    "; mods follow\r\n"
    "[Mods]\r\n"
    "Enabled=1\r\n"
    "\r\n"
    "[VIDEO]\r\n"
    "RefreshRate=85\r\n"
    "\r\n"
    "[Audio] ; sound\r\n"
    "MasterVolume =\t0.8 ; loud\r\n"
    "Enabled=0\n"
    "SampleRate=44100\r\n"
    "\r\n"
    "; end\r\n";

class IniDocumentTest : public ::testing::Test {
protected:
    FactoryPtr factory{engine::NewFactory()};

    IniPtr Parse(std::string_view text) { return ParseIniText(*factory, text); }
};

TEST_F(IniDocumentTest, UnchangedFilesSaveByteForByte)
{
    const std::string files[] = {
        kHandEdited,
        "[Video]\nXRes=800\nYRes=600",        // LF, no final line break
        "[Video]\r\nXRes=800\r\n\r\n\r\n",    // trailing blank lines
        "  [ Video ]  \n  XRes  =  800  \n",  // indented, padded
        "\xEF\xBB\xBF[A]\nk=v\r\n",           // BOM, mixed endings
        "[A]\rk=1\r",                         // lone CRs are line content
        "; just a comment",
        std::string("\0\n[Video]\nXRes=800\n", 19),  // stray NULs in a short first line
        std::string("[A]\0\0\nk=1", 9),
    };
    for (const std::string& text : files) {
        IniPtr ini = Parse(text);
        ASSERT_NE(ini, nullptr) << text;
        StringStream stream;
        EXPECT_TRUE(ini->Save(&stream));
        EXPECT_EQ(stream.text, text);
        EXPECT_EQ(stream.writeCount, 1) << "the whole file in one Write";
        EXPECT_EQ(stream.releaseCount, 0) << "the stream stays the caller's";
    }
}

TEST_F(IniDocumentTest, ReadsHandEditedFileTheWayThePlayerMeantIt)
{
    IniPtr ini = Parse(kHandEdited);
    ASSERT_NE(ini, nullptr);
    const std::int32_t video = ini->FindSection("video");
    const std::int32_t audio = ini->FindSection("AUDIO");
    ASSERT_NE(video, -1);
    ASSERT_NE(audio, -1);
    EXPECT_NE(ini->FindSection("Mods"), -1);
    EXPECT_EQ(ini->FindSection("Version"), -1);
    EXPECT_EQ(ini->FindSection("Network"), -1);

    std::int32_t value = 0;
    EXPECT_TRUE(ini->GetInt(video, "XRes", &value));
    EXPECT_EQ(value, 1024) << "spaces around '=' and the first of two keys";
    EXPECT_TRUE(ini->GetInt(video, "yres", &value));
    EXPECT_EQ(value, 768) << "inline comment is not part of the value";
    bool depth32 = false;
    EXPECT_TRUE(ini->GetBool(video, "Depth32", &depth32));
    EXPECT_TRUE(depth32);
    EXPECT_FALSE(ini->GetInt(video, "RefreshRate", &value))
        << "a repeated section is not read; the first one counts";

    float volume = 0;
    EXPECT_TRUE(ini->GetFloat(audio, "MasterVolume", &volume));
    EXPECT_EQ(volume, 0.8f);
    bool enabled = true;
    EXPECT_TRUE(ini->GetBool(audio, "Enabled", &enabled));
    EXPECT_FALSE(enabled) << "keys are per section";
    EXPECT_TRUE(ini->GetInt(audio, "SampleRate", &value));
    EXPECT_EQ(value, 44100);
}

TEST_F(IniDocumentTest, SetChangesOnlyTheValueText)
{
    IniPtr ini = Parse(kHandEdited);
    ASSERT_NE(ini, nullptr);
    const std::int32_t video = ini->FindSection("Video");
    const std::int32_t audio = ini->FindSection("Audio");
    ini->SetInt(video, "xRES", 800);
    ini->SetInt(video, "YRes", 600);
    ini->SetBool(video, "Depth32", false);
    ini->SetFloat(audio, "MasterVolume", 0.5f);
    ini->SetBool(audio, "Enabled", true);
    ini->SetInt(audio, "SampleRate", 44100);

    std::string expected = kHandEdited;
    auto replace = [&expected](std::string_view from, std::string_view to) {
        const auto at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    replace("XRes = 1024", "XRes = 800");
    replace("YRes=768   ; was 600", "YRes=600   ; was 600");
    replace("Depth32=True", "Depth32=0");
    replace("MasterVolume =\t0.8 ; loud", "MasterVolume =\t0.5 ; loud");
    replace("Enabled=0\n", "Enabled=1\n");
    EXPECT_EQ(SaveText(*ini), expected);
}

TEST_F(IniDocumentTest, NewKeysFollowTheSectionsLastKeyAndNewSectionsGoLast)
{
    IniPtr ini = Parse(kHandEdited);
    ASSERT_NE(ini, nullptr);
    const std::int32_t video = ini->AddSection("Video");
    EXPECT_EQ(video, ini->FindSection("Video")) << "AddSection finds an existing section";
    ini->SetInt(video, "Antialias", 2);
    const std::int32_t extra = ini->AddSection("Extra");
    EXPECT_EQ(ini->FindSection("extra"), extra);
    ini->SetUInt(extra, "A", 1);
    ini->SetUInt(extra, "B", 2);

    std::string expected = kHandEdited;
    expected.insert(expected.find("this line is no setting"), "Antialias=2\r\n");
    expected += "\r\n[Extra]\r\nA=1\r\nB=2\r\n";
    EXPECT_EQ(SaveText(*ini), expected);
}

TEST_F(IniDocumentTest, NewLinesTakeTheFilesOwnLineEnding)
{
    struct Case {
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        // LF file without a final line break: the last line gets one.
        {"[Video]\nXRes=800", "[Video]\nXRes=800\nYRes=600\n\n[Audio]\nEnabled=1\n"},
        // A section without keys: the key follows the header, ahead of the blank line.
        {"[Video]\r\n\r\n[Other]\r\nx=1\r\n",
         "[Video]\r\nYRes=600\r\n\r\n[Other]\r\nx=1\r\n\r\n[Audio]\r\nEnabled=1\r\n"},
        // A file ending in a blank line needs no second one before a new section.
        {"; settings\n\n", "; settings\n\n[Video]\nYRes=600\n\n[Audio]\nEnabled=1\n"},
        // Mostly CRLF wins.
        {"a=1\r\nb=2\r\nc=3\n", "a=1\r\nb=2\r\nc=3\n\r\n[Video]\r\nYRes=600\r\n\r\n[Audio]\r\nEnabled=1\r\n"},
        // A tie goes to LF, the platform's own.
        {"a=1\r\nb=2\n", "a=1\r\nb=2\n\n[Video]\nYRes=600\n\n[Audio]\nEnabled=1\n"},
    };
    for (const Case& c : cases) {
        IniPtr ini = Parse(c.before);
        ASSERT_NE(ini, nullptr) << c.before;
        ini->SetInt(ini->AddSection("Video"), "YRes", 600);
        ini->SetBool(ini->AddSection("Audio"), "Enabled", true);
        EXPECT_EQ(SaveText(*ini), c.after) << c.before;
    }
}

TEST_F(IniDocumentTest, EmptyDocumentWritesBothSections)
{
    IniPtr ini(factory->CreateIni());
    ASSERT_NE(ini, nullptr);
    EXPECT_EQ(ini->FindSection("Video"), -1);
    const std::int32_t video = ini->AddSection("Video");
    ini->SetInt(video, "XRes", 1024);
    ini->SetBool(video, "VSync", true);
    const std::int32_t audio = ini->AddSection("Audio");
    ini->SetFloat(audio, "MasterVolume", 0.1f);
    EXPECT_EQ(SaveText(*ini), "[Video]\nXRes=1024\nVSync=1\n\n[Audio]\nMasterVolume=0.1\n");

    IniPtr reread = Parse(SaveText(*ini));
    ASSERT_NE(reread, nullptr);
    float volume = 0;
    EXPECT_TRUE(reread->GetFloat(reread->FindSection("Audio"), "MasterVolume", &volume));
    EXPECT_EQ(volume, 0.1f);
}

TEST_F(IniDocumentTest, InlineCommentsAndEmptyValues)
{
    IniPtr ini = Parse("[A]\nempty=\nbare= ;note\nglued=5;x\nhash=7 #x\n");
    ASSERT_NE(ini, nullptr);
    const std::int32_t a = ini->FindSection("A");
    std::int32_t value = -1;
    EXPECT_FALSE(ini->GetInt(a, "empty", &value));
    EXPECT_FALSE(ini->GetInt(a, "bare", &value));
    EXPECT_FALSE(ini->GetInt(a, "glued", &value)) << "';' without white space before it is value text";
    EXPECT_TRUE(ini->GetInt(a, "hash", &value));
    EXPECT_EQ(value, 7);

    ini->SetInt(a, "empty", 1);
    ini->SetInt(a, "bare", 2);
    EXPECT_EQ(SaveText(*ini), "[A]\nempty=1\nbare= 2 ;note\nglued=5;x\nhash=7 #x\n");
    EXPECT_TRUE(ini->GetInt(a, "bare", &value));
    EXPECT_EQ(value, 2);
}

TEST_F(IniDocumentTest, RefusesTextWithoutSettings)
{
    const std::string refused[] = {
        "",
        " \t\r\n\r\n",
        "\xEF\xBB\xBF",
        "\xEF\xBB\xBF \n",
    };
    for (const std::string& text : refused)
        EXPECT_EQ(Parse(text), nullptr) << testing::PrintToString(text);
    EXPECT_EQ(factory->ParseIni(nullptr, 0), nullptr);
}

// A file of 16- or 32-bit characters could not be written back as it was.
TEST_F(IniDocumentTest, RefusesTextThatIsNoEightBitText)
{
    const auto utf16le = [](std::string_view ascii) {
        std::string out;
        for (char c : ascii)
            out += std::string{c, '\0'};
        return out;
    };
    const std::string settings = "[Video]\r\nXRes=800\r\n";
    const std::string refused[] = {
        "\xFF\xFE" + utf16le(settings),
        utf16le(settings),
        std::string("\xFE\xFF\0[\0V", 6),
        std::string("\xFF\xFE\0\0[\0\0\0", 8),
        std::string("\0\0\xFE\xFF\0\0\0[", 8),
        utf16le("\n" + settings),  // an empty first line
        std::string("\0\0\0\0", 4),
    };
    for (const std::string& text : refused)
        EXPECT_EQ(Parse(text), nullptr) << testing::PrintToString(text);
}

// A file the document saved reads again, even when the save shortened a value
// so that stray NULs make up a larger share of the whole text.
TEST_F(IniDocumentTest, SavedTextWithStrayNulBytesReadsAgain)
{
    const std::string text = "[A]\nk=" + std::string(40, '9') + "\n;" + std::string(6, '\0') + "\n";
    IniPtr ini = Parse(text);
    ASSERT_NE(ini, nullptr);
    ini->SetInt(ini->FindSection("A"), "k", 1);
    const std::string saved = SaveText(*ini);
    IniPtr again = Parse(saved);
    ASSERT_NE(again, nullptr) << testing::PrintToString(saved);
    std::int32_t k = 0;
    EXPECT_TRUE(again->GetInt(again->FindSection("A"), "k", &k));
    EXPECT_EQ(k, 1);
}

// A stray NUL is one byte of its line: the file keeps it, the other keys read.
TEST_F(IniDocumentTest, StrayNulBytesAreKeptAndLoseNothing)
{
    const char file[] =
        "; edited\0 by hand\r\n"
        "[Video]\r\n"
        "XRes=1024\r\n"
        "YRes=76\0"
        "8\r\n"
        "Depth32=1\r\n"
        "[Audio]\r\n"
        "Enabled=0\r\n";
    const std::string text(file, sizeof file - 1);
    IniPtr ini = Parse(text);
    ASSERT_NE(ini, nullptr);
    EXPECT_EQ(SaveText(*ini), text);

    const std::int32_t video = ini->FindSection("Video");
    std::uint32_t x = 0, y = 5;
    bool depth32 = false, enabled = true;
    EXPECT_TRUE(ini->GetUInt(video, "XRes", &x));
    EXPECT_EQ(x, 1024u);
    EXPECT_FALSE(ini->GetUInt(video, "YRes", &y)) << "a value holding a NUL is no number";
    EXPECT_EQ(y, 5u);
    EXPECT_TRUE(ini->GetBool(video, "Depth32", &depth32));
    EXPECT_TRUE(depth32);
    EXPECT_TRUE(ini->GetBool(ini->FindSection("Audio"), "Enabled", &enabled));
    EXPECT_FALSE(enabled);

    // A save after a change still carries every other byte.
    ini->SetUInt(video, "XRes", 800);
    std::string expected = text;
    expected.replace(expected.find("1024"), 4, "800");
    EXPECT_EQ(SaveText(*ini), expected);
}

TEST_F(IniDocumentTest, ReadsNoFurtherThanTheByteCount)
{
    const std::string text = "[A]\nk=12345";
    IniPtr ini(factory->ParseIni(text.data(), 7));  // "[A]\nk=1"
    ASSERT_NE(ini, nullptr);
    std::int32_t value = 0;
    EXPECT_TRUE(ini->GetInt(ini->FindSection("A"), "k", &value));
    EXPECT_EQ(value, 1);
}

TEST_F(IniDocumentTest, TypedReadsAcceptOnlyValuesOfTheirType)
{
    struct Row {
        const char* text;
        std::optional<std::int32_t> asInt;
        std::optional<std::uint32_t> asUInt;
        std::optional<float> asFloat;
        std::optional<bool> asBool;
    };
    constexpr auto no = std::nullopt;
    const Row rows[] = {
        {"0", 0, 0u, 0.0f, false},
        {"1", 1, 1u, 1.0f, true},
        {"42", 42, 42u, 42.0f, no},
        {"+7", 7, 7u, 7.0f, no},
        {"-1", -1, no, -1.0f, no},
        {"007", 7, 7u, 7.0f, no},
        {"2147483647", 2147483647, 2147483647u, 2147483648.0f, no},
        {"-2147483648", std::numeric_limits<std::int32_t>::min(), no, -2147483648.0f, no},
        {"2147483648", no, 2147483648u, 2147483648.0f, no},
        {"4294967295", no, 4294967295u, 4294967296.0f, no},
        {"4294967296", no, no, 4294967296.0f, no},
        {"99999999999", no, no, 99999999999.0f, no},
        {"0.55", no, no, 0.55f, no},
        {"-.5", no, no, -0.5f, no},
        {"1e3", no, no, 1000.0f, no},
        {"1e40", no, no, no, no},
        {"-1e40", no, no, no, no},
        {"nan", no, no, no, no},
        {"inf", no, no, no, no},
        {"-infinity", no, no, no, no},
        {"0x10", no, no, no, no},
        {"1,5", no, no, no, no},
        {"12abc", no, no, no, no},
        {"1 2", no, no, no, no},
        {"+-1", no, no, no, no},
        {"--1", no, no, no, no},
        {"+", no, no, no, no},
        {"TRUE", no, no, no, true},
        {"False", no, no, no, false},
        {"yes", no, no, no, no},
        {"on", no, no, no, no},
        {"", no, no, no, no},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        IniPtr ini = Parse(std::string("[S]\nk = ") + row.text + "\n");
        ASSERT_NE(ini, nullptr);
        const std::int32_t s = ini->FindSection("S");

        std::int32_t i = 1234;
        EXPECT_EQ(ini->GetInt(s, "k", &i), row.asInt.has_value());
        EXPECT_EQ(i, row.asInt.value_or(1234));
        std::uint32_t u = 1234;
        EXPECT_EQ(ini->GetUInt(s, "k", &u), row.asUInt.has_value());
        EXPECT_EQ(u, row.asUInt.value_or(1234));
        float f = 12.5f;
        EXPECT_EQ(ini->GetFloat(s, "k", &f), row.asFloat.has_value());
        EXPECT_EQ(f, row.asFloat.value_or(12.5f));
        for (const bool start : {false, true}) {
            bool b = start;
            EXPECT_EQ(ini->GetBool(s, "k", &b), row.asBool.has_value());
            EXPECT_EQ(b, row.asBool.value_or(start));
        }
    }
}

TEST_F(IniDocumentTest, MissingKeysAndSectionsLeaveTheOutputAlone)
{
    IniPtr ini = Parse("[S]\nk=5\n");
    ASSERT_NE(ini, nullptr);
    std::int32_t value = 77;
    for (const std::int32_t section : {-1, 1, 1000}) {
        EXPECT_FALSE(ini->GetInt(section, "k", &value));
        ini->SetInt(section, "k", 1);
    }
    EXPECT_FALSE(ini->GetInt(0, "other", &value));
    EXPECT_FALSE(ini->GetInt(0, nullptr, &value));
    EXPECT_FALSE(ini->GetInt(0, "k", nullptr));
    EXPECT_EQ(value, 77);
    EXPECT_EQ(ini->FindSection(nullptr), -1);
    EXPECT_EQ(SaveText(*ini), "[S]\nk=5\n") << "sets on absent sections change nothing";
}

TEST_F(IniDocumentTest, NamesThatCannotBeWrittenBackAreRefused)
{
    IniPtr ini(factory->CreateIni());
    EXPECT_EQ(ini->AddSection("a]b"), -1);
    EXPECT_EQ(ini->AddSection("two\nlines"), -1);
    EXPECT_EQ(ini->AddSection(""), -1);
    const std::int32_t s = ini->AddSection("S");
    ini->SetInt(s, "a=b", 1);
    ini->SetInt(s, ";k", 1);
    ini->SetInt(s, " padded", 1);
    EXPECT_EQ(SaveText(*ini), "[S]\n");
}

TEST_F(IniDocumentTest, FloatsAreWrittenShortestAndReadBackExactly)
{
    const std::pair<float, const char*> shortest[] = {
        {0.1f, "0.1"}, {0.55f, "0.55"}, {1.0f, "1"}, {0.0f, "0"}, {-2.5f, "-2.5"}, {1e-7f, "1e-07"},
    };
    for (const auto& [value, text] : shortest) {
        IniPtr ini(factory->CreateIni());
        ini->SetFloat(ini->AddSection("A"), "f", value);
        EXPECT_EQ(SaveText(*ini), std::string("[A]\nf=") + text + "\n");
    }

    // A stride through every finite float's bit pattern, via the saved text.
    IniPtr ini(factory->CreateIni());
    const std::int32_t s = ini->AddSection("A");
    int checked = 0;
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 104729) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        if (!std::isfinite(value)) continue;
        ini->SetFloat(s, "f", value);
        IniPtr reread = Parse(SaveText(*ini));
        float back = 0;
        ASSERT_TRUE(reread->GetFloat(reread->FindSection("A"), "f", &back)) << value;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value)) << value;
        ++checked;
    }
    EXPECT_GT(checked, 30000);
}

// A float no read could give back is not written: the key keeps what it had,
// and a missing key stays missing.
TEST_F(IniDocumentTest, NonFiniteFloatsWriteNothing)
{
    IniPtr ini = Parse("[Audio]\nMasterVolume=0.5\n");
    const std::int32_t audio = ini->FindSection("Audio");
    for (const float value : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()}) {
        EXPECT_FALSE(ini->SetFloat(audio, "MasterVolume", value)) << value;
        EXPECT_FALSE(ini->SetFloat(audio, "MusicVolume", value)) << value;
    }
    EXPECT_EQ(SaveText(*ini), "[Audio]\nMasterVolume=0.5\n");
    EXPECT_TRUE(ini->SetFloat(audio, "MasterVolume", 0.25f));
    EXPECT_EQ(SaveText(*ini), "[Audio]\nMasterVolume=0.25\n");
}

TEST_F(IniDocumentTest, ExtremeIntegersRoundTrip)
{
    IniPtr ini(factory->CreateIni());
    const std::int32_t s = ini->AddSection("A");
    ini->SetInt(s, "min", std::numeric_limits<std::int32_t>::min());
    ini->SetUInt(s, "max", std::numeric_limits<std::uint32_t>::max());
    std::int32_t i = 0;
    std::uint32_t u = 0;
    EXPECT_TRUE(ini->GetInt(s, "min", &i));
    EXPECT_TRUE(ini->GetUInt(s, "max", &u));
    EXPECT_EQ(i, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(u, std::numeric_limits<std::uint32_t>::max());
}

TEST_F(IniDocumentTest, SaveReportsAFailedWrite)
{
    IniPtr ini = Parse(kHandEdited);
    StringStream stream;
    stream.failWrites = true;
    EXPECT_FALSE(ini->Save(&stream));
    EXPECT_FALSE(ini->Save(nullptr));
    EXPECT_EQ(stream.releaseCount, 0);
}

}  // namespace
