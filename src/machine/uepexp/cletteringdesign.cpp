/*
 * Lays out a text as stitches from the glyphs of a font design. read moves the layers it has read
 * into a separate glyph chain, in which the layer at a position draws the supported character at
 * the same position, so setSupportedCharacters has to come before read. A layout then replays the
 * moves of each glyph into one stop layer, with a pen that runs on from glyph to glyph. setText,
 * setArcLayout and setCharacterSpacing run their layouts through boundedLayout, which takes back
 * one that makes the combination too large and afterwards drops the glyphs the text does not use.
 * setText lays out straight, so an arc is asked for after it.
 */
#include "uepexp/cletteringdesign.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <new>

#include "uepexp/ccombineddesign.h"
#include "uepexp/cstitchcoord.h"
#include "uepexp/cstitchiterator.h"
#include "uepexp/cstoplayer.h"
#include "uepexp/uepexptrace.h"

namespace UEPExp {

namespace {

constexpr int32_t kSpace = 32;
constexpr double kPi = 3.141592653589793;

const char* functionName(int code) {
    switch (code) {
        case 0:
            return "eFunction_Design";
        case 1:
            return "eFunction_Jump";
        case 2:
            return "eFunction_Stop";
        case 3:
            return "eFunction_EndOfData";
        default:
            return "";
    }
}

void copyThread(CStopLayer& to, CStopLayer& from) {
    to.setRed(from.getRed());
    to.setGreen(from.getGreen());
    to.setBlue(from.getBlue());
    to.setBrand(from.getBrand());
    to.setNumber(from.getNumber());
    to.setName(from.getName());
}

void deleteChain(CStopLayer* layer) {
    while (layer != nullptr) {
        CStopLayer* next = layer->getNext();
        delete layer;
        layer = next;
    }
}

}  // namespace

// The glyph chain is not part of the design's stop layers, so it has to be deleted on its own.
CLetteringDesign::~CLetteringDesign() {
    CDesign::clear();
    deleteChain(glyphs_);
}

// Saves the thread of the text layer in the first glyph before that layer goes; createStitchLayer
// takes it from there, so a chosen colour outlives a new layout.
void CLetteringDesign::clear() {
    if (glyphs_ != nullptr && getFirstStopLayer() != nullptr) copyThread(*glyphs_, *getFirstStopLayer());
    lastAppended_ = nullptr;
    CDesign::clear();
}

// Collects in placement_ what is done to the stitches, because a layout builds them anew from the
// glyphs and needs it again. The layouts call mapStitches directly, which leaves placement_ as it
// is.
void CLetteringDesign::applyTransform(const UEPI::CUepTransform& t) {
    if (t.m11 != 1.0 || t.m12 != 0.0 || t.m21 != 0.0 || t.m22 != 1.0) {
        placement_.multiply(t);
    } else {
        placement_.tx += t.tx;
        placement_.ty += t.ty;
    }
    CDesign::mapStitches(t);
}

void CLetteringDesign::read(SERI::IInputStreamer& input) {
    CDesign::read(input);
    deleteChain(glyphs_);
    glyphs_ = getFirstStopLayer();
    // The glyph chain owns the layers from here on. If the design kept its pointer too, the next
    // clear would delete the glyphs.
    firstStopLayerRef() = nullptr;
    clearExtentCache();
    setupGlyphs();
}

// Gives one code for each byte or numeric reference: "A&#8364;" becomes 65 and 8364. A reference
// that is malformed or has more than nine digits is taken literally, starting with its "&".
std::vector<int32_t> CLetteringDesign::decodeCharacters(const std::string& text) {
    std::vector<int32_t> codes;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const auto byte = static_cast<uint8_t>(text[i]);
        if (byte == '&' && i + 1 < n && text[i + 1] == '#') {
            // "&#", one to nine digits and ";" within the ten characters after "&#".
            size_t j = i + 2;
            // Nine digits reach 999999999 at most, which fits in 32 bits.
            int32_t value = 0;
            while (j < n && j < i + 2 + 9 && text[j] >= '0' && text[j] <= '9') {
                value = value * 10 + (text[j] - '0');
                ++j;
            }
            if (j > i + 2 && j < n && text[j] == ';') {
                codes.push_back(value);
                // Stands on the ";", which the loop's own increment then passes.
                i = j;
                continue;
            }
        }
        // Byte 0x80 is the euro sign in Windows-1252, here given its Unicode code.
        codes.push_back(byte == 0x80 ? 0x20AC : byte);
    }
    return codes;
}

