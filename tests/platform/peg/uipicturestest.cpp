#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "imagefeeder.h"
#include "peg/pegbitmappool.h"
#include "peg/pegbmpconvert.h"
#include "peg/pegkit.h"
#include "peg/peggifconvert.h"
#include "peg/pegpngconvert.h"
#include "peg/pegscreen.h"
#include "peg/pegthing.h"
#include "support/tempdir.h"
#include "support/textpattern.h"
#include "support/uikit.h"
#include "states.h"
#include "uipictures.h"

namespace peg_tests {

using namespace peg;
using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

const fs::path kGenerated = TQX_GENERATED_UIGFX;
const std::string kPictureReferences = TQX_SOURCE_DIR "/tests/platform/peg/ref";

Bytes readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The meaning table of the named pictures.
const uigfx::Meanings& meanings() {
    static const uigfx::Meanings table = [] {
        uigfx::Meanings read;
        std::string error;
        EXPECT_TRUE(uigfx::readMeanings(TQX_PICTURE_MEANINGS, read, error)) << error;
        return read;
    }();
    return table;
}

// A drawing as the meaning table spells it, read.
uigfx::Drawing drawingOf(const std::string& spelt) {
    uigfx::Drawing drawing;
    EXPECT_TRUE(uigfx::readDrawing(spelt, drawing)) << spelt;
    return drawing;
}

// A picture of the size and kind in the ink 102030, drawn as the spelt drawing says.
uigfx::Picture meantPicture(const std::string& name, int32_t width, int32_t height, const std::string& kind,
                            const std::string& drawing) {
    uigfx::Picture p;
    p.name = name;
    p.width = width;
    p.height = height;
    p.kind = kind;
    p.colours = {0x102030};
    p.drawing = drawingOf(drawing);
    return p;
}

// The one image of a panel picture drawn as the spelt drawing says; an empty one, and a failure,
// when the drawing gives another count.
uigfx::Image panelImage(const std::string& name, int32_t width, int32_t height, const std::string& drawing) {
    std::vector<uigfx::Image> images = uigfx::drawPicture(meantPicture(name, width, height, "panel", drawing));
    EXPECT_EQ(images.size(), 1u) << drawing;
    return images.size() == 1 ? std::move(images[0]) : uigfx::Image{};
}

uint32_t pixelOf(const uigfx::Image& image, int32_t x, int32_t y) {
    return image.pixels[static_cast<size_t>(y * image.width + x)];
}

// The manifest and, unless left out, the rows the table generator writes for the sewing,
// embroidery, service and stitch-regulator screens', the sewing advice window's and the setup
// screens' bitmaps, merged as the generator merges them, with the sizes they are drawn at again.
std::vector<uigfx::Picture> manifest(bool withSewing = true) {
    std::vector<std::string> paths = {TQX_SOURCE_DIR "/data/ui/pictures.csv"};
    if (withSewing)
        paths.insert(paths.end(), {TQX_SEW_PICTURES, TQX_EBY_PICTURES, TQX_SRC_PICTURES, TQX_DQP_PICTURES,
                                   TQX_MUSEGUIDE_PICTURES, TQX_SETUP_PICTURES});
    std::vector<uigfx::Picture> pictures;
    std::string error;
    EXPECT_TRUE(uigfx::readPictures(paths, meanings(), pictures, error) &&
                (!withSewing || uigfx::attachSizes(pictures, TQX_PICTURE_SIZES, true, error)))
        << error;
    return pictures;
}

// The file names a picture is written as (a GIF for an animation), with those drawn for other
// rooms.
std::vector<std::string> filesOf(const uigfx::Picture& p) {
    if (p.kind == "animation") return {p.name + ".gif"};
    std::vector<std::string> files;
    for (const std::string& file : uigfx::pictureFiles(p)) files.push_back(file + ".png");
    for (const uigfx::Sized& s : p.sized) files.push_back(s.name() + ".png");
    return files;
}

using Bitmap = std::unique_ptr<PegBitmap, void (*)(PegBitmap*)>;

// Every image of the stream at 32 bits; for a GIF each frame. Empty when the converter fails.
std::vector<Bitmap> decode(ImageConverter& converter, const Bytes& bytes) {
    Feeder feeder{bytes};
    feeder.attach(converter);
    converter.setOutputMode(kColourMode32);
    std::vector<Bitmap> images;
    if (converter.read(1) != 1) {
        ADD_FAILURE() << converter.errorText();
        return images;
    }
    if (auto* gif = dynamic_cast<PegGifConvert*>(&converter))
        while (gif->readNextFrame()) {
        }
    converter.convert();
    for (int32_t i = 0; i < converter.imageCount(); ++i) images.emplace_back(converter.image(i), deleteBitmap);
    return images;
}

::testing::AssertionResult samePixels(const PegBitmap& bitmap, const uigfx::Image& image) {
    if (bitmap.width != image.width || bitmap.height != image.height || bitmap.bitsPerPixel != 32)
        return ::testing::AssertionFailure() << image.name << ": " << bitmap.width << " x " << bitmap.height << " x "
                                             << int{bitmap.bitsPerPixel} << " bits";
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            if (bitmap.row32(y)[x] != image.pixels[static_cast<size_t>(y * image.width + x)])
                return ::testing::AssertionFailure()
                       << image.name << ": pixel " << x << "," << y << " is " << std::hex << bitmap.row32(y)[x]
                       << ", drawn " << image.pixels[static_cast<size_t>(y * image.width + x)];
    return ::testing::AssertionSuccess();
}

// Every picture of the manifest decodes from its file to the pixels the generator drew: each
// button look from its PNG, each frame of an animation from its GIF.
TEST(UiPictures, DecodedFilesHoldTheDrawnPixels) {
    for (const uigfx::Picture& p : manifest()) {
        if (p.archive == "placeholder") continue;
        SCOPED_TRACE(p.archive + "/" + p.name);
        const std::vector<uigfx::Image> drawn = uigfx::drawPicture(p);
        if (p.kind == "animation") {
            PegGifConvert gif;
            const std::vector<Bitmap> frames = decode(gif, readBytes(kGenerated / p.archive / (p.name + ".gif")));
            ASSERT_EQ(frames.size(), drawn.size());
            ASSERT_EQ(drawn.size(), static_cast<size_t>(uigfx::frameCount(p)));
            EXPECT_TRUE(gif.is89a());
            for (size_t i = 0; i < frames.size(); ++i) {
                EXPECT_TRUE(samePixels(*frames[i], drawn[i])) << "frame " << i;
                EXPECT_EQ(gif.frame(static_cast<int32_t>(i)).delay, 25);
            }
            EXPECT_FALSE(samePixels(*frames[0], drawn[1]));  // the frames differ
            continue;
        }
        ASSERT_EQ(filesOf(p).size(), drawn.size());
        for (const uigfx::Image& image : drawn) {
            PegPngConvert png;
            const std::vector<Bitmap> decoded = decode(png, readBytes(kGenerated / p.archive / (image.name + ".png")));
            ASSERT_EQ(decoded.size(), 1u) << image.name;
            EXPECT_TRUE(samePixels(*decoded[0], image));
        }
    }
}

// The generator's BMP copies of 1, 4, 8, 24 and 32 bits decode to the pixels it drew.
TEST(UiPictures, BmpCopiesOfEveryDepth) {
    std::map<std::string, uigfx::Image> drawn;
    for (const uigfx::Picture& p : manifest())
        for (uigfx::Image& image : uigfx::drawPicture(p)) drawn.emplace(image.name, std::move(image));
    for (const int bits : {1, 4, 8, 24, 32}) {
        SCOPED_TRACE(bits);
        const std::string suffix = "-" + std::to_string(bits) + ".bmp";
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(kGenerated / "corpus")) {
            const std::string name = entry.path().filename().string();
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                files.push_back(entry.path());
        }
        ASSERT_EQ(files.size(), 1u);
        const Bytes bytes = readBytes(files[0]);
        ASSERT_GT(bytes.size(), 54u);
        EXPECT_EQ(bytes[28], bits);  // the header's bit count
        const std::string name = files[0].filename().string();
        const auto image = drawn.find(name.substr(0, name.size() - suffix.size()));
        ASSERT_NE(image, drawn.end()) << name;
        PegBmpConvert bmp;
        const std::vector<Bitmap> decoded = decode(bmp, bytes);
        ASSERT_EQ(decoded.size(), 1u);
        EXPECT_TRUE(samePixels(*decoded[0], image->second));
    }
}

