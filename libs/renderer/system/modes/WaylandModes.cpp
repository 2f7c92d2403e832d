#include "libs/renderer/system/modes/WaylandModes.h"

#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xdg-output-unstable-v1-client-protocol.h>  // generated from wayland-protocols

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "libs/base/DisplayAnswer.h"
#include "libs/base/LocalSocket.h"
#include "libs/renderer/system/modes/SwayFocus.h"

namespace renderer {

namespace {

// How long the compositor may take to answer, in all: the program waits on
// it before the sheet is shown.
constexpr std::chrono::milliseconds kBound{2000};

struct Output {
    wl_output* output = nullptr;
    zxdg_output_v1* xdgOutput = nullptr;
    WaylandOutput facts;
    std::int32_t transform = WL_OUTPUT_TRANSFORM_NORMAL;
    bool hasMode = false;
};

struct Session {
    wl_registry* registry = nullptr;
    zxdg_output_manager_v1* manager = nullptr;
    std::vector<std::unique_ptr<Output>> outputs;
};

void OnGeometry(void* data, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                const char*, const char*, std::int32_t transform)
{
    static_cast<Output*>(data)->transform = transform;
}

void OnMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
            std::int32_t refresh)
{
    if ((flags & WL_OUTPUT_MODE_CURRENT) == 0 || width <= 0 || height <= 0) return;
    auto* output = static_cast<Output*>(data);
    output->facts.width = static_cast<std::uint32_t>(width);
    output->facts.height = static_cast<std::uint32_t>(height);
    output->facts.milliHertz = refresh > 0 ? static_cast<std::uint32_t>(refresh) : 0;
    output->hasMode = true;
}

void OnDone(void*, wl_output*) {}
void OnScale(void*, wl_output*, std::int32_t) {}

void OnName(void* data, wl_output*, const char* name)
{
    auto* output = static_cast<Output*>(data);
    if (output->facts.name.empty() && name) output->facts.name = name;
}

void OnDescription(void*, wl_output*, const char*) {}

// Every event of wl_output up to version 4, the newest bound.
const wl_output_listener kOutputListener = {OnGeometry, OnMode, OnDone, OnScale, OnName, OnDescription};

void OnLogicalPosition(void*, zxdg_output_v1*, std::int32_t, std::int32_t) {}
void OnLogicalSize(void*, zxdg_output_v1*, std::int32_t, std::int32_t) {}
void OnXdgDone(void*, zxdg_output_v1*) {}

void OnXdgName(void* data, zxdg_output_v1*, const char* name)
{
    if (name) static_cast<Output*>(data)->facts.name = name;
}

void OnXdgDescription(void*, zxdg_output_v1*, const char*) {}

const zxdg_output_v1_listener kXdgOutputListener = {OnLogicalPosition, OnLogicalSize, OnXdgDone, OnXdgName,
                                                    OnXdgDescription};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto* session = static_cast<Session*>(data);
    const std::string kind = interface;
    if (kind == wl_output_interface.name && version >= 2) {
        auto output = std::make_unique<Output>();
        output->output = static_cast<wl_output*>(
            wl_registry_bind(registry, name, &wl_output_interface, std::min<std::uint32_t>(version, 4)));
        wl_output_add_listener(output->output, &kOutputListener, output.get());
        session->outputs.push_back(std::move(output));
    } else if (kind == zxdg_output_manager_v1_interface.name && version >= 2) {
        session->manager = static_cast<zxdg_output_manager_v1*>(wl_registry_bind(
            registry, name, &zxdg_output_manager_v1_interface, std::min<std::uint32_t>(version, 3)));
    }
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// wl_display_roundtrip with a deadline: a compositor that stops answering
// leaves the renderer with no outputs rather than the program hanging.
bool Roundtrip(wl_display* display, std::chrono::steady_clock::time_point deadline)
{
    bool done = false;
    wl_callback* callback = wl_display_sync(display);
    static const wl_callback_listener listener = {
        [](void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }};
    wl_callback_add_listener(callback, &listener, &done);
    bool answered = true;
    while (!done) {
        while (wl_display_prepare_read(display) != 0)
            wl_display_dispatch_pending(display);
        wl_display_flush(display);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{wl_display_get_fd(display), POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            wl_display_cancel_read(display);
            answered = false;
            break;
        }
        if (wl_display_read_events(display) != 0 || wl_display_dispatch_pending(display) < 0) {
            answered = false;
            break;
        }
    }
    wl_callback_destroy(callback);
    return answered;
}

}  // namespace

std::optional<DisplayModes> ModesOfOutput(const std::vector<WaylandOutput>& outputs, const std::string& focused)
{
    const WaylandOutput* chosen = nullptr;
    for (const WaylandOutput& output : outputs) {
        if (output.width == 0 || output.height == 0) continue;
        if (!focused.empty() && output.name == focused) {
            chosen = &output;
            break;
        }
        if (!chosen) chosen = &output;
    }
    if (!chosen) return std::nullopt;
    DisplayModes display;
    display.depth = 24;  // a compositor's buffers are 32-bit
    const auto rate = static_cast<std::uint32_t>(std::lround(chosen->milliHertz / 1000.0));
    display.modes.push_back({chosen->width, chosen->height, rate});
    return display;
}

std::vector<WaylandOutput> QueryWaylandOutputs(const std::string& displayName)
{
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    // Connected here rather than by wl_display_connect, whose connect()
    // waits for as long as a stopped compositor's queue stays full. (Nor is
    // WAYLAND_SOCKET taken, which is the presenter's connection.)
    const int fd = base::ConnectLocalSocket(base::WaylandSocketPath(displayName), deadline);
    if (fd < 0) return {};
    wl_display* display = wl_display_connect_to_fd(fd);
    if (!display) {
        close(fd);
        return {};
    }
    Session session;
    session.registry = wl_display_get_registry(display);
    wl_registry_add_listener(session.registry, &kRegistryListener, &session);
    // The globals, then the outputs' first events, then xdg-output's names.
    bool answered = Roundtrip(display, deadline) && Roundtrip(display, deadline);
    if (answered && session.manager) {
        for (auto& output : session.outputs) {
            output->xdgOutput = zxdg_output_manager_v1_get_xdg_output(session.manager, output->output);
            zxdg_output_v1_add_listener(output->xdgOutput, &kXdgOutputListener, output.get());
        }
        answered = Roundtrip(display, deadline);
    }
    std::vector<WaylandOutput> result;
    for (auto& output : session.outputs) {
        // A desktop turned a quarter shows the mode's height across.
        if (output->transform % 2 == 1) std::swap(output->facts.width, output->facts.height);
        if (answered && output->hasMode) result.push_back(output->facts);
        if (output->xdgOutput) zxdg_output_v1_destroy(output->xdgOutput);
        if (wl_output_get_version(output->output) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
            wl_output_release(output->output);
        else
            wl_output_destroy(output->output);
    }
    if (session.manager) zxdg_output_manager_v1_destroy(session.manager);
    wl_registry_destroy(session.registry);
    wl_display_disconnect(display);
    return result;
}

std::optional<DisplayModes> QueryWaylandModes(const std::string& displayName)
{
    std::string name = displayName;
    if (name.empty()) {
        const char* variable = std::getenv("WAYLAND_DISPLAY");
        if (!variable || !*variable) return std::nullopt;
        name = variable;
    }
    const std::vector<WaylandOutput> outputs = QueryWaylandOutputs(name);
    if (outputs.empty()) return std::nullopt;
    return ModesOfOutput(outputs, SwayFocusedOutput());
}

}  // namespace renderer
