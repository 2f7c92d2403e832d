// The OpenGL names the helper's query needs (from the GL registry); no GL
// header is needed for this handful.
#pragma once

namespace renderer::gl {

using GLenum = unsigned int;
using GLint = int;
using GLuint = unsigned int;
using GLsizei = int;
using GLfloat = float;

// clang-format off
inline constexpr GLenum kRenderer                = 0x1F01;
inline constexpr GLenum kExtensions              = 0x1F03;
inline constexpr GLenum kMaxClipDistances        = 0x0D32;
inline constexpr GLenum kMaxSamples              = 0x8D57;
inline constexpr GLenum kMaxTextureMaxAnisotropy = 0x84FF;
inline constexpr GLenum kRenderbuffer            = 0x8D41;
inline constexpr GLenum kRgb565                  = 0x8D62;
inline constexpr GLenum kRgba8                   = 0x8058;
inline constexpr GLenum kRgba                    = 0x1908;
inline constexpr GLenum kUnsignedByte            = 0x1401;
inline constexpr GLenum kNumSampleCounts         = 0x9380;
inline constexpr GLenum kSamples                 = 0x80A9;
inline constexpr GLenum kTexture2D               = 0x0DE1;
inline constexpr GLenum kFramebuffer             = 0x8D40;
inline constexpr GLenum kColorAttachment0        = 0x8CE0;
inline constexpr GLenum kFramebufferComplete     = 0x8CD5;
// clang-format on

}  // namespace renderer::gl