// The placeholder of a missing bitmap: "png" and a 413-byte PNG of 40 x 30 pixels with a 4-bit
// palette, 416 bytes in all.
TEST(UiPictures, ThePlaceholderBlock) {
    static const uint8_t block[] = {
#include "notfoundpicture.inc"
    };
    ASSERT_EQ(sizeof block, 416u);
    EXPECT_EQ(std::string(block, block + 3), "png");
    const Bytes png(block + 3, block + sizeof block);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(png[19], 40);  // width
    EXPECT_EQ(png[23], 30);  // height
    EXPECT_EQ(png[24], 4);   // bits per index
    EXPECT_EQ(png[25], 3);   // palette
    EXPECT_EQ(std::string(png.end() - 8, png.end() - 4), "IEND");
    EXPECT_EQ(png, readBytes(kGenerated / "corpus" / "not_found.png"));
    for (const uigfx::Picture& p : manifest())
        if (p.archive == "placeholder") {
            PegPngConvert converter;
            const std::vector<Bitmap> decoded = decode(converter, png);
            ASSERT_EQ(decoded.size(), 1u);
            EXPECT_TRUE(samePixels(*decoded[0], uigfx::drawPicture(p)[0]));
        }
}

// A manifest line the generator cannot draw stops it with the line named.
TEST(UiPictures, ManifestLinesInError) {
    testsupport::TempDir dir;
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"a,10,10,icon,102030,play|,graphics,extra", "the ground is a colour"},
        {"a,10,10,icon,102030,play|,graphics,FF0000,extra", "seven fields"},
        {"a,10,10,icon,102030,play|", "seven fields"},
        {"a,0,10,icon,102030,play|,graphics", "size"},
        {"a,5000,10,icon,102030,play|,graphics", "size"},
        {",10,10,icon,102030,play|,graphics", "size"},
        {"a,10,10,sprite,102030,play|,graphics", "unknown kind"},
        {"a,10,10,icon,12zz56,play|,graphics", "hexadecimal"},
        {"a,10,10,icon,1234567,play|,graphics", "hexadecimal"},
        {"a,10,10,button,102030 405060,up|,graphics", "3 colours"},
        {"a,10,10,icon,102030,kite|,graphics", "unknown symbol"},
        {"a,10,10,wallpaper,102030 405060,waves,graphics", "unknown symbol or pattern waves"},
        {"a,10,10,animation,102030 none,spool|5,graphics", "two to four frames"},
        {"a,10,10,animation,102030 none,spool|1,graphics", "two to four frames"},
    };
    for (const Case& c : cases) {
        dir.write("pictures.csv", std::string("# comment\n\nok,4,4,icon,102030,,graphics\n") + c.line + "\n");
        std::vector<uigfx::Picture> pictures;
        std::string error;
        EXPECT_FALSE(uigfx::readManifest(dir.file("pictures.csv"), pictures, error)) << c.line;
        EXPECT_NE(error.find("pictures.csv:4: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    dir.write("pictures.csv", "a,10,12,icon,102030 none FFC830,alert|Hi,graphics\r\n");
    std::vector<uigfx::Picture> pictures;
    std::string error;
    ASSERT_TRUE(uigfx::readManifest(dir.file("pictures.csv"), pictures, error)) << error;
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].height, 12);
    EXPECT_EQ(pictures[0].colours, (std::vector<PegColour>{0x102030, uigfx::kNoColour, 0xFFC830}));
    EXPECT_EQ(pictures[0].symbol(), "alert");
    EXPECT_EQ(pictures[0].text(), "Hi");
    EXPECT_EQ(pictures[0].archive, "graphics");
}

