#pragma once
// The formats of an object file (CTextFileOutput, CTextFileInput).
#include <cstdint>

namespace SERI {

constexpr int32_t kFileModeByName = 0;
constexpr int32_t kFileModeText = 1;
constexpr int32_t kFileModeXmlEnvironment = 2;
constexpr int32_t kFileModeBinary = 3;

}  // namespace SERI