void CLetteringDesign::setSupportedCharacters(const std::string& text) {
    supportedCharacters_ = decodeCharacters(text);
}

int CLetteringDesign::findCharacterIndex(int32_t code) const {
    const auto it = std::find(supportedCharacters_.begin(), supportedCharacters_.end(), code);
    return it == supportedCharacters_.end() ? -1 : static_cast<int>(it - supportedCharacters_.begin());
}

// Goes as many links down the glyph chain as the code's index in supportedCharacters_. Null when
// the code is not listed or the chain is shorter than the list.
CStopLayer* CLetteringDesign::findGlyph(int32_t code) const {
    int index = findCharacterIndex(code);
    if (index < 0) return nullptr;
    CStopLayer* glyph = glyphs_;
    while (glyph != nullptr && index-- > 0) glyph = glyph->getNext();
    return glyph;
}

// An unknown character is drawn as a space; when there is no space either the result is null, and
// the layouts skip the character.
CStopLayer* CLetteringDesign::glyphOrSpace(int32_t code) const {
    CStopLayer* glyph = findGlyph(code);
    return glyph != nullptr ? glyph : findGlyph(kSpace);
}

void CLetteringDesign::setupGlyphs() {
    CStopLayer* one = findGlyph('1');
    if (one != nullptr && one->getFirstStitch() != nullptr) {
        // The first and last stitch of a glyph show which way it advances. If they lie more than
        // 30 apart in y for the digit 1, the glyphs follow each other down y.
        verticalFont_ = std::fabs(one->getFirstStitch()->y - one->getLastStitch()->y) > 30.0f;
    }
    CStopLayer* zero = findGlyph('0');
    // A space is made up only when the font lacks one, and it needs the zero to measure by. A zero
    // 100 wide gives a space of 60, or in a vertical font one 100 high gives 70.
    if (findGlyph(kSpace) != nullptr || glyphs_ == nullptr || zero == nullptr) return;
    const UEPI::CUepRect extent = zero->getExtent(true);
    const float width = static_cast<float>(extent.xMax - extent.xMin + 1) * 0.6f;
    const float height = static_cast<float>(extent.yMax - extent.yMin + 1) * 0.7f;
    auto* space = new (std::nothrow) CStopLayer();
    CStitchCoord* from = CStitchCoord::create();
    CStitchCoord* to = CStitchCoord::create();
    if (space == nullptr || from == nullptr || to == nullptr) {
        CStitchCoord::destroy(from);
        CStitchCoord::destroy(to);
        delete space;
        return;
    }
    from->function = 1;
    to->function = 1;
    if (verticalFont_) {
        to->y = -height;
    } else {
        to->x = width;
    }
    from->next = to;
    space->firstStitchRef() = from;
    // replayGlyph reads each move as a signed byte, so no step may be longer than 127.
    CStitchIterator(space).splitLongMoves(127, false);
    space->setNext(glyphs_);
    glyphs_ = space;
    // The code goes to the front of the list just as the glyph went to the front of the chain;
    // with only one of the two done, every lookup would be off by one.
    supportedCharacters_.insert(supportedCharacters_.begin(), kSpace);
}

// Starts the text's only layer with two jump nodes at the same point and makes the second the end
// to append to. The layouts call it at the first glyph they find, so a text without any leaves the
// design without a layer.
bool CLetteringDesign::createStitchLayer(int32_t x, int32_t y) {
    auto* layer = new (std::nothrow) CStopLayer(0, 0, 0);
    if (layer == nullptr) return false;
    if (glyphs_ != nullptr) {
        copyThread(*layer, *glyphs_);
    } else {
        layer->setBrand("Isacord 40");
        layer->setNumber("20");
    }
    CStitchCoord* first = CStitchCoord::create();
    CStitchCoord* second = CStitchCoord::create();
    if (first == nullptr || second == nullptr) {
        CStitchCoord::destroy(first);
        CStitchCoord::destroy(second);
        delete layer;
        return false;
    }
    for (CStitchCoord* node : {first, second}) {
        node->x = static_cast<float>(x);
        node->y = static_cast<float>(y);
        node->function = 1;
    }
    first->next = second;
    layer->firstStitchRef() = first;
    firstStopLayerRef() = layer;
    lastAppended_ = second;
    return true;
}

