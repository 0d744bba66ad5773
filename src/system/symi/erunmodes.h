#pragma once
// The machine's operating mode: a run mode and a sub-mode, with their names.
#include <cstdint>
#include <string>

namespace SYMI {

enum ERunModes : int32_t {
    RM_SEWING = 0,
    RM_EMBROIDERY = 1,
    RM_SERVICE = 2,
    RM_SETUP = 3,
    RM_PRODUCTION_TEST = 4,
    RM_UI_CALIBRATION = 5,
    RM_STITCH_REGULATOR = 6,
    RM_MOLLVANE = 7,
    RM_SERGER = 8,
    LAST_RUNMODE = 9,
};

// Sub-modes are numbered 0 to 162; 163 is the end marker. Only the numbers the
// code refers to are named here; the full name table is in the source.
enum ESYMISubModes : int32_t {
    SM_DEFAULT = 0,
    SM_IDLE = 1,
    SM_IDLE_PAM = 2,
    SM_STITCH_REGULATOR_FREE_HAND = 5,
    SM_STITCH_REGULATOR_DQP_SEWING = 6,
    SM_INFO_VERSIONS = 14,
    SM_SAVE_USER_SETTINGS = 20,
    SM_RESTORE_USER_SETTINGS = 21,
    SM_AUTOMATIC_UPDATE_RESTORE_USER_SETTINGS = 22,
    SM_TEST_DURATION_RUN = 83,
    SM_ADJUSTMENT_BALANCE = 92,
    SM_USER_EMBROIDERY = 132,
    SM_TEST_STITCHOUT_BUTTONHOLE = 138,
    LAST_SUBMODE = 163,
};

constexpr int32_t kRunModeCount = 10;   // names 0 to 9, "LAST_RUNMODE" included
constexpr int32_t kSubModeCount = 164;  // names 0 to 163, "LAST_SUBMODE" included

// The name of a run mode 0-9 or a sub-mode 0-163; "" outside the tables.
const char* getRunModeName(int32_t runMode);
const char* getSubModeName(int32_t subMode);

// The run mode's name, followed by "::" and the sub-mode's name when the
// sub-mode is not 0.
std::string getSystemModeName(int32_t runMode, int32_t subMode);

// Exact, case-sensitive lookup among the names 0 to last (inclusive); -1 when
// none matches.
int32_t findRunMode(const std::string& name, int32_t last = LAST_RUNMODE);
int32_t findSubMode(const std::string& name, int32_t last = LAST_SUBMODE);

}  // namespace SYMI
