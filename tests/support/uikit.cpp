/*
 * Drives a user interface in a test through a display, and compares its pixels with reference
 * pictures. The input helpers inject events into the display and then settle, which runs the
 * presentation manager; the queue's idle turns the waiting events into messages for it. The rest
 * reads and writes PNG and GIF images: matchesReference reads a reference with readPng and
 * compares it with a part of a frame buffer, and the encoders build image files in memory.
 */
#include "support/uikit.h"

#include <gif_lib.h>
#include <png.h>
#include <zlib.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include "peg/pegkit.h"
#include "peg/pegpng.h"

namespace testsupport {

using display::DisplayEvent;

void UiKitScreen::present(const peg::PegRectangle& area) {
    window_.present({area.left, area.top, area.width(), area.height()}, frameBuffer(), stride());
}

// Takes events from the window until one of them has led to a message, and answers true then.
// Kinds without a case are passed over. When no event is left, the hook gives the answer, or false
// if none is set.
bool UiKitQueue::idle() {
    while (auto event = window_.poll()) {
        peg::PegMessage m;
        m.point = peg::PegPoint::of(event->x, event->y);
        switch (event->kind) {
            case DisplayEvent::Kind::MouseMove:
                m.type = peg::kMsgPointerMove;
                m.data = buttonHeld_ ? 1 : 0;
                // The distance from the last pointer position, worked out in 64 bits so that the
                // subtraction cannot overflow, then clamped to the 16-bit field: a move from x 10
                // to x 25 gives 15.
                m.user[0] = peg::clampToInt16(int64_t{event->x} - lastX_);
                m.user[1] = peg::clampToInt16(int64_t{event->y} - lastY_);
                lastX_ = event->x;
                lastY_ = event->y;
                fold(m);
                return true;
            case DisplayEvent::Kind::ButtonDown:
            case DisplayEvent::Kind::ButtonUp:
                buttonHeld_ = event->kind == DisplayEvent::Kind::ButtonDown;
                m.type = buttonHeld_ ? peg::kMsgPointerDown : peg::kMsgPointerUp;
                // A press or release also sets the position from which the next move is measured.
                lastX_ = event->x;
                lastY_ = event->y;
                push(m);
                return true;
            case DisplayEvent::Kind::Wheel:
                m.type = peg::kMsgZoom;
                // Only the sign of delta counts: 1 and 120 both give 1.2, while zero and below
                // give 0.8.
                m.setFloat(event->delta > 0 ? 1.2f : 0.8f);
                push(m);
                return true;
            case DisplayEvent::Kind::KeyDown:
            case DisplayEvent::Kind::KeyUp:
                m.type = event->kind == DisplayEvent::Kind::KeyDown ? peg::kMsgKeyDown : peg::kMsgKeyUp;
                m.data = static_cast<uint32_t>(event->key);
                m.user[0] = static_cast<int16_t>(event->modifiers);
                push(m);
                return true;
            case DisplayEvent::Kind::Tick:
                timerTick();
                // A tick counts as work only if the queue holds a message after it; otherwise
                // polling goes on with the next event.
                if (!isEmpty()) return true;
                break;
            case DisplayEvent::Kind::Expose:
                m.type = peg::kMsgDraw;
                m.target = peg::getPresentationManager();
                push(m);
                return true;
            default:
                break;
        }
    }
    return idleHook && idleHook();
}

UiKit::UiKit(int32_t width, int32_t height) {
    // The display is created first because the screen and the queue are built on it. The three
    // objects are then published as the globals through which the peg code finds them.
    display_.create("UiKit", width, height, 0, 0);
    const peg::PegRectangle rect = peg::PegRectangle::sized(0, 0, width, height);
    screen_ = std::make_unique<UiKitScreen>(rect, display_);
    queue_ = std::make_unique<UiKitQueue>(display_);
    manager_ = std::make_unique<peg::PegPresentationManager>(rect);
    peg::setPegScreen(screen_.get());
    peg::setPegMessageQueue(queue_.get());
    peg::setPresentationManager(manager_.get());
}

UiKit::~UiKit() {
    // The reverse of the order of creation: the manager is destroyed while the queue and the
    // screen still exist.
    manager_.reset();
    queue_.reset();
    screen_.reset();
}

void UiKit::settle() { manager_->execute(); }

void UiKit::press(int32_t x, int32_t y) {
    display_.inject(DisplayEvent::of(DisplayEvent::Kind::ButtonDown, x, y));
    settle();
}

void UiKit::release(int32_t x, int32_t y) {
    display_.inject(DisplayEvent::of(DisplayEvent::Kind::ButtonUp, x, y));
    settle();
}

void UiKit::click(int32_t x, int32_t y) {
    // Both events are waiting before the manager runs, whereas press followed by release settles
    // between the two.
    display_.inject(DisplayEvent::of(DisplayEvent::Kind::ButtonDown, x, y));
    display_.inject(DisplayEvent::of(DisplayEvent::Kind::ButtonUp, x, y));
    settle();
}

void UiKit::drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t steps) {
    display_.inject(DisplayEvent::of(DisplayEvent::Kind::ButtonDown, fromX, fromY));
    // At least one step, so that the division below is never by zero and a move to the end point
    // is made even for steps of 0.
    steps = std::max(steps, 1);
    for (int32_t i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the target: from 0 to 10
        // in 4 steps the positions are 2, 5, 7 and 10. Each move is settled on its own; the press
        // is handled together with the first one.
        display_.inject(DisplayEvent::of(DisplayEvent::Kind::MouseMove, fromX + (toX - fromX) * i / steps,
                                         fromY + (toY - fromY) * i / steps));
        settle();
    }
    display_.inject(DisplayEvent::of(DisplayEvent::Kind::ButtonUp, toX, toY));
    settle();
}