// Appends a glyph to the text by its relative moves, so where the glyph lies in the font does not
// matter. The pen is passed by reference and ends at the glyph's last stitch, which is where the
// next glyph begins.
void CLetteringDesign::replayGlyph(CStopLayer& glyph, int32_t& penX, int32_t& penY, bool traced) {
    CStitchIterator moves(glyph.getFirstStitch());
    unsigned char dx = 0;
    unsigned char dy = 0;
    int code = 0;
    while (lastAppended_ != nullptr && moves.nextWithFlags(&dx, &dy, &code)) {
        // The bytes hold signed moves: 0xFF is -1.
        const int32_t mx = static_cast<signed char>(dx);
        const int32_t my = static_cast<signed char>(dy);
        if (traced) {
            auto writer = trace.writer(TCSI::TL_INFO);
            if (BTI::ITypedWriter* w = writer.get()) {
                *w << "StitchFunction: " << functionName(code) << " " << mx << ", " << my;
            }
        }
        if (code == 3) break;
        // A jump of no length adds no node, but turns the node appended last into a jump.
        if (code == 1 && mx == 0 && my == 0) {
            lastAppended_->function = 1;
            continue;
        }
        CStitchCoord* node = CStitchCoord::create();
        if (node == nullptr) break;
        penX += mx;
        penY += my;
        node->x = static_cast<float>(penX);
        node->y = static_cast<float>(penY);
        node->function = static_cast<uint8_t>(code);
        lastAppended_->next = node;
        lastAppended_ = node;
    }
}

// An unchanged text returns at once, without a new layout.
void CLetteringDesign::setText(const std::string& text) {
    if (text == text_) return;
    boundedLayout([&] { layoutStraight(text); });
}

// Runs a layout and undoes it when it is too large. The old layers are cloned and the settings
// copied beforehand, since the layout overwrites both. A design without a combination has no
// limit, and nothing is cloned for it.
void CLetteringDesign::boundedLayout(const std::function<void()>& layout) {
    CCombinedDesign* owner = getCombinedDesign();
    const uint32_t before = owner != nullptr ? storedStitches(owner->getFirstDesign()) : 0;
    CStopLayer* kept = owner != nullptr ? cloneStopLayers(getFirstStopLayer()) : nullptr;
    const std::string text = text_;
    const int32_t mode = layoutMode_;
    const float curvature = curvature_;
    const int32_t spacing = characterSpacing_;
    layout();
    const uint32_t after = owner != nullptr ? storedStitches(owner->getFirstDesign()) : 0;
    // Being above the limit is not enough: a combination already 200 over it may still shrink to
    // 50 over, but not grow. A count above zero also means that owner is not null.
    if (after > kMaxStitches && after > before) {
        trace(TCSI::TL_ERROR,
              "Lettering refused: it takes the combination above " + std::to_string(kMaxStitches) + " stitches");
        owner->countRefusal();
        CDesign::clear();
        firstStopLayerRef() = kept;
        // The design owns the clone now, so the deleteLayers below must not get it.
        kept = nullptr;
        text_ = text;
        layoutMode_ = mode;
        curvature_ = curvature;
        characterSpacing_ = spacing;
        clearExtentCache();
    }
    deleteLayers(kept);
    // Only now: a layout refused keeps the glyphs of the text it restores.
    if (pruneDue_) pruneGlyphs();
    pruneDue_ = false;
}

// Starts at the first stitch of the present text, which has to be read before clear deletes the
// layer.
void CLetteringDesign::layoutStraight(const std::string& text) {
    int32_t penX = 0;
    int32_t penY = 0;
    if (getFirstStopLayer() != nullptr && getFirstStopLayer()->getFirstStitch() != nullptr) {
        penX = CStitchCoord::whole(getFirstStopLayer()->getFirstStitch()->x);
        penY = CStitchCoord::whole(getFirstStopLayer()->getFirstStitch()->y);
    }
    clear();
    text_ = text;
    for (int32_t code : decodeCharacters(text_)) {
        CStopLayer* glyph = glyphOrSpace(code);
        if (glyph == nullptr) continue;
        if (getFirstStopLayer() == nullptr && !createStitchLayer(penX, penY)) break;
        replayGlyph(*glyph, penX, penY, true);
        // The spacing moves only the pen, so it shows up as a longer first step of the next glyph.
        if (verticalFont_) {
            penY -= characterSpacing_;
        } else {
            penX += characterSpacing_;
        }
    }
    if (getFirstStopLayer() != nullptr) {
        CStitchIterator stitches(getFirstStopLayer());
        // Spacing can stretch a step beyond 127: 100 of spacing before a move of 60 makes 160.
        if (characterSpacing_ != 0) stitches.splitLongMoves(127, true);
        stitches.markAutoTrims(true);
    }
    pruneDue_ = true;
    CDesign::mapStitches(placement_);
    clearExtentCache();
}

