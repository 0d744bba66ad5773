/*
 * Sends a streaming error to the callback installed for its kind or, while there is none, to the
 * trace as a warning. Each kind has its own process-wide slot, empty at the start and filled
 * through its set method.
 */
#include "seri/cstreamingerror.h"

#include <string>

#include "seri/seritrace.h"
#include "fatal/assertionfailed.h"

namespace SERI {

namespace {
CStreamingError::Callback badFormatCallback = nullptr;
CStreamingError::Callback readWriteCallback = nullptr;

void report(CStreamingError::Callback callback, const char* words, int32_t position, const char* text) {
    if (callback != nullptr) {
        callback(position, text);
        return;
    }
    // The text "abc" with BadFormat at position 12 gives "abc : BadFormat Error during streaming
    // at position 12"; a null text drops the part up to the colon.
    std::string record;
    if (text != nullptr) record = std::string(text) + " : ";
    record += words;
    record += " Error during streaming at position " + std::to_string(position);
    trace(TCSI::TL_WARNING, record);
}
}  // namespace

void CStreamingError::reportBadFormat(int32_t position, const char* text) {
    report(badFormatCallback, "BadFormat", position, text);
}

void CStreamingError::reportReadWriteError(int32_t position, const char* text) {
    report(readWriteCallback, "ReadWrite", position, text);
}

void CStreamingError::setBadFormatCallback(Callback callback) {
    TQX_CHECK(callback != nullptr && badFormatCallback == nullptr);
    badFormatCallback = callback;
}

void CStreamingError::setReadWriteCallback(Callback callback) {
    TQX_CHECK(callback != nullptr && readWriteCallback == nullptr);
    readWriteCallback = callback;
}

}  // namespace SERI
