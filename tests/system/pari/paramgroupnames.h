#pragma once
// The class names of the parameter groups the program stores (each has its
// import file <name>1.xml in data/AppData).

namespace pari_tests {

inline constexpr const char* kGroups[] = {"EBY",
                                          "FFY",
                                          "LTO",
                                          "MAC",
                                          "MACHistory",
                                          "PFR",
                                          "SRC_CALIBRATION_LMS",
                                          "SRC_CALIBRATION_PFP",
                                          "SRC_CALIBRATION_SPEED",
                                          "SRC_CALIBRATION_SSU",
                                          "SWC",
                                          "TTA",
                                          "UIIBeepTypes",
                                          "UIIFavoriteFunctions",
                                          "UMS",
                                          "USC"};

}  // namespace pari_tests
