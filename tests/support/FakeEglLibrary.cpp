// The fake EGL library (FakeEgl.h): EGL's device platform and the handful of
// OpenGL calls the renderer's helper makes, answering from the file beside
// this library named as it is with ".devices" added. Only eglGetProcAddress
// is exported; everything else is reached through it, as the helper does.
#include <dlfcn.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "libs/renderer/system/vulkan/GlNames.h"

namespace {

using namespace renderer::gl;

constexpr GLenum kFramebufferUnsupported = 0x8CDD;

struct Device {
    std::string renderer, node;
    GLint maxSamples = 0;
    std::vector<GLint> samples16, samples32;
    GLfloat anisotropy = 0;
    GLint clipDistances = 0;
    bool rendersToTexture = false;
};

struct Machine {
    std::vector<Device> devices;
    std::string formatQuery = "answers";
};

void Anchor() {}

std::string OwnFile()
{
    Dl_info info{};
    return dladdr(reinterpret_cast<void*>(&Anchor), &info) != 0 && info.dli_fname ? info.dli_fname : "";
}

// Tells the tests that a program opened this copy: a file beside it.
__attribute__((constructor)) void MarkLoaded()
{
    if (const std::string file = OwnFile(); !file.empty()) std::ofstream(file + ".loaded") << "loaded\n";
}

Machine ReadMachine()
{
    Machine machine;
    std::ifstream in(OwnFile() + ".devices");
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string key, rest;
        fields >> key;
        std::getline(fields >> std::ws, rest);
        std::istringstream values(rest);
        if (key == "format-query") machine.formatQuery = rest;
        if (key == "device") machine.devices.emplace_back();
        if (machine.devices.empty()) continue;
        Device& d = machine.devices.back();
        if (key == "renderer") d.renderer = rest;
        if (key == "node") d.node = rest == "-" ? "" : rest;
        if (key == "max-samples") values >> d.maxSamples;
        if (key == "samples16" || key == "samples32")
            for (GLint n; values >> n;)
                (key == "samples16" ? d.samples16 : d.samples32).push_back(n);
        if (key == "anisotropy") values >> d.anisotropy;
        if (key == "clip-distances") values >> d.clipDistances;
        if (key == "render-to-texture") d.rendersToTexture = rest == "1";
    }
    return machine;
}

Machine& TheMachine()
{
    static Machine machine = ReadMachine();
    return machine;
}

const Device* g_current = nullptr;

const Device* Of(void* handle)
{
    return static_cast<const Device*>(handle);
}

EGLBoolean QueryDevices(EGLint most, EGLDeviceEXT* devices, EGLint* count)
{
    std::vector<Device>& all = TheMachine().devices;
    const auto n = static_cast<EGLint>(all.size());
    *count = devices ? std::min(most, n) : n;
    for (EGLint i = 0; devices && i < *count; ++i)
        devices[i] = &all[static_cast<std::size_t>(i)];
    return EGL_TRUE;
}

const char* QueryDeviceString(EGLDeviceEXT device, EGLint name)
{
    const Device* d = Of(device);
    if (name == EGL_EXTENSIONS) return d->node.empty() ? "EGL_MESA_device_software" : "EGL_EXT_device_drm";
    if (name == EGL_DRM_DEVICE_FILE_EXT && !d->node.empty()) return d->node.c_str();
    return nullptr;
}

// The display, and the context made on it, are the device itself.
EGLDisplay GetPlatformDisplay(EGLenum platform, void* native, const EGLint*)
{
    return platform == EGL_PLATFORM_DEVICE_EXT ? native : EGL_NO_DISPLAY;
}

EGLBoolean Initialize(EGLDisplay, EGLint*, EGLint*)
{
    return EGL_TRUE;
}

EGLBoolean Terminate(EGLDisplay)
{
    return EGL_TRUE;
}

const char* QueryString(EGLDisplay, EGLint name)
{
    return name == EGL_EXTENSIONS ? "EGL_KHR_no_config_context EGL_KHR_surfaceless_context" : "";
}

EGLBoolean BindApi(EGLenum api)
{
    return api == EGL_OPENGL_API ? EGL_TRUE : EGL_FALSE;
}

EGLContext CreateContext(EGLDisplay display, EGLConfig, EGLContext, const EGLint*)
{
    return display;
}

