// An EGL library for tests that answers for the GPUs of a player's machine
// as OpenGL would, through EGL's device platform: each device's renderer
// string, DRM node, sample counts, anisotropy, clip distances and whether a
// 32-bit texture can be drawn into. A copy named libEGL.so.1 in a folder of
// its own, with the devices written beside it, is what a program finds there
// first (LD_LIBRARY_PATH) or opens by its path.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct FakeGlDevice {
    std::string renderer;        // GL_RENDERER
    std::string node;            // its DRM node, "/dev/dri/card0"; empty for a software device
    int maxSamples = 8;          // GL_MAX_SAMPLES
    std::vector<int> samples16;  // glGetInternalformativ's GL_SAMPLES for GL_RGB565
    std::vector<int> samples32;  // and for GL_RGBA8
    float anisotropy = 16.0f;    // GL_MAX_TEXTURE_MAX_ANISOTROPY; 0: no anisotropic filtering
    int clipDistances = 8;       // GL_MAX_CLIP_DISTANCES
    bool rendersToTexture = true;
};

// How glGetInternalformativ is there: answering, missing (eglGetProcAddress
// gives nothing), or there but answering no count (a context before GL 4.2
// behind a dispatch library, which gives every GL entry point).
enum class FormatQuery { Answers, Missing, AnswersNothing };

// Writes `folder`/libEGL.so.1 answering for `devices`; returns its path.
std::filesystem::path WriteFakeEgl(const std::filesystem::path& folder, const std::vector<FakeGlDevice>& devices,
                                   FormatQuery formatQuery = FormatQuery::Answers);

// Whether a program opened the fake EGL of `folder`.
bool FakeEglLoaded(const std::filesystem::path& folder);
