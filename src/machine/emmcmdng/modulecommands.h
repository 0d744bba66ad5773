#pragma once
// What the direct module commands share: answer sizes, time-outs and the
// machine-side error codes they publish.
#include <cstdint>

#include "ccvi/conditionitem.h"
#include "ebyi/cmsgebyerrorcode.h"

namespace EMMCmdNG {

constexpr int32_t kStatusAnswerSize = 3;  // 's', status A, status B
constexpr int32_t kStatusTimeoutMs = 250;
constexpr int32_t kVersionAnswerSize = 8;  // 'i', six characters, XOR
constexpr int32_t kVersionTimeoutMs = 500;
constexpr int32_t kPositionAnswerSize = 4;  // 'v' or 'w', signed 16-bit, one byte
constexpr int32_t kPositionTimeoutMs = 500;

// Firmware files are read in the binary mode; their first 9 bytes are one byte
// and the eight characters of the version ("01.00.11").
constexpr int32_t kFirmwareFileMode = 3;
constexpr int32_t kFirmwareHeaderSize = 9;

// Codes of CMsgEBYErrorCode.
constexpr int32_t kErrorNone = 0;
constexpr int32_t kErrorNoAnswer = 4;
constexpr int32_t kModuleChecksumError = 2;
constexpr int32_t kErrorProtocol = 8;

constexpr int32_t kEmbroideryModuleCalibrated = CCVI::eEmbroideryModuleCalibrated;

// Sends error code 0 unless the last published code is 0 already.
void clearPublishedErrorCode(EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender& sender);

}  // namespace EMMCmdNG