// A row of the sizes table draws one file of a picture again at its size, named for its room;
// a row the generator cannot draw stops it with its line.
TEST(UiPictures, FilesDrawnAgainForOtherRooms) {
    testsupport::TempDir dir;
    dir.write("pictures.csv",
              "face,40,30,button,D0DCE8 405468 1C2C3C,close|,graphics\n"
              "mark,24,24,icon,102030,play|,graphics\nspin,24,24,animation,102030 none,spool|2,graphics\n");
    std::vector<uigfx::Picture> read;
    std::string error;
    ASSERT_TRUE(uigfx::readManifest(dir.file("pictures.csv"), read, error)) << error;
    struct Case {
        const char* row;
        const char* reason;  // empty: accepted
    };
    const Case cases[] = {
        {"facePRESSED,60,40,60,40", ""},
        {"mark,20,30,20,24", ""},
        {"ghost,20,20,20,20", "no manifest writes ghost"},
        {"mark,20,20,24,20", "a file, a room and a size"},
        {"mark,20,20", "a file, a room and a size"},
        {"spin,20,20,20,20", "drawn at its own size only (animation)"},
    };
    for (const Case& c : cases) {
        dir.write("sizes.csv", std::string("# comment\n\n") + c.row + "\n");
        std::vector<uigfx::Picture> pictures = read;
        error.clear();
        EXPECT_EQ(uigfx::attachSizes(pictures, dir.file("sizes.csv"), true, error), !*c.reason) << c.row;
        if (*c.reason) {
            EXPECT_NE(error.find("sizes.csv:3: "), std::string::npos) << error;
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
    dir.write("sizes.csv", "facePRESSED,60,40,60,40\nmark,20,30,20,24\nghost,20,20,20,20\n");
    ASSERT_TRUE(uigfx::attachSizes(read, dir.file("sizes.csv"), false, error)) << error;  // ghost left out
    const std::vector<uigfx::Image> face = uigfx::drawPicture(read[0]);
    ASSERT_EQ(face.size(), 6u);  // its five looks and the pressed one for the larger room
    EXPECT_EQ(face[5].name, "facePRESSED@60x40");
    EXPECT_EQ(std::make_pair(face[5].width, face[5].height), std::make_pair(60, 40));
    const std::vector<uigfx::Image> mark = uigfx::drawPicture(read[1]);
    ASSERT_EQ(mark.size(), 2u);
    EXPECT_EQ(mark[1].name, "mark@20x30");
    EXPECT_EQ(std::make_pair(mark[1].width, mark[1].height), std::make_pair(20, 24));
}

// Every picture of the manifests has its meaning; a name without one, or a meaning row the
// generator cannot draw, is named with its file and line. A state's name takes its base's row.
TEST(UiPictures, MeaningsOfTheNamedPictures) {
    for (const uigfx::Picture& p : manifest()) EXPECT_FALSE(p.drawing.spelt.empty()) << p.name;
    testsupport::TempDir dir;
    dir.write("meanings.csv", "# comment\nSEARCHBUTTON,icon:search,search\nFOOT,machine:foot,the foot\n");
    uigfx::Meanings table;
    std::string error;
    ASSERT_TRUE(uigfx::readMeanings(dir.file("meanings.csv"), table, error)) << error;
    dir.write("pictures.csv",
              "SEARCHBUTTONPRESSED,10,10,panel,102030 405060,|,graphics\n"
              "FOOTSELECTED2,10,10,icon,102030,,graphics\nKITE,10,10,icon,102030,,graphics\n");
    std::vector<uigfx::Picture> pictures;
    ASSERT_TRUE(uigfx::readManifest(dir.file("pictures.csv"), pictures, error)) << error;
    EXPECT_FALSE(uigfx::attachMeanings(pictures, table, error));
    EXPECT_NE(error.find("pictures.csv:3: KITE has no meaning"), std::string::npos) << error;
    EXPECT_EQ(pictures[0].drawing.spelt, "icon:search");
    EXPECT_EQ(pictures[1].drawing.spelt, "machine:foot");
    EXPECT_EQ(uigfx::stateOf("FOOTSELECTEDBIG2"), "SELECTED");
    EXPECT_EQ(uigfx::baseName("BUTTONIDIALOGVALUEEDITDIALPRESSEDVERTBOTH"), "BUTTONIDIALOGVALUEEDITDIALVERTBOTH");
    EXPECT_EQ(uigfx::baseName("BUTTONPANELHOOPSELECTIONSMALL"), "BUTTONPANELHOOPSELECTIONSMALL");
    const char* const bad[] = {"A,icon:no_such_glyph,x",
                               "A,machine:kite,x",
                               "A,plain,",
                               "A,plain",
                               "A,blob,x",
                               "SEARCHBUTTON,plain,again",
                               "A,machine:foot@30-10,x",
                               "A,machine:kite@10-30,x",
                               "A,scale:0,x",
                               "A,scale:10@30-10,x",
                               "A,scale:10@10-30+9-3,x",
                               "A,scale:10+3-9,x",
                               "A,icon:search@30-10,x",
                               "A,way:sideways,x",
                               "A,motion:sideways:foot,x",
                               "A,motion:up:kite,x",
                               "A,motion:up:foot+kite,x",
                               "A,motion:up:foot on-dark,x",
                               "A,plates:needle@40+5,x",
                               "A,plates:needle@40+5+-1;30x20+1+1,x",
                               "A,plates:30x20+1,x",
                               "A,plates:kite@40;30x20+1+1,x",
                               "A,plates:30x20+1+1;needle@40,x",
                               "A,plates:0x20+1+1,x",
                               "A,column:>0;search@1-20,x",
                               "A,column:search@1-20;>60,x",
                               "A,column:*kite@1-20,x",
                               "A,column:search@20-1,x",
                               "A,machine:foot#,x",
                               "A,machine:foot@10-30#3A,x",
                               "A,machine:foot#3A>0,x",
                               "A,machine:foot#>13,x",
                               "A,fabric:lace#,x",
                               "A,heading:kite,x",
                               "A,icon:search#,x",
                               "A,icon:kite#Kite,x",
                               "A,fabric:silk#Silk,x",
                               "A,icon:search<0,x",
                               "A,icon:search<20@1-9,x",
                               "A,icon:kite<20,x",
                               "A,icon:search+kite,x",
                               "A,icon:search+,x",
                               "A,overlay:Hint;30x20+1,x",
                               "A,overlay:Hint;0x20+1+1,x"};
    for (const char* line : bad) {
        dir.write("meanings.csv", std::string("SEARCHBUTTON,icon:search,search\n") + line + "\n");
        uigfx::Meanings again;
        EXPECT_FALSE(uigfx::readMeanings(dir.file("meanings.csv"), again, error)) << line;
        EXPECT_NE(error.find("meanings.csv:2: "), std::string::npos) << error;
    }
}

// A machine symbol beside the rows kept clear for a value: those rows show the face alone, the
// symbol lies in the taller part beside them.
TEST(UiPictures, SymbolBesideTheRowsOfAValue) {
    uigfx::Picture p;
    p.name = "LENGTHAUTO";
    p.width = 70;
    p.height = 79;
    p.kind = "panel";
    p.colours = {0x102030, 0x405060};
    p.drawing = drawingOf("machine:stitch-length@16-36 on-dark");
    const std::vector<uigfx::Image> images = uigfx::drawPicture(p);
    ASSERT_EQ(images.size(), 1u);
    const uigfx::Image& image = images[0];
    auto at = [&](int32_t x, int32_t y) { return image.pixels[static_cast<size_t>(y * image.width + x)]; };
    int32_t inked = 0;
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 8; x < image.width - 8; ++x) {
            if (y >= 16 && y <= 36) {
                EXPECT_EQ(at(x, y), at(8, y)) << x << "," << y;
            }
            inked += y > 36 && at(x, y) != at(8, y);
        }
    EXPECT_GT(inked, 50);
}

// A fabric tile with its name: the name lies in a band along the bottom, the swatch above it and
// clear of it; the swatch alone reaches down over that band.
TEST(UiPictures, AFabricTileNamesItsFabricBelowTheSwatch) {
    const uigfx::Image alone = panelImage("FABRIC", 150, 80, "fabric:woven-light");
    const uigfx::Image named = panelImage("FABRIC", 150, 80, "fabric:woven-light#Light woven");
    ASSERT_FALSE(HasFailure());
    const auto differing = [&](int32_t top, int32_t bottom) {
        int32_t count = 0;
        for (int32_t y = top; y <= bottom; ++y)
            for (int32_t x = 0; x < 150; ++x) count += pixelOf(alone, x, y) != pixelOf(named, x, y);
        return count;
    };
    EXPECT_GT(differing(58, 79), 50);  // the name's band
    EXPECT_GT(differing(0, 57), 50);   // the swatch, drawn smaller above it
    // Every fabric keeps to its swatch: the rows from just over the name down are those of the
    // tile of any other fabric with that name, threads drawn wide or across ending at the swatch.
    const uigfx::Image woven = panelImage("FABRIC", 150, 80, "fabric:woven-heavy#Jeans");
    for (const char* kind : {"twill", "woven-light", "knit-heavy", "fur", "towelling", "pile", "leather", "lace"}) {
        const uigfx::Image other = panelImage("FABRIC", 150, 80, std::string("fabric:") + kind + "#Jeans");
        ASSERT_FALSE(HasFailure());
        for (int32_t y = 56; y < 80; ++y)
            for (int32_t x = 0; x < 150; ++x)
                ASSERT_EQ(pixelOf(other, x, y), pixelOf(woven, x, y)) << kind << " at " << x << "," << y;
    }
}

// A tile whose left columns lie over its neighbour: those columns stay clear, so that the
// neighbour's face shows there, while its name stands level with that of a tile drawn whole.
TEST(UiPictures, ATileRightOfTheColumnsItsNeighbourShows) {
    const uigfx::Image whole = panelImage("HOOPTILE", 99, 130, "machine:hoop-m#100x130");
    const uigfx::Image image = panelImage("HOOPTILE", 99, 130, "machine:hoop-m#100x130>13");
    ASSERT_FALSE(HasFailure());
    const auto at = pixelOf;
    const uint32_t clear = 0xFFFFFF;
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < 13; ++x) ASSERT_EQ(at(image, x, y) & 0xFFFFFF, clear) << x << "," << y;
    EXPECT_NE(at(image, 50, 5) & 0xFFFFFF, clear);  // the face right of them
    // The rows that hold ink inside the face: the same in both tiles; the ink's columns right of
    // the clear ones.
    const auto inkedRows = [&](const uigfx::Image& i, int32_t from) {
        std::vector<int32_t> rows;
        for (int32_t y = 8; y < i.height - 8; ++y) {
            const uint32_t face = at(i, from + 6, y);  // the face of the row, left of symbol and name
            for (int32_t x = from + 8; x < i.width - 8; ++x)
                if (at(i, x, y) != face) {
                    rows.push_back(y);
                    break;
                }
        }
        return rows;
    };
    const std::vector<int32_t> rows = inkedRows(image, 13), wholeRows = inkedRows(whole, 0);
    ASSERT_GT(rows.size(), 20u);
    EXPECT_LT(rows.back() - rows.front(), 100);
    EXPECT_GE(rows.front(), wholeRows.front());  // the symbol fits the narrower face
    EXPECT_EQ(rows.back(), wholeRows.back());    // the name on the same rows
}

