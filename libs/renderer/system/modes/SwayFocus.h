// Which output has the keyboard focus, where the compositor says so. Wayland
// tells a client without a window of its own nothing of the focus; sway
// tells it through its control socket (SWAYSOCK), whose GET_OUTPUTS answer
// marks the focused output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace renderer {

// A message's header on sway's socket: "i3-ipc", the payload's length and
// the message's type, both 32-bit in the machine's byte order.
inline constexpr std::size_t kSwayHeaderSize = 14;

// The length of the answer that the reply header `header` announces, when it
// is the header of a GET_OUTPUTS reply of a sane length (1 MiB at most).
std::optional<std::uint32_t> GetOutputsAnswerLength(std::string_view header);

// The name of the output sway reports as focused, from its GET_OUTPUTS
// answer (a JSON array of outputs); empty when none is, or the text is not
// such an answer.
std::string FocusedOutputOf(std::string_view answer);

// The focused output of the sway at SWAYSOCK; empty without SWAYSOCK, when
// it cannot be reached, or does not take the connection or answer within a
// short bound.
std::string SwayFocusedOutput();

}  // namespace renderer