void CLetteringDesign::relayoutStraight() {
    if (text_.empty()) return;
    // The copy keeps the argument from being a reference to text_ itself, which layoutStraight
    // assigns.
    const std::string text = text_;
    layoutStraight(text);
}

namespace {

// The arc layout of a horizontal font: the glyph's width along the text, and
// for a glyph after the first its origin's shift and the rotation centre.
int32_t horizontalWidth(const UEPI::CUepRect& e) { return e.xMax - e.xMin; }

void placeHorizontally(CStitchCoord& origin, const UEPI::CUepRect& e, double r, double turned, bool upward,
                       int32_t spacing, int32_t& cx, int32_t& cy) {
    const int32_t h = e.yMax - e.yMin + 1;
    if (!upward) {
        origin.x -= static_cast<float>(static_cast<int32_t>((r - h) * 2.0 * kPi * turned / 360.0) + spacing);
    } else if (spacing > 0) {
        origin.x -= static_cast<float>(spacing);
    }
    cx = (e.xMin + e.xMax + spacing) / 2;
    cy = (e.yMax + e.yMin) / 2;
}

// The same of a vertical font, whose glyphs follow each other down y.
int32_t verticalWidth(const UEPI::CUepRect& e) { return e.yMax - e.yMin + 1; }

// The text runs down y, so the first stitch moves up to widen the gap, and the glyph's extent in x
// takes the part of its height. The direction of the bend makes no difference here.
void placeVertically(CStitchCoord& origin, const UEPI::CUepRect& e, double r, double turned, bool /*upward*/,
                     int32_t spacing, int32_t& cx, int32_t& cy) {
    origin.y +=
        static_cast<float>(static_cast<int32_t>((r - (e.xMax - e.xMin)) * 2.0 * kPi * turned / 360.0) + spacing);
    cx = (e.xMin + e.xMax) / 2;
    cy = (e.yMax + e.yMin + spacing) / 2;
}

}  // namespace

void CLetteringDesign::layoutOnArc(float k) { layoutAlongArc(k, horizontalWidth, placeHorizontally); }

void CLetteringDesign::layoutOnArcVertical(float k) { layoutAlongArc(k, verticalWidth, placeVertically); }

