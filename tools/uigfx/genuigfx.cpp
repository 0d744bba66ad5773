// Draws the UI's named pictures of the manifest with the kit and writes them as files.
//
//   genuigfx <picturemeanings.csv> [--sizes <picturesizes.csv>] <pictures.csv>... <folder>
//   genuigfx --placeholder <picturemeanings.csv> <pictures.csv>... <folder>
//
// The manifests are read in order; a name is drawn once per archive, as its row of the meaning
// table says (a name without one stops the generator with its manifest line). The table of sizes
// draws files again for the rooms of other widgets, as "<file>@<width>x<height>".
// Each picture goes to <folder>/<archive>/ as PNG, an animation as GIF; the archive "program"
// holds the pictures the program compiles in. The archive "placeholder" names the picture of
// the 416-byte block shown for a missing bitmap ("png" and a 40 x 30 PNG of 16 colours padded
// to 413 bytes), written as <folder>/notfoundpicture.inc, the block's bytes for an array
// initialiser. <folder>/corpus/ gets the small files again and BMP copies of 1, 4, 8, 24 and
// 32 bits ("<name>-<bits>.bmp"): the converters' test and fuzzing inputs. With --placeholder it
// draws only the placeholder and writes only <folder>/notfoundpicture.inc: what the program's
// libraries compile in, without the screens' manifests and the other pictures.
#include <gif_lib.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "peg/pegpng.h"
#include "uipictures.h"

namespace {

using peg::PegColour;
using uigfx::Image;
using uigfx::Picture;

const char* const kArchives[] = {"graphics",        "skin_1",  "skin_2",      "language_english",
                                 "language_german", "program", "placeholder", "eby_shapes"};
constexpr size_t kCorpusLimit = 16384;  // bytes of a file copied into the corpus
constexpr size_t kPlaceholderPng = 413;

// The colours of the images in the order of their first pixel. A pixel of its left neighbour's
// colour, as most are, needs no look-up.
std::vector<PegColour> paletteOf(const std::vector<Image>& images) {
    std::vector<PegColour> palette;
    std::set<PegColour> seen;
    for (const Image& image : images)
        for (size_t i = 0; i < image.pixels.size(); ++i) {
            const PegColour c = image.pixels[i];
            if (i > 0 && c == image.pixels[i - 1]) continue;
            if (seen.insert(c).second) palette.push_back(c);
        }
    return palette;
}

bool writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Indexed where the picture allows: the program inflates a third of the bytes when it reads it.
bool writePng(const std::string& path, const Image& image) {
    return peg::writePng(path, image.pixels.data(), image.width, image.height, image.width,
                         peg::PegRectangle::sized(0, 0, image.width, image.height), 100,
                         peg::PngColours::kIndexedWhenFew);
}

// All frames on the full canvas with one global table, looping, a quarter second each.
bool writeGif(const std::string& path, const std::vector<Image>& frames) {
    const std::vector<PegColour> palette = paletteOf(frames);
    if (palette.size() > 256) {
        std::fprintf(stderr, "genuigfx: %s has more than 256 colours\n", path.c_str());
        return false;
    }
    std::map<PegColour, GifPixelType> index;
    GifColorType table[256] = {};
    for (size_t i = 0; i < palette.size(); ++i) {
        index[palette[i]] = static_cast<GifPixelType>(i);
        table[i] = {peg::redOf(palette[i]), peg::greenOf(palette[i]), peg::blueOf(palette[i])};
    }
    struct Out {
        static int write(GifFileType* gif, const GifByteType* data, int n) {
            static_cast<std::string*>(gif->UserData)
                ->append(reinterpret_cast<const char*>(data), static_cast<size_t>(n));
            return n;
        }
    };
    std::string bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, &Out::write, &error);
    if (!gif) return false;
    ColorMapObject* map = GifMakeMapObject(256, table);
    const int width = frames[0].width, height = frames[0].height;
    EGifSetGifVersion(gif, true);
    bool ok = map && EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
    const GifByteType loop[] = {1, 0, 0};  // repeat for ever
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK && EGifPutExtensionBlock(gif, 3, loop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    for (const Image& frame : frames) {
        GraphicsControlBlock gcb{DISPOSE_DO_NOT, false, 25, NO_TRANSPARENT_COLOR};
        GifByteType extension[4];
        const size_t n = EGifGCBToExtension(&gcb, extension);
        ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), extension) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < height; ++y) {
            const PegColour* row = frame.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
            for (int x = 0; x < width; ++x)
                line[static_cast<size_t>(x)] =
                    x > 0 && row[x] == row[x - 1] ? line[static_cast<size_t>(x - 1)] : index[row[x]];
            ok = EGifPutLine(gif, line.data(), width) == GIF_OK;
        }
    }
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(map);
    return ok && writeBytes(path, bytes);
}

