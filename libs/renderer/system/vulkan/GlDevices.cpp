#include "libs/renderer/system/vulkan/GlDevices.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "libs/base/DynamicLibrary.h"
#include "libs/renderer/system/vulkan/GlNames.h"

namespace renderer {

namespace fs = std::filesystem;

namespace {

using namespace gl;

struct Gl {
    const unsigned char* (*getString)(GLenum) = nullptr;
    void (*getIntegerv)(GLenum, GLint*) = nullptr;
    void (*getFloatv)(GLenum, GLfloat*) = nullptr;
    void (*getInternalformativ)(GLenum, GLenum, GLenum, GLsizei, GLint*) = nullptr;
    void (*genTextures)(GLsizei, GLuint*) = nullptr;
    void (*bindTexture)(GLenum, GLuint) = nullptr;
    void (*texImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) = nullptr;
    void (*deleteTextures)(GLsizei, const GLuint*) = nullptr;
    void (*genFramebuffers)(GLsizei, GLuint*) = nullptr;
    void (*bindFramebuffer)(GLenum, GLuint) = nullptr;
    void (*framebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint) = nullptr;
    GLenum (*checkFramebufferStatus)(GLenum) = nullptr;
    void (*deleteFramebuffers)(GLsizei, const GLuint*) = nullptr;

    template <class Fn>
    static void Load(PFNEGLGETPROCADDRESSPROC getProcAddress, const char* name, Fn& function)
    {
        function = reinterpret_cast<Fn>(getProcAddress(name));
    }

    explicit Gl(PFNEGLGETPROCADDRESSPROC p)
    {
        Load(p, "glGetString", getString);
        Load(p, "glGetIntegerv", getIntegerv);
        Load(p, "glGetFloatv", getFloatv);
        Load(p, "glGetInternalformativ", getInternalformativ);
        Load(p, "glGenTextures", genTextures);
        Load(p, "glBindTexture", bindTexture);
        Load(p, "glTexImage2D", texImage2D);
        Load(p, "glDeleteTextures", deleteTextures);
        Load(p, "glGenFramebuffers", genFramebuffers);
        Load(p, "glBindFramebuffer", bindFramebuffer);
        Load(p, "glFramebufferTexture2D", framebufferTexture2D);
        Load(p, "glCheckFramebufferStatus", checkFramebufferStatus);
        Load(p, "glDeleteFramebuffers", deleteFramebuffers);
    }

    bool IsUsable() const { return getString && getIntegerv && getFloatv; }
};

bool HasExtension(const char* list, const char* name)
{
    if (!list) return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name))
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

// The sample counts a renderbuffer of `format` takes, as Vulkan's mask:
// bit n for 2^n samples, one sample always.
VkSampleCountFlags Samples(const Gl& gl, GLenum format)
{
    VkSampleCountFlags mask = VK_SAMPLE_COUNT_1_BIT;
    GLint count = 0;
    if (gl.getInternalformativ) gl.getInternalformativ(kRenderbuffer, format, kNumSampleCounts, 1, &count);
    if (count > 0 && count <= 64) {
        std::vector<GLint> samples(static_cast<std::size_t>(count));
        gl.getInternalformativ(kRenderbuffer, format, kSamples, count, samples.data());
        for (GLint n : samples)
            if (n > 0 && (n & (n - 1)) == 0 && n <= 64) mask |= static_cast<VkSampleCountFlags>(n);
        return mask;
    }
    // Before GL 4.2 only the greatest count of any format is known.
    GLint greatest = 0;
    gl.getIntegerv(kMaxSamples, &greatest);
    for (GLint n = 2; n <= greatest && n <= 64; n *= 2)
        mask |= static_cast<VkSampleCountFlags>(n);
    return mask;
}

// A 32-bit texture can be drawn into and then sampled: the water's mirror.
bool RendersToTexture(const Gl& gl)
{
    if (!gl.genTextures || !gl.bindTexture || !gl.texImage2D || !gl.deleteTextures || !gl.genFramebuffers ||
        !gl.bindFramebuffer || !gl.framebufferTexture2D || !gl.checkFramebufferStatus || !gl.deleteFramebuffers)
        return false;
    GLuint texture = 0, framebuffer = 0;
    gl.genTextures(1, &texture);
    gl.bindTexture(kTexture2D, texture);
    gl.texImage2D(kTexture2D, 0, static_cast<GLint>(kRgba8), 64, 64, 0, kRgba, kUnsignedByte, nullptr);
    gl.genFramebuffers(1, &framebuffer);
    gl.bindFramebuffer(kFramebuffer, framebuffer);
    gl.framebufferTexture2D(kFramebuffer, kColorAttachment0, kTexture2D, texture, 0);
    const bool complete = gl.checkFramebufferStatus(kFramebuffer) == kFramebufferComplete;
    gl.bindFramebuffer(kFramebuffer, 0);
    gl.deleteFramebuffers(1, &framebuffer);
    gl.deleteTextures(1, &texture);
    return complete;
}

VulkanDevice Describe(const Gl& gl)
{
    VulkanDevice device;
    device.api = DeviceApi::Gl;
    if (const unsigned char* name = gl.getString(kRenderer)) device.name = reinterpret_cast<const char*>(name);
    device.samples16 = Samples(gl, kRgb565);
    device.samples32 = Samples(gl, kRgba8);
    const char* extensions = reinterpret_cast<const char*>(gl.getString(kExtensions));
    if (HasExtension(extensions, "GL_EXT_texture_filter_anisotropic") ||
        HasExtension(extensions, "GL_ARB_texture_filter_anisotropic")) {
        device.samplerAnisotropy = true;
        gl.getFloatv(kMaxTextureMaxAnisotropy, &device.maxSamplerAnisotropy);
    }
    GLint clipDistances = 0;
    gl.getIntegerv(kMaxClipDistances, &clipDistances);
    device.shaderClipDistance = clipDistances > 0;
    device.renderToTexture32 = RendersToTexture(gl);
    return device;
}

// The PCI slot of a DRM node ("/dev/dri/renderD128"): the device its sysfs
// entry links to.
std::optional<std::string> PciSlotOf(const char* node, const fs::path& sysfsRoot)
{
    if (!node || !*node) return std::nullopt;
    std::error_code error;
    const fs::path device = fs::canonical(sysfsRoot / "class/drm" / fs::path(node).filename() / "device", error);
    if (error) return std::nullopt;
    return device.filename().string();
}

}  // namespace