// A caption parted by "|" takes a band a line: its last line on the rows of a one-line caption,
// the first in the band above, where the symbol of a one-line tile reaches.
TEST(UiPictures, AMachineCaptionOfTwoLinesTakesABandALine) {
    const uigfx::Image one = panelImage("HOOPTILE", 99, 130, "machine:hoop-s#72x50");
    const uigfx::Image two = panelImage("HOOPTILE", 99, 130, "machine:hoop-s#Small|72x50");
    ASSERT_FALSE(HasFailure());
    const auto at = pixelOf;
    const auto sameRow = [&](int32_t y) {
        for (int32_t x = 0; x < 99; ++x)
            if (at(one, x, y) != at(two, x, y)) return false;
        return true;
    };
    // The last row inside the face that holds ink: the size's.
    int32_t last = 0;
    for (int32_t y = 8; y < 130 - 8; ++y)
        for (int32_t x = 14; x < 99 - 8; ++x)
            if (at(one, x, y) != at(one, 6, y)) last = y;
    ASSERT_GT(last, 100);
    for (int32_t y = last - 8; y < 130; ++y) EXPECT_TRUE(sameRow(y)) << y;  // the size, where it was
    int32_t differing = 0;
    for (int32_t y = last - 22; y <= last - 14; ++y) differing += !sameRow(y);
    EXPECT_GT(differing, 4);  // the name in the band above
}

// A glyph kept to the left columns: right of them the picture stays clear for the value the
// screen writes beside it.
TEST(UiPictures, GlyphInTheLeftColumnsBesideAValue) {
    uigfx::Picture p = meantPicture("TAPERLENGTH", 46, 46, "icon", "icon:linear_scale<21");
    const std::vector<uigfx::Image> images = uigfx::drawPicture(p);
    ASSERT_EQ(images.size(), 1u);
    const uigfx::Image& image = images[0];
    const uint32_t clear = image.pixels[0];
    int32_t inked = 0;
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) {
            const bool ink = image.pixels[static_cast<size_t>(y * image.width + x)] != clear;
            if (x >= 21) {
                EXPECT_FALSE(ink) << x << "," << y;
            }
            inked += ink;
        }
    EXPECT_GT(inked, 20);
}

// Two glyphs on one icon: the first over the upper left, the second smaller at the lower right
// with the first cleared around it; each half shows its own glyph, not the other's.
TEST(UiPictures, TwoGlyphsTheFirstUpperLeftTheSecondSmallerLowerRight) {
    uigfx::Picture p;
    p.name = "CUTTER";
    p.width = 64;
    p.height = 64;
    p.kind = "icon";
    p.colours = {0x102030};
    const auto inked = [&](const std::string& drawing) {
        p.drawing = drawingOf(drawing);
        const uigfx::Image image = uigfx::drawPicture(p)[0];
        std::vector<bool> ink(image.pixels.size());
        for (size_t i = 0; i < ink.size(); ++i) ink[i] = image.pixels[i] != image.pixels[0];
        return ink;
    };
    const std::vector<bool> both = inked("icon:content_cut+back_hand");
    const auto count = [](const std::vector<bool>& ink, int32_t left, int32_t top, int32_t right, int32_t bottom) {
        int32_t n = 0;
        for (int32_t y = top; y <= bottom; ++y)
            for (int32_t x = left; x <= right; ++x) n += ink[static_cast<size_t>(y * 64 + x)];
        return n;
    };
    EXPECT_GT(count(both, 0, 0, 27, 27), 60);     // the scissors' handles
    EXPECT_GT(count(both, 40, 40, 63, 63), 100);  // the hand
    EXPECT_NE(both, inked("icon:content_cut"));
    EXPECT_NE(both, inked("icon:back_hand"));
    // Nothing of either glyph beyond its own square.
    EXPECT_EQ(count(both, 0, 50, 25, 63), 0);
    EXPECT_EQ(count(both, 50, 0, 63, 25), 0);
}

// A column on a tab along the right edge of a wider face: left of the tab the face alone, each
// symbol (a glyph or a machine symbol) in its span, the chosen one dark on a light plate, the
// others light on the dark face.
TEST(UiPictures, ColumnOnATabAlongTheRightEdgeWithItsChosenSpan) {
    uigfx::Picture p;
    p.name = "MENU";
    p.width = 200;
    p.height = 160;
    p.kind = "panel";
    p.colours = {0x102030, 0x405060};
    uigfx::Picture plain = p;
    plain.drawing = drawingOf("plain on-dark");
    const uigfx::Image face = uigfx::drawPicture(plain)[0];
    for (const char* drawing : {"column:>60;*search@0-79;stitch-zigzag@80-159 on-dark",
                                "column:>60;search@0-79;*stitch-zigzag@80-159 on-dark"}) {
        SCOPED_TRACE(drawing);
        p.drawing = drawingOf(drawing);
        const uigfx::Image image = uigfx::drawPicture(p)[0];
        auto at = [&](int32_t x, int32_t y) { return image.pixels[static_cast<size_t>(y * image.width + x)]; };
        for (int32_t y = 0; y < p.height; ++y)
            for (int32_t x = 0; x < 138; ++x)
                if (at(x, y) != face.pixels[static_cast<size_t>(y * face.width + x)]) {
                    ADD_FAILURE() << "drawn at " << x << "," << y;
                    return;
                }
        const bool firstChosen = std::string(drawing).find("*search") != std::string::npos;
        for (int32_t span = 0; span < 2; ++span) {
            const bool chosen = (span == 0) == firstChosen;
            const int32_t top = span * 80;
            // The plate's colour just inside its corner, then the symbol's ink against it.
            const bool light = peg::greenOf(at(147, top + 8)) > 0x90;
            EXPECT_EQ(light, chosen) << "span " << span;
            int32_t inked = 0;
            for (int32_t y = top + 20; y < top + 60; ++y)
                for (int32_t x = 150; x < 190; ++x) inked += (peg::greenOf(at(x, y)) > 0x90) != light;
            EXPECT_GT(inked, 60) << "span " << span;
        }
    }
}