void put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// BI_RGB of 1, 4 or 8 bits with the image's palette, or 24 and 32 bits; 32 bits top-down, the
// others bottom-up.
std::string bmpOf(const Image& image, int32_t bits) {
    const std::vector<PegColour> palette = bits <= 8 ? paletteOf({image}) : std::vector<PegColour>{};
    std::map<PegColour, uint32_t> index;
    for (size_t i = 0; i < palette.size(); ++i) index[palette[i]] = static_cast<uint32_t>(i);
    const uint32_t colours = bits <= 8 ? 1u << bits : 0;
    const size_t rowBytes = (static_cast<size_t>(image.width) * static_cast<size_t>(bits) + 31) / 32 * 4;
    const uint32_t offset = 54 + colours * 4;
    const bool topDown = bits == 32;
    std::string out = "BM";
    put32(out, static_cast<uint32_t>(offset + rowBytes * static_cast<size_t>(image.height)));
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, static_cast<uint32_t>(image.width));
    put32(out, static_cast<uint32_t>(topDown ? -image.height : image.height));
    put16(out, 1);
    put16(out, static_cast<uint32_t>(bits));
    for (uint32_t v :
         {0u, static_cast<uint32_t>(rowBytes * static_cast<size_t>(image.height)), 2835u, 2835u, colours, 0u})
        put32(out, v);
    for (uint32_t i = 0; i < colours; ++i) {
        const PegColour c = i < palette.size() ? palette[i] : 0;
        out += static_cast<char>(peg::blueOf(c));
        out += static_cast<char>(peg::greenOf(c));
        out += static_cast<char>(peg::redOf(c));
        out += '\0';
    }
    for (int32_t r = 0; r < image.height; ++r) {
        const int32_t y = topDown ? r : image.height - 1 - r;
        std::string row(rowBytes, '\0');
        for (int32_t x = 0; x < image.width; ++x) {
            const PegColour c = image.pixels[static_cast<size_t>(y * image.width + x)];
            const auto ux = static_cast<size_t>(x);
            if (bits <= 8) {
                const uint32_t i = index[c];
                row[ux * static_cast<size_t>(bits) / 8] |=
                    static_cast<char>(i << (8 - bits - static_cast<int32_t>(ux * static_cast<size_t>(bits) % 8)));
            } else {
                const size_t at = ux * static_cast<size_t>(bits / 8);
                row[at] = static_cast<char>(peg::blueOf(c));
                row[at + 1] = static_cast<char>(peg::greenOf(c));
                row[at + 2] = static_cast<char>(peg::redOf(c));
            }
        }
        out += row;
    }
    return out;
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    const auto length = static_cast<uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((length >> shift) & 0xFF);
    const std::string body = std::string(type, 4) + data;
    out += body;
    const uLong crc =
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((crc >> shift) & 0xFF);
}

// The placeholder: a 4-bit palette PNG padded with a text chunk to exactly 413 bytes.
bool placeholderPng(const Image& image, std::string& png) {
    const std::vector<PegColour> palette = paletteOf({image});
    if (palette.size() > 16 || image.width != 40 || image.height != 30) {
        std::fprintf(stderr, "genuigfx: the placeholder must be 40 x 30 pixels of at most 16 colours\n");
        return false;
    }
    std::map<PegColour, uint8_t> index;
    for (size_t i = 0; i < palette.size(); ++i) index[palette[i]] = static_cast<uint8_t>(i);
    std::string raw;
    for (int32_t y = 0; y < image.height; ++y) {
        raw += '\0';  // no filter
        for (int32_t x = 0; x < image.width; x += 2)
            raw += static_cast<char>((index[image.pixels[static_cast<size_t>(y * image.width + x)]] << 4) |
                                     index[image.pixels[static_cast<size_t>(y * image.width + x + 1)]]);
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 9);
    packed.resize(size);
    std::string header;  // big-endian numbers
    for (uint32_t v : {static_cast<uint32_t>(image.width), static_cast<uint32_t>(image.height)})
        for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>((v >> shift) & 0xFF);
    header += std::string("\x04\x03\x00\x00\x00", 5);  // 4 bits, palette, deflate, no filter, no interlace
    std::string plte;
    for (PegColour c : palette)
        plte +=
            {static_cast<char>(peg::redOf(c)), static_cast<char>(peg::greenOf(c)), static_cast<char>(peg::blueOf(c))};
    std::string head = "\x89PNG\r\n\x1a\n";
    putChunk(head, "IHDR", header);
    putChunk(head, "PLTE", plte);
    std::string tail;
    putChunk(tail, "IDAT", packed);
    putChunk(tail, "IEND", "");
    const std::string keyword = std::string("Comment") + '\0';
    const size_t bare = head.size() + tail.size() + 12 + keyword.size();
    if (bare > kPlaceholderPng) {
        std::fprintf(stderr, "genuigfx: the placeholder takes %zu bytes, more than %zu\n", bare, kPlaceholderPng);
        return false;
    }
    std::string text = keyword + "Picture not found";
    text.resize(kPlaceholderPng - bare + keyword.size(), ' ');
    putChunk(head, "tEXt", text);
    png = head + tail;
    return png.size() == kPlaceholderPng;
}

