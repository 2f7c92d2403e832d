// Tests run by XvfbQtMain.cpp: Qt on a virtual X server with a handheld's screen.
#pragma once

// The screen Xvfb is started with: a handheld's panel.
inline constexpr const char* kHandheldScreen = "1280x800x24";

// Whether Qt runs on the virtual X server (else on the offscreen platform).
bool OnXvfb();