EGLBoolean DestroyContext(EGLDisplay, EGLContext)
{
    return EGL_TRUE;
}

EGLBoolean MakeCurrent(EGLDisplay, EGLSurface, EGLSurface, EGLContext context)
{
    g_current = context == EGL_NO_CONTEXT ? nullptr : Of(context);
    return EGL_TRUE;
}

// OpenGL, for the current context's device.
const unsigned char* GetString(GLenum name)
{
    const char* text = nullptr;
    if (name == kRenderer) text = g_current->renderer.c_str();
    if (name == kExtensions)
        text = g_current->anisotropy > 0 ? "GL_ARB_framebuffer_object GL_EXT_texture_filter_anisotropic"
                                         : "GL_ARB_framebuffer_object";
    return reinterpret_cast<const unsigned char*>(text);
}

void GetIntegerv(GLenum name, GLint* value)
{
    if (name == kMaxClipDistances) *value = g_current->clipDistances;
    if (name == kMaxSamples) *value = g_current->maxSamples;
}

void GetFloatv(GLenum name, GLfloat* value)
{
    if (name == kMaxTextureMaxAnisotropy) *value = g_current->anisotropy;
}

void GetInternalformativ(GLenum, GLenum format, GLenum name, GLsizei size, GLint* values)
{
    if (TheMachine().formatQuery == "nothing") return;  // GL_INVALID_ENUM: nothing written
    const std::vector<GLint>& samples = format == kRgb565 ? g_current->samples16 : g_current->samples32;
    if (name == kNumSampleCounts && size > 0) *values = static_cast<GLint>(samples.size());
    if (name == kSamples)
        std::copy_n(samples.begin(), std::min<std::size_t>(samples.size(), static_cast<std::size_t>(size)),
                    values);
}

void Generate(GLsizei count, GLuint* names)
{
    std::fill_n(names, count, 1u);
}

void Bind(GLenum, GLuint) {}
void Delete(GLsizei, const GLuint*) {}
void TexImage2D(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) {}
void FramebufferTexture2D(GLenum, GLenum, GLenum, GLuint, GLint) {}

GLenum CheckFramebufferStatus(GLenum)
{
    return g_current->rendersToTexture ? kFramebufferComplete : kFramebufferUnsupported;
}

using Function = __eglMustCastToProperFunctionPointerType;

struct Entry {
    const char* name;
    Function function;
};

template <class Fn>
Function Address(Fn* function)
{
    return reinterpret_cast<Function>(function);
}

const Entry kEntries[] = {
    {"eglQueryDevicesEXT", Address(&QueryDevices)},
    {"eglQueryDeviceStringEXT", Address(&QueryDeviceString)},
    {"eglGetPlatformDisplayEXT", Address(&GetPlatformDisplay)},
    {"eglInitialize", Address(&Initialize)},
    {"eglTerminate", Address(&Terminate)},
    {"eglQueryString", Address(&QueryString)},
    {"eglBindAPI", Address(&BindApi)},
    {"eglCreateContext", Address(&CreateContext)},
    {"eglDestroyContext", Address(&DestroyContext)},
    {"eglMakeCurrent", Address(&MakeCurrent)},
    {"glGetString", Address(&GetString)},
    {"glGetIntegerv", Address(&GetIntegerv)},
    {"glGetFloatv", Address(&GetFloatv)},
    {"glGenTextures", Address(&Generate)},
    {"glBindTexture", Address(&Bind)},
    {"glTexImage2D", Address(&TexImage2D)},
    {"glDeleteTextures", Address(&Delete)},
    {"glGenFramebuffers", Address(&Generate)},
    {"glBindFramebuffer", Address(&Bind)},
    {"glFramebufferTexture2D", Address(&FramebufferTexture2D)},
    {"glCheckFramebufferStatus", Address(&CheckFramebufferStatus)},
    {"glDeleteFramebuffers", Address(&Delete)},
};

}  // namespace

extern "C" __attribute__((visibility("default"))) Function eglGetProcAddress(const char* name)
{
    if (std::strcmp(name, "glGetInternalformativ") == 0)
        return TheMachine().formatQuery == "missing" ? nullptr : Address(&GetInternalformativ);
    for (const Entry& entry : kEntries)
        if (std::strcmp(entry.name, name) == 0) return entry.function;
    return nullptr;
}
