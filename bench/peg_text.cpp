// bench-deps: peg PNG::PNG
// Text and PNG decoding in the kit. A screen of 1,000 glyphs in the built-in 16-pixel font, and
// one with 200 "&#N;" references, one frame per iteration ("fps", from the thread's CPU time),
// against a plain memcpy of the same 800 x 480 frame buffer measured first ("x_memcpy"). The PNG
// converter on a 1124 x 735 picture against libpng's own simplified read of the same bytes
// ("x_libpng", goal <= 1.2).
#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "peg/l32screen.h"
#include "peg/pegbitmappool.h"
#include "peg/pegfont.h"
#include "peg/pegpngconvert.h"
#include "peg/pegthing.h"
#include "support/framebench.h"

namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 480;
const peg::PegRectangle kScreen = peg::PegRectangle::sized(0, 0, kWidth, kHeight);

// Stays 0 until the libpng benchmark has run; BM_PngConvert is registered after it and shows its
// ratio only for a value above 0.
double gLibpngNs = 0;

void BM_PlainMemcpy(benchmark::State& state) { bench::plainFrameCopy(state); }
BENCHMARK(BM_PlainMemcpy);

// 25 lines of 40 characters each.
void drawLines(benchmark::State& state, const std::vector<std::string>& lines) {
    // Screen and root are made once and reused by all frames, so their construction is not part of
    // the frame time.
    peg::L32Screen screen{kScreen};
    peg::PegThing root{kScreen};
    bench::measureFrames(state, [&] {
        screen.invalidate(kScreen);
        screen.beginDraw(&root);
        int16_t y = 0;
        for (const std::string& line : lines) {
            screen.drawText(&root, {4, y}, line.c_str(), {0x000000, 0, 0}, peg::kitFont16(), -1);
            // With a pitch of 19 the 25th line starts at 24 * 19 = 456, which leaves a 16-pixel
            // font room above the lower edge at 480.
            y = static_cast<int16_t>(y + 19);
        }
        screen.endDraw();
    });
}

void BM_Text1000Glyphs(benchmark::State& state) {
    std::vector<std::string> lines;
    for (int i = 0; i < 25; ++i) {
        std::string line;
        // The 58 codes from 'A' to 'z' contain no '&', so no reference can start by accident. Each
        // line begins one character later than the one before.
        for (int c = 0; c < 40; ++c) line += static_cast<char>('A' + (i + c) % 58);
        lines.push_back(line);
    }
    drawLines(state, lines);
}
BENCHMARK(BM_Text1000Glyphs);

void BM_Text200References(benchmark::State& state) {
    std::vector<std::string> lines;
    for (int i = 0; i < 25; ++i) {
        std::string line;
        // Every fifth column holds a reference: 8 per line, 200 in 25 lines, with 800 plain
        // letters between them. The first line starts with "&#1040;bcde&#1045;". The strings are
        // longer than the 40 glyphs they stand for.
        for (int c = 0; c < 40; ++c)
            line += c % 5 == 0 ? "&#" + std::to_string(1040 + (i + c) % 64) + ";" : std::string(1, 'a' + c % 26);
        lines.push_back(line);
    }
    drawLines(state, lines);
}
BENCHMARK(BM_Text200References);

// A 1124 x 735 RGB picture of gradients and bands, as the background is.
std::vector<uint8_t> backgroundPng() {
    constexpr uint32_t w = 1124, h = 735;
    std::vector<uint8_t> rgb(w * h * 3);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            uint8_t* p = &rgb[(y * w + x) * 3];
            // The divisors keep both gradients within a byte: 1123 / 5 is 224 and 734 / 3 is 244.
            p[0] = static_cast<uint8_t>(x / 5);
            p[1] = static_cast<uint8_t>(y / 3);
            // Forms a checkerboard of 40-pixel cells: x = 50, y = 10 lies in cells 1 and 0, an odd
            // sum, which gives 200.
            p[2] = static_cast<uint8_t>((x / 40 + y / 40) % 2 ? 200 : 90);
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only works out the size needed. The second call writes the bytes
    // and sets size to the number written, to which the vector is then cut.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr);
    out.resize(size);
    return out;
}

const std::vector<uint8_t>& background() {
    // Encoded on first use and kept until exit, so both PNG benchmarks decode identical bytes.
    // Both ask for it before their timed part.
    static const std::vector<uint8_t> bytes = backgroundPng();
    return bytes;
}

void BM_LibpngSimplifiedRead(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = background();
    std::vector<uint8_t> pixels(size_t{1124} * 735 * 4);
    gLibpngNs = bench::measureFrames(state, [&] {
        // The simplified API needs a fresh, zeroed image with its version set for each read.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
        // Must come after the begin call, which fills in the format found in the file, and before
        // the finish call, which converts to the format set here.
        image.format = PNG_FORMAT_BGRA;
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    });
}
BENCHMARK(BM_LibpngSimplifiedRead);

void BM_PngConvert(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = background();
    // Each iteration decodes from the start with a new converter and a position of 0, so nothing
    // carries over.
    const double ns = bench::measureFrames(state, [&] {
        peg::PegPngConvert converter;
        size_t position = 0;
        // When the status asks for no input, the answer is true unless it reports the end or an
        // error. When it asks for more, the next piece is handed over, or false returned if the
        // bytes have run out.
        converter.setDataCallback([&](peg::ImageConverter& c, uint32_t status) {
            if (!(status & peg::kConvertMoreInput)) return !(status & (peg::kConvertEnd | peg::kConvertError));
            if (position >= bytes.size()) return false;
            const auto n =
                static_cast<int32_t>(std::min<size_t>(peg::ImageConverter::kMaxInput, bytes.size() - position));
            // Advances only by what input() reports as taken. If 100 bytes are offered and 60
            // taken, the next request starts at the 61st.
            position += static_cast<size_t>(c.input(bytes.data() + position, n));
            return true;
        });
        converter.read(1);
        converter.convert();
        // The decoded picture is released in every iteration, or pictures would pile up over the
        // run. This release is part of the measured time.
        peg::deleteBitmap(converter.image(0));
    });
    if (gLibpngNs > 0) state.counters["x_libpng"] = ns / gLibpngNs;
}
BENCHMARK(BM_PngConvert);

}  // namespace

BENCHMARK_MAIN();