void UiKit::key(int32_t code, uint32_t modifiers) {
    DisplayEvent down = DisplayEvent::of(DisplayEvent::Kind::KeyDown);
    down.key = code;
    down.modifiers = modifiers;
    DisplayEvent up = down;
    up.kind = DisplayEvent::Kind::KeyUp;
    display_.inject(down);
    display_.inject(up);
    settle();
}

void UiKit::ticks(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        // Each tick is settled before the next is injected, so what one tick sets off is handled
        // before another arrives.
        display_.injectTick();
        settle();
    }
}

namespace {

std::string hex(uint32_t colour) {
    std::ostringstream out;
    // Drops the top byte and does not pad: 0x000000FF is shown as 0xff.
    out << "0x" << std::hex << (colour & 0xFFFFFF);
    return out.str();
}

}  // namespace

::testing::AssertionResult childrenApart(const peg::PegThing& parent) {
    const auto text = [](const peg::PegRectangle& r) {
        std::ostringstream out;
        out << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        return out.str();
    };
    const peg::PegRectangle outer = parent.realRect();
    std::vector<peg::PegRectangle> kids;
    // Looks at direct children only. Each is tested against the parent and then against the
    // children kept before it, so every pair is tested once: four children make six pairs.
    for (const peg::PegThing* c = parent.firstChild(); c != nullptr; c = c->nextSibling()) {
        const peg::PegRectangle r = c->realRect();
        // An empty child covers nothing, so it is neither checked nor counted.
        if (r.isEmpty()) continue;
        if (!outer.contains(r))
            return ::testing::AssertionFailure() << "child at " << text(r) << " runs out of " << text(outer);
        for (const peg::PegRectangle& other : kids)
            if (r.overlaps(other))
                return ::testing::AssertionFailure()
                       << "children at " << text(r) << " and " << text(other) << " overlap";
        kids.push_back(r);
    }
    return ::testing::AssertionSuccess() << kids.size() << " children apart";
}

