// fuzz-deps: peg
// The PNG (in either form), GIF and BMP converters on arbitrary bytes, fed in chunks as the
// program feeds them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "peg/pegbitmappool.h"
#include "peg/pegbmpconvert.h"
#include "peg/peggifconvert.h"
#include "peg/pegpngconvert.h"

namespace {

// position lives as long as the converter: the GIF converter asks for more input later.
void run(peg::ImageConverter& converter, const uint8_t* data, size_t size, size_t& position) {
    converter.setDataCallback([data, size, &position](peg::ImageConverter& c, uint32_t status) {
        if (status & peg::kConvertMoreInput) {
            if (position >= size) return false;
            const auto n = static_cast<int32_t>(std::min<size_t>(peg::ImageConverter::kMaxInput, size - position));
            position += static_cast<size_t>(c.input(data + position, n));
            return true;
        }
        return !(status & (peg::kConvertEnd | peg::kConvertError));
    });
    converter.setOutputMode(peg::kColourMode32);
    if (converter.read(4) == 1) converter.convert();
}

// Image 0 is handed out and outlives the converter; the others go with it.
void takeFirst(peg::ImageConverter& converter) { peg::deleteBitmap(converter.image(0)); }

}  // namespace

// The converters free large blocks at a high rate: a small quarantine keeps
// AddressSanitizer's memory below libFuzzer's limit.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const bool compact : {false, true}) {
        size_t position = 0;
        peg::PegPngConvert png;
        png.setCompactForm(compact);
        run(png, data, size, position);
        takeFirst(png);
    }
    {
        size_t position = 0;
        peg::PegGifConvert gif;
        run(gif, data, size, position);
        for (int i = 0; i < 4 && gif.readNextFrame(); ++i) {
        }
        gif.convert();
        takeFirst(gif);
    }
    {
        size_t position = 0;
        peg::PegBmpConvert bmp;
        run(bmp, data, size, position);
        takeFirst(bmp);
    }
    return 0;
}
