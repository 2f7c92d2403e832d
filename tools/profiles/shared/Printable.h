// Text from a database or an adapter made safe for a terminal: a control
// byte (C0, DEL, and the C1 controls as UTF-8 writes them) would move the
// cursor, clear the screen or change colours, so it is shown as \xNN.
#pragma once

#include <string>
#include <string_view>

std::string Printable(std::string_view text);
