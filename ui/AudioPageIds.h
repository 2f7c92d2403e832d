// The controls of the Audio page's template (dialog 104), by id.
#pragma once

inline constexpr int IDC_AUDIO_ENABLED = 1014;    // check box "Включить"
inline constexpr int IDC_AUDIO_MASTER = 1015;     // trackbar: master volume
inline constexpr int IDC_AUDIO_MUSIC = 1016;      // trackbar: music volume
inline constexpr int IDC_AUDIO_VOICE = 1017;      // trackbar: voice volume
inline constexpr int IDC_AUDIO_SOUNDS = 1018;     // trackbar: sound effects volume
inline constexpr int IDC_AUDIO_LOW_RATE = 1020;   // radio "Низкое": 22050 Hz
inline constexpr int IDC_AUDIO_HIGH_RATE = 1021;  // radio "Высокое": 44100 Hz