std::vector<VulkanDevice> QueryGlDevices(const char* eglFileName, const fs::path& sysfsRoot)
{
    base::DynamicLibrary egl(eglFileName);
    auto getProcAddress = egl.Function<PFNEGLGETPROCADDRESSPROC>("eglGetProcAddress");
    if (!getProcAddress) return {};
    auto load = [&](const char* name) { return getProcAddress(name); };
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(load("eglQueryDevicesEXT"));
    auto queryDeviceString = reinterpret_cast<PFNEGLQUERYDEVICESTRINGEXTPROC>(load("eglQueryDeviceStringEXT"));
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(load("eglGetPlatformDisplayEXT"));
    auto initialize = reinterpret_cast<PFNEGLINITIALIZEPROC>(load("eglInitialize"));
    auto terminate = reinterpret_cast<PFNEGLTERMINATEPROC>(load("eglTerminate"));
    auto queryString = reinterpret_cast<PFNEGLQUERYSTRINGPROC>(load("eglQueryString"));
    auto bindApi = reinterpret_cast<PFNEGLBINDAPIPROC>(load("eglBindAPI"));
    auto createContext = reinterpret_cast<PFNEGLCREATECONTEXTPROC>(load("eglCreateContext"));
    auto destroyContext = reinterpret_cast<PFNEGLDESTROYCONTEXTPROC>(load("eglDestroyContext"));
    auto makeCurrent = reinterpret_cast<PFNEGLMAKECURRENTPROC>(load("eglMakeCurrent"));
    if (!queryDevices || !queryDeviceString || !getPlatformDisplay || !initialize || !terminate || !queryString ||
        !bindApi || !createContext || !destroyContext || !makeCurrent)
        return {};

    EGLint count = 0;
    if (!queryDevices(0, nullptr, &count) || count <= 0) return {};
    std::vector<EGLDeviceEXT> handles(static_cast<std::size_t>(std::min(count, 16)));
    if (!queryDevices(static_cast<EGLint>(handles.size()), handles.data(), &count)) return {};
    handles.resize(static_cast<std::size_t>(std::max(count, 0)));

    std::vector<VulkanDevice> devices;
    for (EGLDeviceEXT handle : handles) {
        const char* deviceExtensions = queryDeviceString(handle, EGL_EXTENSIONS);
        const char* node = nullptr;
        if (HasExtension(deviceExtensions, "EGL_EXT_device_drm_render_node"))
            node = queryDeviceString(handle, EGL_DRM_RENDER_NODE_FILE_EXT);
        if (!node && HasExtension(deviceExtensions, "EGL_EXT_device_drm"))
            node = queryDeviceString(handle, EGL_DRM_DEVICE_FILE_EXT);

        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, handle, nullptr);
        if (display == EGL_NO_DISPLAY || !initialize(display, nullptr, nullptr)) continue;
        const char* extensions = queryString(display, EGL_EXTENSIONS);
        // No window and no configuration: a context of its own is enough to ask.
        if (HasExtension(extensions, "EGL_KHR_no_config_context") &&
            HasExtension(extensions, "EGL_KHR_surfaceless_context") && bindApi(EGL_OPENGL_API)) {
            EGLContext context = createContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
            if (context != EGL_NO_CONTEXT) {
                if (makeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
                    const Gl gl(getProcAddress);
                    if (gl.IsUsable()) {
                        VulkanDevice device = Describe(gl);
                        device.pciAddress = PciSlotOf(node, sysfsRoot);
                        devices.push_back(std::move(device));
                    }
                    makeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
                }
                destroyContext(display, context);
            }
        }
        terminate(display);
    }
    return devices;
}

}  // namespace renderer
