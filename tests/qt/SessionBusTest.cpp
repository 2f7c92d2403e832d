// The sockets of a session bus address, as the bus library tries them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/qt/SessionBus.h"

namespace {

TEST(SessionBus, TheLocalSocketsOfAnAddress)
{
    const std::string abstract(1, '\0');
    const struct {
        const char* address;
        std::vector<std::string> sockets;
    } cases[] = {
        {"unix:path=/run/user/1000/bus", {"/run/user/1000/bus"}},
        {"unix:abstract=/tmp/dbus-Ab12,guid=0123", {abstract + "/tmp/dbus-Ab12"}},
        {"unix:guid=0123,path=/tmp/my%20bus", {"/tmp/my bus"}},
        {"tcp:host=localhost,port=1234;unix:path=/run/bus", {"/run/bus"}},
        {"unix:path=/a;unix:abstract=b", {"/a", abstract + "b"}},
        {"unix:tmpdir=/tmp", {}},
        {"disabled:", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qtui::SessionBusSockets(c.address), c.sockets) << c.address;
}

}  // namespace
