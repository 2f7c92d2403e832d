// The reader of sway's GET_OUTPUTS reply on arbitrary bytes: the header,
// then the answer it announces, as the renderer reads them off sway's
// socket. Beyond "no crash": a header is taken only with sway's magic, the
// GET_OUTPUTS type and a length of 1 MiB at most; the focused output read
// from the answer is the name of an output the answer marks focused, and
// none is read only where the answer marks none.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "libs/renderer/system/modes/SwayFocus.h"

namespace {

// Whether `output` is an output object marked focused, with a name.
bool IsFocusedOutput(const nlohmann::json& output)
{
    return output.is_object() && output.contains("focused") && output["focused"] == true &&
           output.contains("name") && output["name"].is_string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view header = input.substr(0, renderer::kSwayHeaderSize);
    const std::optional<std::uint32_t> length = renderer::GetOutputsAnswerLength(header);
    if (!length) return 0;
    std::uint32_t type = 0;
    std::memcpy(&type, header.data() + 10, 4);
    FUZZ_CHECK(header.size() == renderer::kSwayHeaderSize && header.starts_with("i3-ipc"));
    FUZZ_CHECK(type == 3 && *length <= (1u << 20));

    const std::string_view rest = input.substr(renderer::kSwayHeaderSize);
    if (*length > rest.size()) return 0;  // the reader waits for the rest, then gives up
    const std::string_view answer = rest.substr(0, *length);
    const std::string focused = renderer::FocusedOutputOf(answer);

    const nlohmann::json outputs = nlohmann::json::parse(answer, nullptr, false);
    bool named = false;
    bool anyFocused = false;
    if (outputs.is_array()) {
        for (const nlohmann::json& output : outputs) {
            if (!IsFocusedOutput(output)) continue;
            anyFocused = true;
            named |= output["name"].get<std::string>() == focused;
        }
    }
    FUZZ_CHECK(focused.empty() || named);
    FUZZ_CHECK(!focused.empty() || !anyFocused || named);  // a focused output named "" reads as none
    return 0;
}