// A switch as the kit lays it, in every room its track is drawn for: the knob at the left end
// while off, at the right while on, in the middle of the height. Off, no pixel of the track's lit
// plate shows, not even beside the knob's rounded corners, and the off ring shows; on, the plate
// shows. Around the knob lies the track's frame, not the screen behind it.
TEST(UiPictures, ASwitchShowsItsLitPlateOnlyWhileItsKnobLiesAtTheRight) {
    const std::vector<uigfx::Picture> pictures = manifest();
    const auto named = [&](const std::string& name) {
        const auto p =
            std::find_if(pictures.begin(), pictures.end(), [&](const uigfx::Picture& q) { return q.name == name; });
        return p == pictures.end() ? std::vector<uigfx::Image>{} : uigfx::drawPicture(*p);
    };
    const std::vector<uigfx::Image> tracks = named("BUTTONPANELSWITCHBACKGROUND"),
                                    knobs = named("BUTTONPANELSWITCHSLIDER");
    ASSERT_GE(tracks.size(), 3u);  // its own and the rooms of the setup's switches
    ASSERT_EQ(knobs.size(), 1u);
    const uigfx::Image& knob = knobs[0];
    const auto clear = [](uint32_t pixel) { return (pixel & 0xFFFFFF) == 0xFFFFFF; };
    for (const uigfx::Image& track : tracks) {
        SCOPED_TRACE(track.name);
        const int32_t top = (track.height - knob.height) / 2, cy = top + knob.height / 2;
        const uint32_t lit = pixelOf(track, 8, cy) & 0xFFFFFF;
        const uint32_t groove = pixelOf(track, track.width / 2, cy) & 0xFFFFFF;
        ASSERT_NE(lit, groove);
        for (const bool on : {false, true}) {
            const int32_t left = on ? track.width - knob.width : 0;
            std::vector<uint32_t> shown(track.pixels.size());
            for (int32_t y = 0; y < track.height; ++y)
                for (int32_t x = 0; x < track.width; ++x) {
                    const bool onKnob = x >= left && x < left + knob.width && y >= top && y < top + knob.height;
                    const uint32_t k = onKnob ? pixelOf(knob, x - left, y - top) : 0xFFFFFF;
                    shown[static_cast<size_t>(y * track.width + x)] = (clear(k) ? pixelOf(track, x, y) : k) & 0xFFFFFF;
                }
            const auto at = [&](int32_t x, int32_t y) { return shown[static_cast<size_t>(y * track.width + x)]; };
            int32_t litShown = 0, ringShown = 0;
            for (int32_t y = 0; y < track.height; ++y)
                for (int32_t x = 0; x < track.width; ++x) {
                    litShown += at(x, y) == lit;
                    ringShown += x > track.width - knob.width && x < track.width - 3 && at(x, y) != groove &&
                                 at(x, y) != lit && y > top + 8 && y < top + knob.height - 8;
                }
            if (on) {
                EXPECT_GT(litShown, 1000);
            } else {
                EXPECT_EQ(litShown, 0);
                EXPECT_GT(ringShown, 100);
            }
            // The track's frame along the knob's top and bottom rows, the track ending there: the
            // knob lies inside it.
            for (int32_t x = left + 10; x < left + knob.width - 10; ++x) {
                EXPECT_FALSE(clear(at(x, top))) << x;
                EXPECT_FALSE(clear(at(x, top + knob.height - 1))) << x;
                if (top > 0) {
                    EXPECT_TRUE(clear(at(x, top - 1))) << x;
                }
            }
        }
    }
}