namespace {

// An 8-bit RGB or palette PNG without transparency or colour-space chunks, as the screens write
// them, read by libpng straight into the pixels (blue, green, red and a zero byte each: 0x00RRGGBB
// on a little-endian machine), without a buffer of its own or a conversion pass; false when the
// file is another kind (readPng then reads it the general way) or cannot be read. It closes the
// file.
bool readPlainPng(FILE* const file, std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) {
    // Callers pass the result of opening the file straight in, so a file that could not be opened
    // ends here.
    if (!file) return false;
    // Quiet, as the general reader is: a file it gives up on is read again that way.
    const auto failed = [](png_structp failing, png_const_charp) { png_longjmp(failing, 1); };
    const auto warned = [](png_structp, png_const_charp) {};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failed, warned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Each way out from here on goes through done, which frees the libpng structures and closes
    // the file. png and info may still be null then, which png_destroy_read_struct accepts.
    const auto done = [&](bool read) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return read;
    };
    // An error inside libpng jumps back to this point with a nonzero value and ends in false. The
    // vector may have been resized by then, so its content means nothing after false; width and
    // height are set on success only.
    if (!info || setjmp(png_jmpbuf(png))) return done(false);
    png_init_io(png, file);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    const int type = png_get_color_type(png, info);
    // Takes only files whose samples can be stored as they stand. Transparency and the
    // colour-space chunks can make the general reader change the colours, so such files are left
    // to it. A side may be at most 16384 pixels.
    if (png_get_bit_depth(png, info) != 8 || (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_PALETTE) ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE ||
        png_get_valid(png, info,
                      PNG_INFO_tRNS | PNG_INFO_gAMA | PNG_INFO_sRGB | PNG_INFO_iCCP | PNG_INFO_cHRM | PNG_INFO_sBIT) !=
            0 ||
        w == 0 || h == 0 || w > (1u << 14) || h > (1u << 14))
        return done(false);
    // Turns indexes into red, green and blue samples, so that the steps below serve both kinds of
    // file.
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        // On a big-endian machine the zero byte comes first: red, 0x00FF0000, is stored as 00 FF
        // 00 00, where the little-endian branch stores 00 00 FF 00.
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    png_read_update_info(png, info);
    // The row size now includes the conversions set above, because the info was updated. It must
    // be exactly four bytes a pixel, 400 for a width of 100, since the rows are read straight into
    // the vector and a longer one would run past its place.
    if (png_get_rowbytes(png, info) != w * sizeof(uint32_t)) return done(false);
    pixels.resize(static_cast<size_t>(w) * h);
    for (png_uint_32 y = 0; y < h; ++y)
        png_read_row(png, reinterpret_cast<png_bytep>(pixels.data() + static_cast<size_t>(y) * w), nullptr);
    // Reads on to the end of the file, so an error after the last row also makes the result false.
    png_read_end(png, nullptr);
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return done(true);
}

// The general way for the files readPlainPng does not take: libpng's simplified reader of the
// image it has begun to read.
bool readSimplifiedPng(png_image& image, std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) {
    image.format = PNG_FORMAT_RGB;
    // The buffer starts as zeros. The format has no alpha and no background is given below, so
    // libpng blends transparent pixels onto what the buffer holds, which is black.
    std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int32_t>(image.width);
    height = static_cast<int32_t>(image.height);
    pixels.resize(static_cast<size_t>(width) * height);
    const png_byte* in = buffer.data();
    // Packs three bytes into one pixel with a zero top byte, the same form as readPlainPng gives:
    // 12 34 56 becomes 0x00123456.
    for (uint32_t *out = pixels.data(), *end = out + pixels.size(); out != end; ++out, in += 3)
        *out = (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
    return true;
}

}  // namespace

bool readPng(const std::string& path, std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) {
    // The first attempt closes its file, so the general reader opens the path again from the
    // start.
    if (readPlainPng(std::fopen(path.c_str(), "rb"), pixels, width, height)) return true;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    return png_image_begin_read_from_file(&image, path.c_str()) && readSimplifiedPng(image, pixels, width, height);
}

