// A small PCI id database in the format of Debian's pci.ids.
#pragma once

inline constexpr const char* kTestPciIds =
    "# vendor, then its devices indented by a tab\n"
    "1002  Advanced Micro Devices, Inc. [AMD/ATI]\n"
    "\t1638  Cezanne [Radeon Vega Series / Radeon Vega Mobile Series]\n"
    "\t73ff  Navi 23 [Radeon RX 6600/6600 XT/6600M]\n"
    "10de  NVIDIA Corporation\n"
    "\t1c8d  GP107M [GeForce GTX 1050 Mobile]\n"
    "\t2504  GA106 [GeForce RTX 3060 Lite Hash Rate]\n"
    "1a03  ASPEED Technology, Inc.\n"
    "\t2000  ASPEED Graphics Family\n"
    "8086  Intel Corporation\n"
    "\t5917  UHD Graphics 620\n";
