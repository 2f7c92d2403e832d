// Which output has the keyboard focus, where the compositor says so. Wayland
// tells a client without a window of its own nothing of the focus; sway
// tells it through its control socket (SWAYSOCK), whose GET_OUTPUTS answer
// marks the focused output.
#pragma once

#include <string>
#include <string_view>

namespace renderer {

// The name of the output sway reports as focused, from its GET_OUTPUTS
// answer (a JSON array of outputs); empty when none is, or the text is not
// such an answer.
std::string FocusedOutputOf(std::string_view answer);

// The focused output of the sway at SWAYSOCK; empty without SWAYSOCK, when
// it cannot be reached or does not answer within a short bound.
std::string SwayFocusedOutput();

}  // namespace renderer
