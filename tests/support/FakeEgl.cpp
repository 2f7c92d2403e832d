#include "tests/support/FakeEgl.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {

std::string Numbers(const std::vector<int>& numbers)
{
    std::string text;
    for (int n : numbers)
        text += " " + std::to_string(n);
    return text;
}

const char* Word(FormatQuery query)
{
    switch (query) {
        case FormatQuery::Answers: return "answers";
        case FormatQuery::Missing: return "missing";
        case FormatQuery::AnswersNothing: return "nothing";
    }
    return "answers";
}

}  // namespace

// The devices go beside the library, one field a line (FakeEglLibrary.cpp
// reads them).
fs::path WriteFakeEgl(const fs::path& folder, const std::vector<FakeGlDevice>& devices, FormatQuery formatQuery)
{
    fs::create_directories(folder);
    const fs::path library = folder / "libEGL.so.1";
    fs::copy_file(FAKE_EGL_FILE, library, fs::copy_options::overwrite_existing);
    std::ofstream out(library.string() + ".devices");
    out << "format-query " << Word(formatQuery) << "\n";
    for (const FakeGlDevice& d : devices)
        out << "device\nrenderer " << d.renderer << "\nnode " << (d.node.empty() ? "-" : d.node)
            << "\nmax-samples " << d.maxSamples << "\nsamples16" << Numbers(d.samples16) << "\nsamples32"
            << Numbers(d.samples32) << "\nanisotropy " << d.anisotropy << "\nclip-distances " << d.clipDistances
            << "\nrender-to-texture " << d.rendersToTexture << "\n";
    return library;
}

bool FakeEglLoaded(const fs::path& folder)
{
    return fs::exists(folder / "libEGL.so.1.loaded");
}