bool readPngBytes(const std::string& bytes, std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) {
    if (bytes.empty()) return false;
    // The stream is opened for reading only, so the bytes are not changed in spite of the
    // const_cast.
    if (readPlainPng(::fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb"), pixels, width, height))
        return true;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    return png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) &&
           readSimplifiedPng(image, pixels, width, height);
}

::testing::AssertionResult matchesReference(const std::string& folder, const std::string& name, const uint32_t* pixels,
                                            int32_t width, int32_t height, int32_t stride,
                                            const peg::PegRectangle& rect) {
    const std::string reference = folder + "/" + name + ".png";
    const std::string actual = folder + "/" + name + "_actual.png";
    // Only the part of the area inside the picture is compared or written: an area from 90 to 120
    // on a picture 100 wide ends at the picture's edge.
    const peg::PegRectangle r = rect.intersect(peg::PegRectangle::sized(0, 0, width, height));
    const char* update = std::getenv("TQX_UPDATE_REFERENCES");
    // Only the value "1" turns updating on. The reference is then written anew and nothing is
    // compared.
    if (update && std::string(update) == "1") {
        if (!peg::writePng(reference, pixels, width, height, stride, r))
            return ::testing::AssertionFailure() << "cannot write " << reference;
        std::filesystem::remove(actual);
        return ::testing::AssertionSuccess() << "wrote " << reference;
    }
    std::vector<uint32_t> expected;
    int32_t w = 0, h = 0;
    if (!readPng(reference, expected, w, h)) {
        peg::writePng(actual, pixels, width, height, stride, r);
        return ::testing::AssertionFailure() << "no reference " << reference << " (the picture is in " << actual
                                             << "; TQX_UPDATE_REFERENCES=1 writes the reference)";
    }
    // The sizes must agree before the loops run, because these take their bounds from the
    // reference and would otherwise read pixels outside the area.
    if (w != r.width() || h != r.height()) {
        peg::writePng(actual, pixels, width, height, stride, r);
        return ::testing::AssertionFailure() << reference << " is " << w << " x " << h << ", the area " << r.width()
                                             << " x " << r.height() << "; actual in " << actual;
    }
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t want = expected[static_cast<size_t>(y) * w + x];
            // The reference holds the area alone, while the picture is addressed by its stride
            // from the area's corner: with the corner at (10, 20), point (3, 1) is read from
            // column 13 of row 21. The mask drops the top byte, which is zero in the reference.
            const uint32_t got = pixels[static_cast<size_t>(r.top + y) * stride + r.left + x] & 0xFFFFFF;
            if (want != got) {
                peg::writePng(actual, pixels, width, height, stride, r);
                return ::testing::AssertionFailure()
                       << name << ": first difference at (" << x << ", " << y << "): expected " << hex(want)
                       << ", actual " << hex(got) << "; actual in " << actual;
            }
        }
    }
    // A match removes the picture that an earlier failure may have left.
    std::filesystem::remove(actual);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult matchesReference(const std::string& folder, const std::string& name,
                                            const peg::PegScreen& screen, const peg::PegRectangle& rect) {
    return matchesReference(folder, name, screen.frameBuffer(), screen.horizontalResolution(),
                            screen.verticalResolution(), screen.stride(), rect);
}

namespace {

std::vector<uint8_t> pngOf(int32_t w, int32_t h, const std::vector<uint8_t>& rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Without memory to write to, this call only finds the size needed. The second call writes,
    // and sets size to the bytes used.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr));
    out.resize(size);
    return out;
}

}  // namespace

std::vector<uint8_t> encodePng(int32_t w, int32_t h,
                               const std::function<std::array<uint8_t, 4>(int32_t, int32_t)>& rgbaAt) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    uint8_t* out = rgba.data();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x, out += 4) {
            // Asked row by row from the top, left to right, the order in which PNG stores pixels.
            const std::array<uint8_t, 4> p = rgbaAt(x, y);
            std::memcpy(out, p.data(), 4);
        }
    return pngOf(w, h, rgba);
}

