// The controls of the Video page's template (dialog 103), by id.
#pragma once

inline constexpr int IDC_RESOLUTION = 1000;           // combo: screen modes
inline constexpr int IDC_ANTIALIAS = 1001;            // read-only edit: antialias level
inline constexpr int IDC_TEXTURE_QUALITY = 1002;      // combo: low, high
inline constexpr int IDC_TEXTURE_COMPRESSION = 1003;  // check box
inline constexpr int IDC_LIGHTMAP_QUALITY = 1004;     // combo: low, medium, high
inline constexpr int IDC_BUMP_MAPPING = 1005;         // check box
inline constexpr int IDC_DETAILED_OBJECTS = 1006;     // check box "Включить"
inline constexpr int IDC_DO_DISTANCE = 1007;          // number edit: detailed-objects distance
inline constexpr int IDC_DO_DISTANCE_SPIN = 1008;     // up-down writing its buddy 1007
inline constexpr int IDC_REFRESH_RATE = 1009;         // combo: refresh rates
inline constexpr int IDC_ANTIALIAS_SPIN = 1010;       // up-down of the antialias level
inline constexpr int IDC_VSYNC = 1011;                // check box
inline constexpr int IDC_AUTODETECT = 1012;           // push button
inline constexpr int IDC_DEPTH16 = 1013;              // radio "16"
inline constexpr int IDC_DEPTH32 = 1014;              // radio "32"
inline constexpr int IDC_ANISOTROPY = 1015;           // read-only edit: anisotropy value
inline constexpr int IDC_ANISOTROPY_SPIN = 1016;      // up-down of the anisotropy value
inline constexpr int IDC_WATER_REFLECTIONS = 1017;    // check box
inline constexpr int IDC_EYE_CANDY = 1021;            // check box "Декор"
