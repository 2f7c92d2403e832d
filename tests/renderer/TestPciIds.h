// A small PCI id database in the format of Debian's pci.ids.
#pragma once

inline constexpr const char* kTestPciIds =
    "# vendor, then its devices indented by a tab\n"
    "1002  Advanced Micro Devices, Inc. [AMD/ATI]\n"
    "\t15dd  Raven Ridge [Radeon Vega Series / Radeon Vega Mobile Series]\n"
    "\t1638  Cezanne [Radeon Vega Series / Radeon Vega Mobile Series]\n"
    "\t163f  VanGogh [AMD Custom GPU 0405]\n"
    "\t6738  Barts XT [Radeon HD 6870]\n"
    "\t67ef  Baffin [Radeon RX 460/560D / Pro 450/455/460/555/555X/560/560X]\n"
    "\t73ff  Navi 23 [Radeon RX 6600/6600 XT/6600M]\n"
    "10de  NVIDIA Corporation\n"
    "\t0df4  GF108M [GeForce GT 540M]\n"
    "\t1c8d  GP107M [GeForce GTX 1050 Mobile]\n"
    "\t1b81  GP104 [GeForce GTX 1070]\n"
    "\t2504  GA106 [GeForce RTX 3060 Lite Hash Rate]\n"
    "\t28a0  AD107M [GeForce RTX 4060 Max-Q / Mobile]\n"
    "\t28a1  AD107M [GeForce RTX 4050 Max-Q / Mobile]\n"
    "1a03  ASPEED Technology, Inc.\n"
    "\t2000  ASPEED Graphics Family\n"
    "8086  Intel Corporation\n"
    "\t5917  UHD Graphics 620\n"
    "\ta7a0  Raptor Lake-P [Iris Xe Graphics]\n";