// Lays the text out glyph by glyph, each turned by the angle its distance along the arc gives.
// widthOf and place hold what differs between horizontal and vertical fonts.
void CLetteringDesign::layoutAlongArc(float k, ArcWidth widthOf, ArcPlacement place) {
    layoutMode_ = 1;
    curvature_ = k;
    if (k == 0.0f) {
        relayoutStraight();
        return;
    }
    if (text_.empty()) return;
    int32_t penX = 0;
    int32_t penY = 0;
    if (getFirstStopLayer() != nullptr && getFirstStopLayer()->getFirstStitch() != nullptr) {
        penX = CStitchCoord::whole(getFirstStopLayer()->getFirstStitch()->x);
        penY = CStitchCoord::whole(getFirstStopLayer()->getFirstStitch()->y);
    }
    clear();
    const bool upward = k > 0.0f;
    // The added 0.04 keeps the radius finite: it nears 8750 for a very slight curve and is about
    // 336.5 for a curvature of 1.
    const double r = 350.0 / (std::fabs(k) + 0.04);
    int32_t a = 0;
    double previousAngle = 0.0;
    const int32_t spacing = characterSpacing_;
    for (int32_t code : decodeCharacters(text_)) {
        CStopLayer* glyph = glyphOrSpace(code);
        if (glyph == nullptr) continue;
        const UEPI::CUepRect e = glyph->getExtent(true);
        const int32_t width = widthOf(e);
        if (getFirstStopLayer() == nullptr) {
            if (!createStitchLayer(penX, penY)) break;
            // The first glyph is not turned, so the distance counts from its middle. Adding half a
            // width before and half after each later glyph makes the angle that of the glyph's
            // middle: two glyphs 60 wide without spacing give 30 + 30 = 60, about 10.2 degrees at
            // radius 336.5.
            a = (width + spacing) / 2;
            replayGlyph(*glyph, penX, penY, false);
            continue;
        }
        // The shift and the turn change the stitches, so they are done on a copy and the font's
        // glyph stays straight for its next use.
        CStopLayer* clone = glyph->clone();
        if (clone == nullptr || clone->getFirstStitch() == nullptr) {
            delete clone;
            break;
        }
        a += (width + spacing) / 2;
        double angle = a * 360.0 / (r * 2.0 * kPi);
        if (upward) angle = -angle;
        int32_t cx = 0;
        int32_t cy = 0;
        place(*clone->getFirstStitch(), e, r, std::fabs(previousAngle - angle), upward, spacing, cx, cy);
        UEPI::CUepTransform rotation;
        rotation.rotate(cx, cy, angle);
        CStitchIterator cloneStitches(clone);
        cloneStitches.transformStitches(rotation);
        // Turning can lengthen a move along one axis: (100, 100) turned by 45 degrees becomes
        // about 141, too long for the signed byte replayGlyph reads.
        cloneStitches.splitLongMoves(127, true);
        previousAngle = angle;
        a += (width + spacing) / 2;
        replayGlyph(*clone, penX, penY, false);
        delete clone;
    }
    pruneDue_ = true;
    // The extent below has to be that of the new stitches, not a cached one.
    clearExtentCache();
    const UEPI::CUepRect extent = getExtent(true);
    UEPI::CUepTransform turn;
    // The first glyph is upright and the last one turned the most, so turning everything back by
    // half of that levels the text: angles from 0 to 40 become -20 to 20.
    turn.rotate((extent.xMin + extent.xMax) / 2, (extent.yMin + extent.yMax) / 2, -previousAngle / 2.0);
    CDesign::mapStitches(turn);
    clearExtentCache();
    if (getFirstStopLayer() != nullptr) CStitchIterator(getFirstStopLayer()).markAutoTrims(true);
}

void CLetteringDesign::layoutOnTheFontsArc(float k) {
    if (verticalFont_) {
        layoutOnArcVertical(k);
    } else {
        layoutOnArc(k);
    }
}

void CLetteringDesign::setArcLayout(int mode, float curvature) {
    boundedLayout([&] {
        layoutMode_ = mode;
        curvature_ = curvature;
        // layoutStraight applies placement_ itself, so this returns before the call below would
        // apply it again.
        if (curvature == 0.0f) {
            relayoutStraight();
            return;
        }
        if (text_.empty()) return;
        layoutOnTheFontsArc(curvature);
        CDesign::mapStitches(placement_);
    });
}

void CLetteringDesign::setCharacterSpacing(int spacing) {
    if (spacing == characterSpacing_) return;
    boundedLayout([&] {
        characterSpacing_ = spacing;
        // With a mode other than 0 or 1 the spacing is only stored.
        if (layoutMode_ == 0) {
            relayoutStraight();
        } else if (layoutMode_ == 1) {
            layoutOnTheFontsArc(curvature_);
        }
    });
}

// Keeps the glyphs of the present text and the space, and shortens the list and the chain in step
// so that positions still match: with space, A, B and C, the text "AC" leaves space, A and C. A
// later text with other characters gets spaces for them until the list and the font are loaded
// again.
void CLetteringDesign::pruneGlyphs() {
    const std::vector<int32_t> used = decodeCharacters(text_);
    std::vector<int32_t> kept;
    CStopLayer** slot = &glyphs_;
    for (int32_t code : supportedCharacters_) {
        CStopLayer* glyph = *slot;
        if (glyph == nullptr) break;
        if (code == kSpace || std::find(used.begin(), used.end(), code) != used.end()) {
            kept.push_back(code);
            // The slot moves on only past a kept glyph; after a removal it already holds the next
            // one.
            slot = &glyph->nextRef();
        } else {
            *slot = glyph->getNext();
            delete glyph;
        }
    }
    supportedCharacters_ = kept;
}

}  // namespace UEPExp
