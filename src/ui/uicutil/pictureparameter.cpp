/*
 * Encodes a bitmap as a byte stream and wraps it in a parameter. The encoder's buffer is freed
 * with delete[] on both paths; the byte array is attached to a separate malloc copy. A stream of
 * 65,536 bytes already gives the empty result.
 */
#include "uicutil/pictureparameter.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "bti/cbytearray.h"
#include "pari/cvariant.h"
#include "uif/uifbitmapencodings.h"

namespace UICUtil {

MMU::CRcPtr<PARI::CParameter> pictureParameter(uint16_t id, const peg::PegBitmap* bitmap, bool bmp) {
    size_t length = 0;
    uint8_t* bytes = bmp ? UIF::bitmapToBmpStream(bitmap, length) : UIF::bitmapToPegStream(bitmap, length);
    if (bytes == nullptr || length == 0 || length > UINT16_MAX) {
        delete[] bytes;
        return {};
    }
    auto* copy = static_cast<uint8_t*>(std::malloc(length));
    std::memcpy(copy, bytes, length);
    delete[] bytes;
    auto* array = new BTI::CByteArray();
    array->attach(copy, static_cast<uint32_t>(length));
    return MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(id, new PARI::CVariant(array)));
}

}  // namespace UICUtil