// Writes opaque pixels from 0x00RRGGBB values and ignores their top byte. The file is of the RGBA
// kind, so readPngBytes reads it the general way.
std::vector<uint8_t> encodePng(int32_t w, int32_t h, const uint32_t* rgb) {
    std::vector<uint8_t> out;
    const auto failed = [](png_structp failing, png_const_charp) { png_longjmp(failing, 1); };
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failed, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Made before setjmp, because a jump does not run the destructors of objects made after it.
    std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
    if (info != nullptr && !setjmp(png_jmpbuf(png))) {
        const auto append = [](png_structp writing, png_bytep data, png_size_t length) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(writing));
            bytes->insert(bytes->end(), data, data + length);
        };
        png_set_write_fn(png, &out, append, nullptr);
        // Unfiltered at deflate's quickest level: the same pixels in a file a little larger, written
        // at a fraction of the default's cost.
        png_set_compression_level(png, Z_BEST_SPEED);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        png_write_info(png, info);
        for (int32_t y = 0; y < h; ++y) {
            uint8_t* p = row.data();
            for (const uint32_t* in = rgb + static_cast<size_t>(y) * w, *end = in + w; in != end; ++in, p += 4) {
                // 0x00102030 becomes the bytes 10 20 30 FF.
                p[0] = static_cast<uint8_t>(*in >> 16);
                p[1] = static_cast<uint8_t>(*in >> 8);
                p[2] = static_cast<uint8_t>(*in);
                p[3] = 255;
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    } else {
        // Reached when the structures cannot be made and also by a jump from a libpng error, such
        // as the one for a width of 0. Bytes already appended are dropped, so the caller gets an
        // empty vector.
        ADD_FAILURE() << "cannot encode a " << w << " x " << h << " PNG";
        out.clear();
    }
    png_destroy_write_struct(&png, &info);
    return out;
}

// Builds a GIF in which frame i starts at (i, i) and is smaller by i each way: frame 2 of a 10 x 8
// image is 8 x 6 at (2, 2). indexAt is asked with positions inside the frame, not the image.
// frames must not exceed the smaller of w and h, or a frame would have no pixels left.
std::vector<uint8_t> encodeGif(int32_t w, int32_t h, int32_t frames, bool animated, uint8_t transparent,
                               const std::function<uint8_t(int32_t, int32_t, int32_t)>& indexAt) {
    struct Out {
        static int write(GifFileType* gif, const GifByteType* data, int n) {
            auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
            out->insert(out->end(), data, data + n);
            return n;
        }
    };
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, &Out::write, &error);
    GifColorType colours[256];
    // Each index has a colour of its own, so a decoded pixel tells its index: 200 is red 200,
    // green 55, blue 0.
    for (int i = 0; i < 256; ++i) colours[i] = {static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i), 0};
    ColorMapObject* map = GifMakeMapObject(256, colours);
    // Set before the screen descriptor, because writing that also writes the header with the
    // version.
    EGifSetGifVersion(gif, animated);
    EGifPutScreenDesc(gif, w, h, 8, 0, map);
    for (int32_t i = 0; i < frames; ++i) {
        if (animated) {
            // The delay differs by frame, 10, 20, 30 and so on in hundredths of a second, and only
            // odd frames have a transparent index.
            GraphicsControlBlock gcb{0, false, 10 * (i + 1), i % 2 ? transparent : NO_TRANSPARENT_COLOR};
            GifByteType ext[4];
            const size_t n = EGifGCBToExtension(&gcb, ext);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext);
        }
        EGifPutImageDesc(gif, i, i, w - i, h - i, false, nullptr);
        std::vector<GifPixelType> line(static_cast<size_t>(w - i));
        for (int32_t y = 0; y < h - i; ++y) {
            for (int32_t x = 0; x < w - i; ++x) line[static_cast<size_t>(x)] = indexAt(i, x, y);
            EGifPutLine(gif, line.data(), w - i);
        }
    }
    // Closing writes the end mark into out, so it must come before the return. The library works
    // with its own copy of the colour map, and this one is freed separately.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

}  // namespace testsupport