// A well, the ground a gauge's value lies in, is no key's face: flat to its square corners, where
// a key's face runs a gradient and leaves its rounded corners clear, and sunk in, darker than its
// inside along its top and left inner edge and lighter along its bottom and right.
TEST(UiPictures, AWellIsFlatToItsSquareCornersAndSunkAlongItsEdges) {
    const uigfx::Image well = panelImage("GAUGE", 110, 40, "well"), key = panelImage("GAUGE", 110, 40, "plain");
    ASSERT_EQ(well.width, 110);
    const auto at = [&](int32_t x, int32_t y) { return pixelOf(well, x, y) & 0xFFFFFF; };
    const auto light = [](uint32_t c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF); };
    EXPECT_EQ(pixelOf(key, 0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_NE(pixelOf(key, 55, 4) & 0xFFFFFF, pixelOf(key, 55, 35) & 0xFFFFFF);
    for (const auto& [x, y] : {std::pair{0, 0}, {109, 0}, {0, 39}, {109, 39}})
        EXPECT_NE(at(x, y), 0xFFFFFFu) << x << "," << y;
    const uint32_t inside = at(55, 20);
    int32_t other = 0;
    for (int32_t y = 2; y < 39; ++y)
        for (int32_t x = 2; x < 109; ++x) other += at(x, y) != inside;
    EXPECT_EQ(other, 0);
    for (const auto& [dark, bright] : {std::pair{std::pair{55, 0}, std::pair{55, 39}}, {{0, 20}, {109, 20}}}) {
        EXPECT_LT(light(at(dark.first, dark.second)), light(inside));
        EXPECT_GT(light(at(bright.first, bright.second)), light(inside));
    }
}

// The tile of a control among menu tiles is their frame, open inside as theirs: beside its glyph
// every pixel is the outline's.
TEST(UiPictures, ATileIsTheMenuTilesOutlineWithItsGlyph) {
    const uigfx::Image outline = panelImage("MORE", 345, 165, "outline");
    for (const char* kind : {"panel", "icon"}) {
        SCOPED_TRACE(kind);
        const std::vector<uigfx::Image> images = uigfx::drawPicture(meantPicture("TILE", 345, 165, kind, "tile:lock"));
        ASSERT_EQ(images.size(), 1u);
        const uigfx::Image& tile = images[0];
        int32_t glyph = 0;
        for (int32_t y = 0; y < 165; ++y)
            for (int32_t x = 0; x < 345; ++x) {
                if (pixelOf(tile, x, y) == pixelOf(outline, x, y)) continue;
                ++glyph;
                ASSERT_LT(x, 345 * 3 / 5) << x << "," << y;
            }
        EXPECT_GT(glyph, 200);
        EXPECT_EQ(pixelOf(tile, 300, 80) & 0xFFFFFF, 0xFFFFFFu);
    }
}

// A slider's scale puts its ticks over the track's span: along the top of a wide face, the first
// at the span's left end; up the left side of a tall one, the first at its bottom end. Beyond the
// span the tick band shows the face alone.
TEST(UiPictures, ScaleTicksOverTheTracksSpan) {
    struct Case {
        int32_t width, height;
    };
    for (const Case& c : {Case{290, 140}, Case{140, 290}}) {
        uigfx::Picture p;
        p.name = "SCALE";
        p.width = c.width;
        p.height = c.height;
        p.kind = "panel";
        p.colours = {0x102030, 0x405060};
        p.drawing = drawingOf("scale:4@40-200");
        const uigfx::Image image = uigfx::drawPicture(p)[0];
        const bool wide = c.width > c.height;
        // Whether a tick's ink lies at a place along the scale, a few pixels into the tick band
        // (the face is light, the ticks dark).
        auto ticked = [&](int32_t along) {
            const int32_t x = wide ? along : 26, y = wide ? 26 : along;
            return peg::greenOf(image.pixels[static_cast<size_t>(y * image.width + x)]) < 0x90;
        };
        for (int32_t k = 0; k <= 4; ++k) {
            const int32_t at = wide ? 40 + 40 * k : 200 - 40 * k;
            EXPECT_TRUE(ticked(at)) << c.width << "x" << c.height << " tick " << k;
            if (k < 4) {
                EXPECT_FALSE(ticked(wide ? at + 20 : at - 20)) << c.width << "x" << c.height << " after " << k;
            }
        }
        for (int32_t along : {30, 36, 204, 210})
            EXPECT_FALSE(ticked(along)) << c.width << "x" << c.height << " " << along;
        // The track's groove along the span, across the rows or columns given; the face beside it.
        p.drawing = drawingOf("scale:4@40-200+80-86");
        const uigfx::Image grooved = uigfx::drawPicture(p)[0];
        auto grooveAt = [&](int32_t along, int32_t acrossAt) {
            const int32_t x = wide ? along : acrossAt, y = wide ? acrossAt : along;
            return peg::greenOf(grooved.pixels[static_cast<size_t>(y * grooved.width + x)]) < 0xB0;
        };
        for (int32_t along : {50, 120, 190}) {
            EXPECT_TRUE(grooveAt(along, 83)) << c.width << "x" << c.height << " groove at " << along;
            EXPECT_FALSE(grooveAt(along, 90)) << c.width << "x" << c.height << " beside the groove at " << along;
        }
        EXPECT_FALSE(grooveAt(wide ? 220 : 20, 83)) << c.width << "x" << c.height << " past the span";
    }
}

// A card's symbol with its plates: dark plates at their rectangles, the symbol in its square (at
// the left end in the middle of the height unless placed), and nothing else drawn (the
// transparent white); a placed symbol may stand without plates.
TEST(UiPictures, PlatesLieAtTheirRectanglesBesideTheSymbol) {
    struct Case {
        const char* drawing;
        int32_t plates;  // of the two at 100,10 and 100,90
        int32_t left, top;
    };
    for (const Case& c :
         {Case{"plates:needle@40;30x20+100+10;30x20+100+90", 2, 0, 40},
          Case{"plates:needle@40+150+70;30x20+100+10", 1, 150, 70}, Case{"plates:tension@40+20+10", 0, 20, 10}}) {
        uigfx::Picture p = meantPicture("CARD", 200, 120, "icon", c.drawing);
        const uigfx::Image image = uigfx::drawPicture(p)[0];
        auto at = [&](int32_t x, int32_t y) { return image.pixels[static_cast<size_t>(y * image.width + x)]; };
        for (int32_t k = 0; k < c.plates; ++k) EXPECT_LT(peg::greenOf(at(115, 20 + 80 * k)), 0x50) << c.drawing;
        int32_t symbol = 0;
        for (int32_t y = 0; y < image.height; ++y)
            for (int32_t x = 0; x < image.width; ++x) {
                const bool onPlate = x >= 100 && x < 130 &&
                                     ((y >= 10 && y < 30 && c.plates > 0) || (y >= 90 && y < 110 && c.plates > 1));
                const bool inSquare = x >= c.left && x < c.left + 40 && y >= c.top && y < c.top + 40;
                if (!onPlate && !inSquare) {
                    EXPECT_EQ(at(x, y), 0xFFFFFFu) << c.drawing << " " << x << "," << y;
                }
                symbol += inSquare && at(x, y) != 0xFFFFFFu;
            }
        EXPECT_GT(symbol, 100) << c.drawing;
    }
}

// A symbol whose square a plate holds reads on it: drawn in the plate's light ink, not in the
// dark ink it takes on the clear picture beside a plate.
TEST(UiPictures, ASymbolOnItsPlateIsDrawnInThePlatesLightInk) {
    for (const bool onPlate : {true, false}) {
        uigfx::Picture p = meantPicture(
            "CARD", 100, 120, "icon", onPlate ? "plates:tension@30+5+5;40x40+0+0" : "plates:tension@30+5+60;40x40+0+0");
        const uigfx::Image image = uigfx::drawPicture(p)[0];
        const int32_t top = onPlate ? 5 : 60;
        int32_t light = 0, dark = 0;
        for (int32_t y = top; y < top + 30; ++y)
            for (int32_t x = 5; x < 35; ++x) {
                const uint32_t pixel = image.pixels[static_cast<size_t>(y * image.width + x)];
                if (pixel == 0xFFFFFFu) continue;
                light += peg::greenOf(pixel) > 0xC0;
                dark += peg::greenOf(pixel) < 0x60;
            }
        if (onPlate) {
            EXPECT_GT(light, 20) << "the symbol is lost on its plate";
        } else {
            EXPECT_EQ(light, 0);
            EXPECT_GT(dark, 20);
        }
    }
}

// An overlay over a screen: clear (the transparent white) but for the frame along its edges, the
// tab with its text standing on the bottom edge (none without a text), and a face over each
// rectangle given.
TEST(UiPictures, AnOverlayIsClearButForItsFrameTabAndFaces) {
    for (const char* meaning : {"overlay:Help", "overlay:Help;200x100+50+60", "overlay:", "overlay:;200x100+50+60"}) {
        SCOPED_TRACE(meaning);
        const std::string spelt = meaning;
        const bool withFace = spelt.find(';') != std::string::npos, withTab = spelt.find("Help") != std::string::npos;
        const uigfx::Image image = uigfx::drawPicture(meantPicture("OVERLAY", 400, 240, "panel", meaning))[0];
        auto at = [&](int32_t x, int32_t y) { return image.pixels[static_cast<size_t>(y * image.width + x)]; };
        const PegRectangle tab = PegRectangle::of(165, 220, 396, 239), face = PegRectangle::sized(50, 60, 200, 100);
        int32_t drawnOnTab = 0, drawnOnFace = 0;
        for (int16_t y = 0; y < image.height; ++y)
            for (int16_t x = 0; x < image.width; ++x) {
                const PegPoint point{x, y};
                const bool edge = x < 3 || y < 3 || x >= image.width - 3 || y >= image.height - 3;
                if (edge) {
                    EXPECT_NE(at(x, y), 0xFFFFFFu) << x << "," << y;
                }
                if (withTab && tab.contains(point)) {
                    drawnOnTab += at(x, y) != 0xFFFFFFu;
                } else if (withFace && face.contains(point)) {
                    drawnOnFace += at(x, y) != 0xFFFFFFu;
                } else if (!edge) {
                    EXPECT_EQ(at(x, y), 0xFFFFFFu) << x << "," << y;
                }
            }
        if (withTab) {
            EXPECT_GT(drawnOnTab, tab.width() * tab.height() * 9 / 10);
        }
        if (withFace) {
            EXPECT_GT(drawnOnFace, face.width() * face.height() * 95 / 100);
        }
    }
}

// An animation drawn as its motion says: the moving symbol goes its way from frame to frame and
// the way's arrow beside it points there (its head the wide end); a motion belongs to animations
// only, and an animation takes a motion or its row's own drawing.
TEST(UiPictures, AnimationsMoveAsTheirMotionSays) {
    for (const char* way : {"up", "down"}) {
        uigfx::Picture p;
        p.name = "FEEDDOG";
        p.width = 400;
        p.height = 260;
        p.kind = "animation";
        p.colours = {0x304860, uigfx::kNoColour};
        p.label = "|2";
        p.drawing = drawingOf(std::string("motion:") + way + ":feeddog");
        const std::vector<uigfx::Image> frames = uigfx::drawPicture(p);
        ASSERT_EQ(frames.size(), 2u) << way;
        // The symbol's topmost inked row (left of the arrow) and the arrow's pixels by third.
        auto topOfSymbol = [](const uigfx::Image& image) {
            for (int32_t y = 0; y < image.height; ++y)
                for (int32_t x = 40; x < 300; ++x)
                    if (peg::greenOf(image.pixels[static_cast<size_t>(y * image.width + x)]) < 0x60) return y;
            return -1;
        };
        const int32_t before = topOfSymbol(frames[0]), after = topOfSymbol(frames[1]);
        ASSERT_GE(before, 0) << way;
        EXPECT_EQ(after < before, std::string(way) == "up") << way << ": " << before << " then " << after;
        int32_t upper = 0, lower = 0;
        for (int32_t y = 0; y < p.height; ++y)
            for (int32_t x = 320; x < p.width; ++x) {
                const peg::PegColour c = frames[0].pixels[static_cast<size_t>(y * p.width + x)];
                const bool accent = peg::blueOf(c) > peg::redOf(c) + 0x40;
                upper += accent && y < p.height / 2;
                lower += accent && y >= p.height / 2;
            }
        EXPECT_GT(upper + lower, 200) << way;
        EXPECT_EQ(upper > lower, std::string(way) == "up") << way << ": " << upper << " above, " << lower << " below";
    }
    testsupport::TempDir dir;
    dir.write("meanings.csv", "LOWER,motion:down:feeddog,lower it\nFOOT,machine:foot,the foot\n");
    uigfx::Meanings table;
    std::string error;
    ASSERT_TRUE(uigfx::readMeanings(dir.file("meanings.csv"), table, error)) << error;
    for (const char* row : {"LOWER,10,10,icon,102030,,graphics", "FOOT,10,10,animation,102030 405060,|2,graphics"}) {
        dir.write("pictures.csv", std::string(row) + "\n");
        std::vector<uigfx::Picture> pictures;
        error.clear();
        ASSERT_TRUE(uigfx::readManifest(dir.file("pictures.csv"), pictures, error)) << error;
        EXPECT_FALSE(uigfx::attachMeanings(pictures, table, error)) << row;
    }
}

// Each state of a picture comes from its normal one by the one rule: the same shape, pressed
// darker, disabled with less contrast, selected framed in blue, changed from its defaults tinted
// blue as an active value is (no warning red) and without the selection's frame.
TEST(UiPictures, StatesDerivedFromTheNormalPicture) {
    uigfx::Picture p;
    p.name = "CLOSEBUTTON";
    p.width = 60;
    p.height = 60;
    p.kind = "button";
    p.colours = {0x102030, 0x405060, 0x708090};
    p.drawing = drawingOf("icon:close");
    const std::vector<uigfx::Image> images = uigfx::drawPicture(p);
    ASSERT_EQ(images.size(), 5u);
    auto luminance = [](PegColour c) { return (redOf(c) * 77 + greenOf(c) * 150 + blueOf(c) * 29) >> 8; };
    const uigfx::Image &normal = images[0], &pressed = images[1], &disabled = images[2], &selected = images[3];
    EXPECT_EQ(normal.name, "CLOSEBUTTONNORMAL");
    int32_t darker = 0, spread = 0, normalSpread = 0;
    for (size_t i = 0; i < normal.pixels.size(); ++i) {
        EXPECT_EQ(normal.pixels[i] == 0xFFFFFF, pressed.pixels[i] == 0xFFFFFF);  // the same shape
        darker += luminance(pressed.pixels[i]) < luminance(normal.pixels[i]);
    }
    for (const uigfx::Image* image : {&normal, &disabled}) {
        int32_t low = 255, high = 0;
        for (PegColour c : image->pixels)
            if (c != 0xFFFFFF) low = std::min(low, luminance(c)), high = std::max(high, luminance(c));
        (image == &normal ? normalSpread : spread) = high - low;
    }
    EXPECT_GT(darker, static_cast<int32_t>(normal.pixels.size()) / 2);
    EXPECT_LT(spread * 2, normalSpread);
    EXPECT_EQ(selected.pixels[static_cast<size_t>(30 * 60)], 0x2A66B0u);  // the frame's left edge
    uigfx::Image changed = normal;
    uigfx::deriveState(changed, "CHANGED");
    int32_t bluer = 0, drawn = 0;
    for (size_t i = 0; i < normal.pixels.size(); ++i) {
        if (normal.pixels[i] == 0xFFFFFF) continue;
        ++drawn;
        EXPECT_LE(redOf(changed.pixels[i]), blueOf(changed.pixels[i])) << i;
        bluer +=
            blueOf(changed.pixels[i]) - redOf(changed.pixels[i]) > blueOf(normal.pixels[i]) - redOf(normal.pixels[i]);
    }
    EXPECT_GT(bluer, drawn / 2);
    EXPECT_NE(changed.pixels[static_cast<size_t>(30 * 60)], 0x2A66B0u);
}

// The relative luminance of a colour (sRGB).
double luminance(PegColour c) {
    auto channel = [](uint32_t v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(redOf(c)) + 0.7152 * channel(greenOf(c)) + 0.0722 * channel(blueOf(c));
}

double contrast(PegColour a, PegColour b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Each text colour a look gives beside a background picture reads on that picture's face at a
// contrast of at least 4.5:1 (a translucent text as blended on it). A picture that is mostly
// transparent has no face: its texts lie on the widget's own fill.
TEST(UiPictures, TextsReadOnTheirPictures) {
    std::map<std::string, std::vector<const uigfx::Image*>> images;
    std::vector<std::vector<uigfx::Image>> drawn;
    for (const uigfx::Picture& p : manifest()) drawn.push_back(uigfx::drawPicture(p));
    for (const auto& set : drawn)
        for (const uigfx::Image& image : set) {
            std::string name = image.name;
            while (!name.empty() && name.back() == ' ') name.pop_back();
            images[name].push_back(&image);
        }
    const testsupport::TextPattern bg("bg \"([A-Za-z0-9_ -]+)\"");
    const testsupport::TextPattern text(
        "(?:text (?:\"[^\"]*\"|T|model)|caption) \\((\\d+), (\\d+), (\\d+)(?:, (\\d+))?\\)");
    int32_t checked = 0;
    for (const auto& entry : fs::directory_iterator(TQX_SOURCE_DIR "/data/ui")) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("looks-", 0) != 0 && file.rfind("layout-", 0) != 0) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int32_t number = 1; std::getline(in, line); ++number) {
            if (line.empty() || line[0] == '#') continue;
            // One state's items at a time: a line, or a look's states split at "|".
            std::istringstream states(line);
            std::string state;
            while (std::getline(states, state, '|')) {
                std::vector<std::string> names;
                for (const testsupport::PatternMatch& m : bg.findAll(state)) {
                    std::string name = m[1];
                    while (!name.empty() && name.back() == ' ') name.pop_back();
                    names.push_back(name);
                }
                for (const testsupport::PatternMatch& m : text.findAll(state)) {
                    const PegColour ink =
                        rgb(static_cast<uint8_t>(std::stoi(m[1])), static_cast<uint8_t>(std::stoi(m[2])),
                            static_cast<uint8_t>(std::stoi(m[3])));
                    const int32_t clear = m.matched[4] ? std::stoi(m[4]) : 0;
                    if (clear > 128) continue;  // a faint text: the look of an inactive control
                    for (const std::string& name : names) {
                        const auto found = images.find(name);
                        if (found == images.end()) continue;
                        for (const uigfx::Image* image : found->second) {
                            // The face: the median of the drawn pixels by luminance (a glyph
                            // covers less than half of it).
                            std::vector<PegColour> drawnPixels;
                            for (PegColour c : image->pixels)
                                if (c != 0xFFFFFF) drawnPixels.push_back(c);
                            if (drawnPixels.size() * 2 <= image->pixels.size()) continue;
                            std::nth_element(drawnPixels.begin(), drawnPixels.begin() + drawnPixels.size() / 2,
                                             drawnPixels.end(),
                                             [](PegColour a, PegColour b) { return luminance(a) < luminance(b); });
                            const PegColour face = drawnPixels[drawnPixels.size() / 2];
                            auto blendOf = [&](uint32_t a, uint32_t b) {
                                return static_cast<uint8_t>(
                                    (a * static_cast<uint32_t>(255 - clear) + b * static_cast<uint32_t>(clear)) / 255);
                            };
                            const PegColour seen =
                                rgb(blendOf(redOf(ink), redOf(face)), blendOf(greenOf(ink), greenOf(face)),
                                    blendOf(blueOf(ink), blueOf(face)));
                            ++checked;
                            EXPECT_GE(contrast(seen, face), 4.5) << file << ":" << number << ": text " << std::hex
                                                                 << ink << " on " << name << " (face " << face << ")";
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 50);
}

// The hourglasses, the busy one and the running routine's of the setup's pages, lie on no tile of
// their own (a tile with a symbol over a picture or a page reads as a key): their corners and most
// of them stay transparent. Laid on the light screens' face and on the black popup panel or a dark
// card, each shows on every ground a shape of pixels that stand out from it.
TEST(UiPictures, TheHourglassesReadOnLightAndDarkGroundsWithoutATile) {
    for (const char* name : {"HOURGLASS_SMALL", "ICON_07_017_01NORMAL"}) {
        std::vector<uigfx::Image> images;
        for (const uigfx::Picture& p : manifest())
            if (p.name == name) images = uigfx::drawPicture(p);
        ASSERT_FALSE(images.empty()) << name;
        const uigfx::Image& hourglass = images[0];
        const int32_t w = hourglass.width, h = hourglass.height;
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}})
            EXPECT_EQ(pixelOf(hourglass, x, y), 0xFFFFFFu) << name << " " << x << "," << y;
        const auto clear = std::count(hourglass.pixels.begin(), hourglass.pixels.end(), 0xFFFFFFu);
        EXPECT_GT(clear * 5, static_cast<ptrdiff_t>(hourglass.pixels.size()) * 2) << name;
        for (const PegColour ground :
             {PegColour{0xF6F8FB}, PegColour{0xE4EAF0}, PegColour{0x10161E}, PegColour{0x1C2838}}) {
            const auto standing = std::count_if(hourglass.pixels.begin(), hourglass.pixels.end(), [&](PegColour c) {
                return c != 0xFFFFFFu && contrast(c, ground) >= 3.0;
            });
            EXPECT_GT(standing * 8, static_cast<ptrdiff_t>(hourglass.pixels.size()))
                << name << " " << std::hex << ground;
        }
    }
}

// The member names of a ZIP archive, from its central directory.
std::set<std::string> zipMembers(const fs::path& path) {
    const Bytes zip = readBytes(path);
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(zip[at] | (zip[at + 1] << 8)); };
    auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
    std::set<std::string> names;
    if (zip.size() < 22) return names;
    size_t end = zip.size() - 22;
    while (end > 0 && u32(end) != 0x06054B50) --end;
    size_t at = u32(end + 16);
    for (uint32_t i = 0; i < u16(end + 10) && at + 46 <= zip.size() && u32(at) == 0x02014B50; ++i) {
        const size_t nameLength = u16(at + 28);
        names.emplace(zip.begin() + static_cast<ptrdiff_t>(at + 46),
                      zip.begin() + static_cast<ptrdiff_t>(at + 46 + nameLength));
        at += 46 + nameLength + u16(at + 30) + u16(at + 32);
    }
    return names;
}

// Each archive in the working folder's generated files holds exactly its pictures of the
// manifest and, for a language, its help pages.
TEST(UiPictures, ArchivesListTheManifestsNames) {
    std::map<std::string, std::set<std::string>> expected;
    for (const char* archive : {"graphics", "skin_1", "skin_2", "language_english", "language_german"})
        expected[archive];
    for (const uigfx::Picture& p : manifest())
        if (expected.count(p.archive))
            for (const std::string& file : filesOf(p)) expected[p.archive].insert(file);
    for (const auto& [language, folder] : {std::pair{"language_english", ""}, std::pair{"language_german", "german"}})
        for (const auto& entry : fs::directory_iterator(fs::path(TQX_SOURCE_DIR "/data/ui/pages") / folder))
            if (entry.path().extension() == ".htm") expected[language].insert(entry.path().filename().string());
    for (const auto& [archive, members] : expected) {
        SCOPED_TRACE(archive);
        EXPECT_EQ(zipMembers(fs::path(TQX_GENERATED_APPDATA) / ("ui_" + archive + ".zip")), members);
    }
    // What the parts name: the skins' wallpapers, the languages' list pictures, the default page.
    for (const char* skin : {"skin_1", "skin_2"})
        for (const char* member :
             {"wallpapertexture01.png", "wallpapertexture03.png", "wallpapertexturesmall02.png", "skin_preview.png"})
            EXPECT_EQ(expected[skin].count(member), 1u) << skin << " " << member;
    for (const char* language : {"language_english", "language_german"})
        for (const char* member : {"languagenormal.png", "languagepressed.png", "w4724.htm", "t058.htm"})
            EXPECT_EQ(expected[language].count(member), 1u) << language << " " << member;
}

// The small pictures as the kit shows them, decoded from their files, on one sheet.
TEST(UiPictures, Reference) {
    testsupport::UiKit kit(1024, 2800);
    std::vector<Bitmap> bitmaps;
    for (const uigfx::Picture& p : manifest(false)) {
        if (p.width > 210 || p.height > 130) continue;
        if (p.kind == "animation") {
            PegGifConvert gif;
            for (Bitmap& b : decode(gif, readBytes(kGenerated / p.archive / (p.name + ".gif"))))
                bitmaps.push_back(std::move(b));
            continue;
        }
        for (const std::string& file : filesOf(p)) {
            PegPngConvert png;
            const fs::path path =
                p.archive == "placeholder" ? kGenerated / "corpus" / "not_found.png" : kGenerated / p.archive / file;
            for (Bitmap& b : decode(png, readBytes(path))) bitmaps.push_back(std::move(b));
        }
    }
    const PegRectangle area = PegRectangle::sized(0, 0, 1024, 2800);
    class Sheet : public PegThing {
    public:
        Sheet(const PegRectangle& r, const std::vector<Bitmap>& b) : PegThing(r), bitmaps_(b) {}
        void draw() override {
            PegScreen* s = getPegScreen();
            s->beginDraw(this);
            s->rectangle(this, realRect(), {0xB8B8B8, 0xB8B8B8, kFillPlain}, 0);
            int32_t x = 4, y = 4, rowHeight = 0;
            for (const Bitmap& b : bitmaps_) {
                if (x + b->width > realRect().right) {
                    x = 4;
                    y += rowHeight + 4;
                    rowHeight = 0;
                }
                s->bitmap(this, PegPoint::of(x, y), b.get());
                x += b->width + 4;
                rowHeight = std::max<int32_t>(rowHeight, b->height);
            }
            bottom = y + rowHeight;
            s->endDraw();
        }
        int32_t bottom = 0;

    private:
        const std::vector<Bitmap>& bitmaps_;
    };
    auto* sheet = new Sheet(area, bitmaps);
    kit.manager().add(sheet, true);
    kit.settle();
    EXPECT_LT(sheet->bottom, area.bottom);  // everything on the sheet
    EXPECT_TRUE(testsupport::matchesReference(kPictureReferences, "peg-ui-pictures", kit.screen(), area));
}

}  // namespace peg_tests
