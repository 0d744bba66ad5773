/*
 * Reduces the angle to 0 to 359, then reads sine and cosine from one 0 to 90 degree table, with
 * the quadrant choosing index and sign.
 */
#include "uicutil/sincosdegrees.h"

namespace UICUtil {

namespace {

// 1024 x sin(i degrees), i = 0..90.
constexpr int16_t kQuarterWave[91] = {
    0,   18,  36,   54,   71,   89,   107,  125,  143,  160,  178,  195,  213,  230,  248,  265, 282, 299, 316,
    333, 350, 367,  384,  400,  416,  433,  449,  465,  481,  496,  512,  527,  543,  558,  573, 587, 602, 616,
    630, 644, 658,  672,  685,  698,  711,  724,  736,  748,  761,  772,  784,  796,  807,  818, 828, 838, 849,
    859, 868, 878,  887,  896,  904,  912,  920,  928,  935,  942,  949,  956,  962,  968,  974, 979, 984, 989,
    994, 998, 1002, 1005, 1008, 1011, 1014, 1016, 1018, 1020, 1021, 1022, 1023, 1024, 1024,
};

}  // namespace

void sinCosDegrees(int16_t angle, int16_t* sine, int16_t* cosine) {
    int32_t a = angle % 360;
    // The remainder of a negative angle is negative in C++: -30 becomes 330.
    if (a < 0) a += 360;
    const int32_t i = a % 90;
    int32_t s = 0;
    int32_t c = 0;
    // For 210 degrees the quadrant is 2 and i is 30, so the sine is -512 and the cosine is
    // -kQuarterWave[60] = -887. The index 90 - i reaches 90 when i is 0, which is why the table
    // has 91 entries.
    switch (a / 90) {
        case 0:
            s = kQuarterWave[i];
            c = kQuarterWave[90 - i];
            break;
        case 1:
            s = kQuarterWave[90 - i];
            c = -kQuarterWave[i];
            break;
        case 2:
            s = -kQuarterWave[i];
            c = -kQuarterWave[90 - i];
            break;
        default:
            s = -kQuarterWave[90 - i];
            c = kQuarterWave[i];
            break;
    }
    if (sine != nullptr) *sine = static_cast<int16_t>(s);
    if (cosine != nullptr) *cosine = static_cast<int16_t>(c);
}

}  // namespace UICUtil
