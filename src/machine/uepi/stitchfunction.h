#pragma once
// The function code of a stitch, one byte wide, shared by the engine, the
// recalculation messages and the machine-side design.

namespace UEPI {

enum EStitchFunction : int {
    eFunction_Design = 0,
    eFunction_Jump = 1,
    eFunction_Stop = 2,
    eFunction_EndOfData = 3,
    eFunction_Trim = 4,
    eFunction_AutoTrim = 5,
    eFunction_Sequin = 6,
    eFunction_Looping = 7,
    eFunction_Tacking = 8,
};

}  // namespace UEPI