bool writePlaceholder(const std::string& folder, const Image& image, bool alone) {
    std::string png;
    if (!placeholderPng(image, png)) return false;
    std::string block = "png";
    block += png;
    std::string source = "// Generated by tools/uigfx: do not edit. The " + std::to_string(block.size()) +
                         "-byte block shown for a missing picture: \"png\" and a 40 x 30 PNG.";
    for (size_t i = 0; i < block.size(); ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "0x%02X,", static_cast<uint8_t>(block[i]));
        source += i % 16 == 0 ? '\n' : ' ';
        source += number;
    }
    source += "\n";
    return writeBytes(folder + "/notfoundpicture.inc", source) &&
           (alone || writeBytes(folder + "/corpus/not_found.png", png));
}

// BMP copies of the small images for each depth: the one of the most colours that fit.
bool writeBmpCorpus(const std::string& corpus, const std::vector<Image>& images) {
    // The small images with their numbers of colours, counted once.
    std::vector<std::pair<const Image*, size_t>> small;
    for (const Image& image : images)
        if (static_cast<size_t>(image.width * image.height) <= kCorpusLimit / 4)
            small.emplace_back(&image, std::set<PegColour>(image.pixels.begin(), image.pixels.end()).size());
    for (int32_t bits : {1, 4, 8, 24, 32}) {
        const Image* best = nullptr;
        size_t bestColours = 0;
        for (const auto& [image, colours] : small) {
            if (bits <= 8 && colours > (size_t{1} << bits)) continue;
            if (!best || colours > bestColours) best = image, bestColours = colours;
        }
        if (!best) {
            std::fprintf(stderr, "genuigfx: no picture fits a %d-bit BMP\n", bits);
            return false;
        }
        if (!writeBytes(corpus + "/" + best->name + "-" + std::to_string(bits) + ".bmp", bmpOf(*best, bits)))
            return false;
    }
    return true;
}

bool generate(const std::string& meaningTable, const std::string& sizes, const std::vector<std::string>& manifests,
              const std::string& folder, bool placeholderOnly) {
    uigfx::Meanings meanings;
    std::string failure;
    if (!uigfx::readMeanings(meaningTable, meanings, failure)) {
        std::fprintf(stderr, "genuigfx: %s\n", failure.c_str());
        return false;
    }
    std::vector<Picture> pictures;
    if (!uigfx::readPictures(manifests, meanings, pictures, failure) ||
        (!sizes.empty() && !uigfx::attachSizes(pictures, sizes, true, failure))) {
        std::fprintf(stderr, "genuigfx: %s\n", failure.c_str());
        return false;
    }
    ::mkdir(folder.c_str(), 0755);
    if (placeholderOnly) {
        for (const Picture& p : pictures)
            if (p.archive == "placeholder") return writePlaceholder(folder, uigfx::drawPicture(p)[0], true);
        std::fprintf(stderr, "genuigfx: no picture of the archive placeholder\n");
        return false;
    }
    ::mkdir((folder + "/corpus").c_str(), 0755);
    std::vector<Image> stills;  // the single images, for the BMP copies
    for (const Picture& p : pictures) {
        if (std::find_if(std::begin(kArchives), std::end(kArchives), [&](const char* a) { return p.archive == a; }) ==
            std::end(kArchives)) {
            std::fprintf(stderr, "genuigfx: %s: unknown archive %s\n", p.name.c_str(), p.archive.c_str());
            return false;
        }
        const std::vector<Image> images = uigfx::drawPicture(p);
        if (p.archive == "placeholder") {
            if (!writePlaceholder(folder, images[0], false)) return false;
            continue;
        }
        const std::string dir = folder + "/" + p.archive;
        ::mkdir(dir.c_str(), 0755);
        std::vector<std::string> written;
        if (p.kind == "animation") {
            written.push_back(p.name + ".gif");
            if (!writeGif(dir + "/" + written.back(), images)) return false;
        } else {
            for (const Image& image : images) {
                written.push_back(image.name + ".png");
                if (!writePng(dir + "/" + written.back(), image)) return false;
                stills.push_back(image);
            }
        }
        for (const std::string& file : written) {
            std::ifstream in(dir + "/" + file, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            if (bytes.str().size() <= kCorpusLimit && !writeBytes(folder + "/corpus/" + file, bytes.str()))
                return false;
        }
    }
    return writeBmpCorpus(folder + "/corpus", stills);
}

}  // namespace

int main(int argc, char** argv) {
    const bool alone = argc > 1 && std::string(argv[1]) == "--placeholder";
    if (alone) --argc, ++argv;
    const bool sized = !alone && argc > 3 && std::string(argv[2]) == "--sizes";
    if (argc < (sized ? 6 : 4)) {
        std::fprintf(stderr,
                     "usage: genuigfx <picturemeanings.csv> [--sizes <picturesizes.csv>] <pictures.csv>... <folder>\n"
                     "       genuigfx --placeholder <picturemeanings.csv> <pictures.csv>... <folder>\n");
        return 1;
    }
    try {
        const int first = sized ? 4 : 2;
        if (generate(argv[1], sized ? argv[3] : "", std::vector<std::string>(argv + first, argv + argc - 1),
                     argv[argc - 1], alone))
            return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "genuigfx: %s\n", e.what());
    }
    std::fprintf(stderr, "genuigfx: failed\n");
    return 1;
}
