// Makes the stitch library from its compact sources with the processor's own
// element classes and the project's XML writer: per stitch one element tree
// packer (version 3) of one combination.
//
//   genstitchdata <source file>... -- <AppData folder> <practical folder>
//                 [--offered <elsewhere file> <screen tree>...]
//
// With --offered it stops where a screen offers a pattern function that no
// stitch carries: every parameter a screen's tree binds a widget to as
// "param(N)", or whose switch a button of its length bar offers, read as the
// table generator reads the tree (a tree is its files joined by ','), that an element level of the
// default table holds, unless the processor supplies it itself, must be a
// property of some stitch, or be listed in the elsewhere file ("NAME why no
// stitch needs it", '#' comments) with the road that carries it.
//
// A category holding "list <id>" is archive-based: each stitch becomes the
// import file "<Category><object id>.xml" and an entry of that name in the
// category's list "INTERN_SEW_STITCHES<id>.xml". Without a list the stitches
// are the members "NN_<name>.xml" of the practical folder, each with its
// "MetaParams".
//
// Source lines ('#' starts a comment; property values by parameter name):
//   category <Name> [list <id>] [class <name>] [untiled]
//                                            untiled: its stitches are shown on no tile, so
//                                            their entries carry no thumbnail
//   stitch <object id> <number> <title> [<label>]
//                                            the combination, e.g. "02Zigzag"; the label, the
//                                            name a person knows it by ("Zigzag"), names its
//                                            entry on its tile: a tiled category's stitch has one
//   combination NAME=value...
//   pattern <title> NAME=value...
//   segment NAME=value... [RefExtY=<sum>] [RefOffX=<sum> RefExtX=<sum>]
//                                            RefExtY: the segment's extent along the feed, e.g.
//                                            "-NAME" for a segment that feeds backwards;
//                                            RefOffX and RefExtX: the needle's interval the
//                                            segment's X range is stretched onto, from its
//                                            offset over its extent (mm). A <sum> adds numbers
//                                            and its pattern's properties by name, each with an
//                                            optional factor: "-0.5*NAME-2.0"
//   refer NAME <segment>                     the segment takes the property NAME of an
//                                            earlier segment of its pattern (numbered from 0)
//                                            for its own: both read and write that one parameter
//   [<n>*] <x> <y> [NAME=value...]           an action (mm), n times
// A value may carry its bounds, "NAME=value[min,max]": a parameter a person edits
// (a repeat count, a length) is edited within them. Bounds lie within those of the
// element default table for the level, and the value within the bounds.
//   run <step> <x>,<y> <x>,<y>...            absolute points (mm) sewn in stitches of
//                                            at most <step>: a start skip to the first
//                                            point (fed by its y), the stitches, a stop
//                                            skip back to X 0
//   glyph <step> <u>,<v> <u>,<v>...           a run through letter points: u along the
//                                            feed, v up the letter from its foot across
//                                            the needle (X = v - 3.5)
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bti/cbytearray.h"
#include "layouttemplates.h"
#include "mmu/crcptr.h"
#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogentry.h"
#include "pla/cchildnodeloader.h"
#include "seri/attributes.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cstringbufferwriter.h"
#include "seri/icomplextypefactory.h"
#include "usp/caction.h"
#include "usp/ccombination.h"
#include "usp/cconstantoperation.h"
#include "usp/celementdefaultfactory.h"
#include "usp/celementfactory.h"
#include "usp/celementtreepacker.h"
#include "usp/celementpointer.h"
#include "usp/cmachinedefaultfactory.h"
#include "usp/cnegativeoperation.h"
#include "usp/cpattern.h"
#include "usp/cproductoperation.h"
#include "usp/cpropertyoperation.h"
#include "usp/csegment.h"
#include "usp/csumoperation.h"
#include "usp/uspparamids.h"
#include "usp/uspregistration.h"

namespace {

using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;
using ElementPtr = MMU::CRcPtr<USP::AElement>;

constexpr uint16_t kCombinationNumber = 43;  // SEW_COMBINATION_NUMBER
constexpr uint16_t kObjectId = 45;           // TQX_PERSISTENT_OBJECT_ID
constexpr uint16_t kClassName = 201;         // TQX_PERSISTENT_CLASS_NAME
constexpr uint16_t kLabel = 437;             // SEW_ELEMENT_COMB_TITLE
// Pattern properties a catalogue entry carries as well: type, ASCII value, allowed in
// combinations, is alphabet.
constexpr uint16_t kEntryProperties[] = {59, 111, 116, 121};

// The sum of each segment's action X, in micrometres.
std::map<USP::AElement*, long> gSumX;
// Each segment's action Y (mm), in order.
std::map<USP::AElement*, std::vector<double>> gFeedY;
// The needle's track of the stitch being read (mm): X across the needle, Y along the feed.
std::vector<std::pair<double, double>> gTrack;

void addAction(USP::AElement* segment, float x, float y) {
    segment->addChild(new USP::CAction(x, y, false));
    gSumX[segment] += std::lround(static_cast<double>(x) * 1000.0);
    gFeedY[segment].push_back(static_cast<double>(y));
    const std::pair<double, double> last = gTrack.empty() ? std::pair<double, double>{0, 0} : gTrack.back();
    gTrack.emplace_back(last.first + x, last.second + y);
}

// The pattern thumbnail of a catalogue entry. Every list shows it on a 70 x 80 tile, centred
// across and 23 rows below the tile's top (under its caption) or centred both ways; inside the
// tile's one-pixel frame that leaves 68 x 56, and the picture keeps one pixel of air within it.
constexpr int32_t kThumbnailWidth = 66;
constexpr int32_t kThumbnailHeight = 54;
constexpr uint16_t kThumbnail = 44;  // TQX_THUMBNAIL

void put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The track drawn dark on white (the pictures' transparent colour), fitted with a margin and
// centred, the feed upwards; "bmp" and a Windows BMP of 24 bits, rows bottom-up.
std::string thumbnailOf(std::vector<std::pair<double, double>> track) {
    // A short stitch is repeated until it is about as long as it is wide, as it is sewn; a plain
    // swing of a few stitches that feeds no further than it is wide shows at least three passes, so
    // that it reads as the stitch it is and not as one line.
    const size_t once = track.size();
    double onceMinX = 0, onceMaxX = 0;
    for (const auto& point : track)
        onceMinX = std::min(onceMinX, point.first), onceMaxX = std::max(onceMaxX, point.first);
    const bool swings = once > 0 && once <= 4 && onceMaxX > onceMinX && track.back().second <= onceMaxX - onceMinX;
    for (int32_t repeat = 1; repeat < 40 && once > 0; ++repeat) {
        double minX = 0, maxX = 0;
        for (const auto& point : track) minX = std::min(minX, point.first), maxX = std::max(maxX, point.first);
        if (track.back().second >= std::max(maxX - minX, 1.0) && (!swings || repeat >= 3)) break;
        const std::pair<double, double> end = track.back();
        for (size_t i = 0; i < once; ++i) track.emplace_back(end.first + track[i].first, end.second + track[i].second);
    }
    constexpr int32_t w = kThumbnailWidth;
    constexpr int32_t h = kThumbnailHeight;
    constexpr int32_t margin = 4;
    std::vector<uint8_t> grey(static_cast<size_t>(w * h), 255);
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& [x, y] : track) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // A swing sewn in place, without feed, sews a button on: the picture is the button, a ring
    // round the swing with a hole at each of its ends, and the thread's passes, which lie over one
    // another in the holes, spread a little apart between them.
    const bool inPlace = maxX > minX && maxY - minY < 1e-6;
    const double swing = maxX - minX;
    const double holeRadius = swing * 0.12;
    const double ringRadius = swing * 0.72;
    if (inPlace) {
        const double middle = (minX + maxX) / 2.0;
        minX = middle - ringRadius, maxX = middle + ringRadius;
        minY -= ringRadius, maxY += ringRadius;
    }
    const double scale =
        std::min((w - 2 * margin) / std::max(maxX - minX, 1.0), (h - 2 * margin) / std::max(maxY - minY, 1.0));
    const double cx = w / 2.0 - (minX + maxX) / 2.0 * scale;
    const double cy = h / 2.0 - (minY + maxY) / 2.0 * scale;
    // Row 0 is the bottom row, as the file stores it.
    const auto plot = [&](double x, double y) {
        const long px = std::lround(cx + x * scale);
        const long py = std::lround(cy + y * scale);
        if (px >= 0 && px < w && py >= 0 && py < h) grey[static_cast<size_t>(py * w + px)] = 40;
    };
    const auto line = [&](double x0, double y0, double x1, double y1) {
        const int32_t steps = std::max(1, static_cast<int32_t>(std::ceil(std::hypot(x1 - x0, y1 - y0) * scale * 2)));
        for (int32_t k = 0; k <= steps; ++k) plot(x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps);
    };
    if (inPlace) {
        const double middle = (minX + maxX) / 2.0;
        const double across = (minY + maxY) / 2.0;
        const double half = swing / 2.0;
        const auto circle = [&](double x, double y, double radius) {
            constexpr double turn = 2 * std::numbers::pi;
            const int32_t steps = std::max(8, static_cast<int32_t>(std::ceil(turn * radius * scale * 2)));
            for (int32_t k = 0; k <= steps; ++k)
                plot(x + radius * std::cos(turn * k / steps), y + radius * std::sin(turn * k / steps));
        };
        circle(middle, across, ringRadius);
        circle(middle - half, across, holeRadius);
        circle(middle + half, across, holeRadius);
        for (const double spread : {-0.5, 0.0, 0.5})
            line(middle - half, across + spread * holeRadius, middle + half, across - spread * holeRadius);
    } else {
        for (size_t i = 1; i < track.size(); ++i)
            line(track[i - 1].first, track[i - 1].second, track[i].first, track[i].second);
    }
    constexpr uint32_t row = (w * 3 + 3) / 4 * 4;
    constexpr uint32_t pixels = row * h;
    std::string out = "bmp";
    out += "BM";
    put32(out, 14 + 40 + pixels);
    put32(out, 0);
    put32(out, 14 + 40);
    put32(out, 40);
    put32(out, w);
    put32(out, h);
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, pixels);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) out.append(3, static_cast<char>(grey[static_cast<size_t>(y * w + x)]));
        out.append(row - w * 3, '\0');
    }
    return out;
}

// Letters are 7 mm high across the needle, centred on it.
constexpr double kGlyphHalfHeight = 3.5;

struct Stitch {
    uint16_t objectId = 0;
    int32_t number = 0;
    std::string title;
    std::string label;                     // what its tile reads, when not its file name
    ElementPtr combination;                // while it is read
    std::string packer;                    // the packer's XML
    std::vector<ParameterPtr> properties;  // what a catalogue knows it by
};

struct Category {
    std::string name;
    bool thumbnails = false;  // its entries carry a picture of their stitches
    uint16_t list = 0;
    std::string className;  // entries inside a sub-folder name their class
    std::vector<Stitch> stitches;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "genstitchdata: %s: %s\n", where.c_str(), what.c_str());
    std::exit(1);
}

double numberOf(const std::string& text, const std::string& where) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size()) fail(where, "\"" + text + "\" is not a number");
    return value;
}

// The element levels, as the default table numbers them.
enum Level { kAnyLevel = 0, kCombinationLevel = 1, kPatternLevel = 2, kSegmentLevel = 3, kActionLevel = 4 };

// The element default table's parameter of the id on the level, or null.
ParameterPtr defaultOf(int16_t id, Level level) {
    USP::CElementDefaultFactory* defaults = USP::CElementDefaultFactory::getInstance();
    switch (level) {
        case kCombinationLevel:
            return defaults->getDefaultCombinationProperty(id);
        case kPatternLevel:
            return defaults->getDefaultPatternProperty(id);
        case kSegmentLevel:
            return defaults->getDefaultSegmentProperty(id);
        case kActionLevel:
            return defaults->getDefaultActionProperty(id);
        case kAnyLevel:
            break;
    }
    return ParameterPtr();
}

// Every parameter id some element of the library carries.
std::set<int32_t> gCarried;

// A value of the catalogue's type of the parameter.
PARI::CVariant* variantOf(const std::string& name, uint16_t id, const std::string& value, const std::string& where) {
    switch (PARI::CParamInfo::getType(id)) {
        case 1:
            if (value != "true" && value != "false") fail(where, name + " takes true or false");
            return new PARI::CVariant(value == "true");
        case 2:
            return new PARI::CVariant(static_cast<int32_t>(std::lround(numberOf(value, where))));
        case 3:
            return new PARI::CVariant(static_cast<float>(numberOf(value, where)));
        case 4:
            return new PARI::CVariant(value);
        default:
            fail(where, "parameter " + name + " has a type the sources do not write");
    }
}

// A parameter "NAME=value" or "NAME=value[min,max]" typed as the catalogue types its id.
ParameterPtr parameterOf(const std::string& text, const std::string& where, Level level = kAnyLevel) {
    const auto eq = text.find('=');
    if (eq == std::string::npos) fail(where, "expected NAME=value, got \"" + text + "\"");
    const std::string name = text.substr(0, eq);
    std::string value = text.substr(eq + 1);
    const int16_t id = PARI::CParamInfo::getId(name.c_str());
    if (id <= 0) fail(where, "unknown parameter " + name);
    gCarried.insert(id);
    const auto open = value.find('[');
    if (open == std::string::npos)
        return ParameterPtr(new PARI::CParameter(static_cast<uint16_t>(id), variantOf(name, id, value, where)));
    const auto comma = value.find(',', open);
    if (value.back() != ']' || comma == std::string::npos) fail(where, name + " bounds are [min,max]");
    const std::string low = value.substr(open + 1, comma - open - 1);
    const std::string high = value.substr(comma + 1, value.size() - comma - 2);
    value.erase(open);
    const uint16_t type = PARI::CParamInfo::getType(static_cast<uint16_t>(id));
    if (type == 4) fail(where, name + " is a text and has no bounds");
    // Bounds of a flag are false and true, read as 0 and 1.
    const auto number = [&](const std::string& text) {
        if (type == 1) {
            if (text != "true" && text != "false") fail(where, name + " takes true or false");
            return text == "true" ? 1.0 : 0.0;
        }
        return numberOf(text, where);
    };
    const double v = number(value);
    const double lo = number(low);
    const double hi = number(high);
    if (lo > hi || v < lo || v > hi)
        fail(where, name + "=" + value + " lies outside its bounds [" + low + "," + high + "]");
    if (const ParameterPtr table = defaultOf(id, level);
        !table.isNull() && table->getMinValue() != nullptr && table->getMaxValue() != nullptr) {
        const double tableLow = table->getMinValue()->asDouble();
        const double tableHigh = table->getMaxValue()->asDouble();
        if (lo < tableLow - 1e-6 || hi > tableHigh + 1e-6)
            fail(where, name + " bounds [" + low + "," + high + "] leave the default table's [" +
                            std::to_string(tableLow) + "," + std::to_string(tableHigh) + "]");
    }
    return ParameterPtr(new PARI::CParameter(static_cast<uint16_t>(id), variantOf(name, id, value, where),
                                             variantOf(name, id, low, where), variantOf(name, id, high, where)));
}

// The scale and offset every pattern and segment carries (the processor adds
// those missing with a warning): scale 1 within 0 .. 100, offset 0 within -1 .. 1.
void setScaleAndOffset(USP::AElement* element, std::initializer_list<uint16_t> scales,
                       std::initializer_list<uint16_t> offsets) {
    gCarried.insert(scales.begin(), scales.end());
    gCarried.insert(offsets.begin(), offsets.end());
    for (uint16_t id : scales)
        element->setProperty(ParameterPtr(
            new PARI::CParameter(id, new PARI::CVariant(1.0F), new PARI::CVariant(0.0F), new PARI::CVariant(100.0F))));
    for (uint16_t id : offsets)
        element->setProperty(ParameterPtr(
            new PARI::CParameter(id, new PARI::CVariant(0.0F), new PARI::CVariant(-1.0F), new PARI::CVariant(1.0F))));
}

void setProperties(USP::AElement* element, std::istringstream& in, const std::string& where, Level level) {
    std::string word;
    while (in >> word) element->setProperty(parameterOf(word, where, level));
}

// A reference of a segment: a sum of numbers (id 0) and of its pattern's properties, each
// property times its factor.
struct Term {
    double factor = 1.0;
    int16_t id = 0;
};
using Reference = std::vector<Term>;

// "<sum>" of a reference: terms joined by '+' and '-', each a number, NAME or <factor>*NAME, every
// NAME a property its pattern carries.
Reference referenceOf(const std::string& key, const std::string& text, USP::AElement* pattern,
                      const std::string& where) {
    Reference sum;
    for (size_t at = 0; at < text.size();) {
        size_t end = at + 1;
        while (end < text.size() && ((text[end] != '+' && text[end] != '-') || text[end - 1] == '*')) ++end;
        std::string term = text.substr(at, end - at);
        at = end;
        double sign = 1.0;
        if (term.front() == '+' || term.front() == '-') {
            sign = term.front() == '-' ? -1.0 : 1.0;
            term.erase(0, 1);
        }
        if (term.empty()) fail(where, key + "=" + text + " has an empty term");
        const auto times = term.find('*');
        std::string name = times == std::string::npos ? term : term.substr(times + 1);
        if (times == std::string::npos && !std::isalpha(static_cast<unsigned char>(term.front()))) {
            sum.push_back({sign * numberOf(term, where), 0});
            continue;
        }
        const double factor = times == std::string::npos ? 1.0 : numberOf(term.substr(0, times), where);
        const int16_t id = PARI::CParamInfo::getId(name.c_str());
        if (id <= 0) fail(where, "unknown parameter " + name);
        if (!pattern->hasProperty(id)) fail(where, key + " names " + name + ", which its pattern does not carry");
        sum.push_back({sign * factor, id});
    }
    if (sum.empty()) fail(where, key + " needs a value");
    return sum;
}

// The reference as operations on the properties of the combination's pattern number `pattern`.
USP::AElement::COperandPtr operandOf(const Reference& sum, int32_t pattern) {
    USP::AElement::COperandPtr out;
    for (const Term& term : sum) {
        USP::AElement::COperandPtr part;
        if (term.id == 0) {
            part = new USP::CConstantOperation(term.factor);
        } else {
            USP::CElementPointer at;
            at.setIndices(pattern, -1, -1);
            part = new USP::CPropertyOperation(at, term.id);
            if (term.factor == -1.0)
                part = new USP::CNegativeOperation(part);
            else if (term.factor != 1.0)
                part = new USP::CProductOperation(new USP::CConstantOperation(term.factor), part);
        }
        out = out.isNull() ? part : USP::AElement::COperandPtr(new USP::CSumOperation(out, part));
    }
    return out;
}

// The reference's value with the pattern's properties as they are stored.
double valueOf(const Reference& sum, USP::AElement* pattern) {
    double value = 0.0;
    for (const Term& term : sum) {
        const ParameterPtr property = term.id == 0 ? ParameterPtr() : pattern->getProperty(term.id);
        const PARI::CVariant* stored = property.isNull() ? nullptr : property->getValue(PARI::CParameter::TEMP, true);
        value += term.id == 0 ? term.factor : term.factor * (stored != nullptr ? stored->asDouble() : 0.0);
    }
    return value;
}

// The needle's interval of a segment placed across by references, and where its track begins.
struct PlacedX {
    Reference offset;
    Reference extent;
    size_t firstPoint = 0;
};
std::map<USP::AElement*, PlacedX> gPlacedX;

// The track of each segment placed across as it is sewn with its pattern's stored properties: its
// X range stretched onto the interval from offset over extent (the half step by which the machine
// may move a cutting space onto its resolution is too small to draw).
void placeTrackX(USP::AElement* pattern) {
    for (int32_t s = 0; s < pattern->getChildCount(); ++s) {
        const auto placed = gPlacedX.find(pattern->getChild(s));
        if (placed == gPlacedX.end()) continue;
        const size_t first = placed->second.firstPoint;
        const size_t end = first + static_cast<size_t>(pattern->getChild(s)->getChildCount());
        double low = gTrack[first].first, high = low;
        for (size_t i = first; i < end; ++i)
            low = std::min(low, gTrack[i].first), high = std::max(high, gTrack[i].first);
        const double offset = valueOf(placed->second.offset, pattern);
        const double extent = valueOf(placed->second.extent, pattern);
        const double scale = high - low < 0.001 ? 1.0 : extent / (high - low);
        for (size_t i = first; i < end; ++i) gTrack[i].first = (gTrack[i].first - low) * scale + offset;
    }
}

// "refer NAME <segment>": the segment's property NAME is that of the earlier segment of its
// pattern (the last of the combination), which must carry it.
void referTo(USP::AElement* combination, USP::AElement* segment, std::istringstream& in, const std::string& where) {
    USP::AElement* owner = segment->getOwner();
    std::string name;
    int32_t from = -1;
    if (!(in >> name >> from)) fail(where, "refer NAME <segment>");
    const int16_t id = PARI::CParamInfo::getId(name.c_str());
    if (id <= 0) fail(where, "unknown parameter " + name);
    if (from < 0 || from >= owner->getChildCount() - 1) fail(where, "refer names no earlier segment");
    if (!owner->getChild(from)->hasProperty(id))
        fail(where, "refer names " + name + ", which segment " + std::to_string(from) + " does not carry");
    // The pointer finds the segment in the tree being read; it is written as its numbers.
    USP::CElementPointer at(combination, false);
    at.setIndices(combination->getChildCount() - 1, from, -1);
    segment->setRefProperty(id, USP::AElement::COperandPtr(new USP::CPropertyOperation(at, id)));
    if (!segment->hasRefProperty(id)) fail(where, "refer: segment " + std::to_string(from) + " cannot be referred to");
}

// The stitches of a run through absolute points, each at most step long: the
// start skip to the first point, the stitches, and the stop skip that brings
// the needle's X steps back to a sum of 0.
void addRun(USP::AElement* segment, std::istringstream& in, const std::string& where, bool glyph) {
    double step = 0;
    if (!(in >> step) || step <= 0) fail(where, "run needs a step length");
    std::vector<std::pair<double, double>> points;
    std::string word;
    while (in >> word) {
        const auto comma = word.find(',');
        if (comma == std::string::npos) fail(where, "run point \"" + word + "\" is not x,y");
        const double first = numberOf(word.substr(0, comma), where);
        const double second = numberOf(word.substr(comma + 1), where);
        if (glyph)
            points.emplace_back(second - kGlyphHalfHeight, first);
        else
            points.emplace_back(first, second);
    }
    if (points.size() < 2) fail(where, "run needs two points");
    // Positions are rounded to micrometres so that the steps add up exactly.
    auto um = [](double mm) { return std::lround(mm * 1000.0); };
    long x = um(points[0].first);
    long y = um(points[0].second);
    // The start skip feeds to the first point too (a letter may begin on its right).
    if (y < 0 || y > 5000) fail(where, "the first point lies outside one feed");
    addAction(segment, static_cast<float>(x) / 1000.0F, static_cast<float>(y) / 1000.0F);
    for (size_t i = 1; i < points.size(); ++i) {
        const long tx = um(points[i].first);
        const long ty = um(points[i].second);
        const double length = std::hypot(static_cast<double>(tx - x), static_cast<double>(ty - y)) / 1000.0;
        const long n = std::max(1L, static_cast<long>(std::ceil(length / step - 1e-9)));
        const long x0 = x;
        const long y0 = y;
        for (long k = 1; k <= n; ++k) {
            const long nx = x0 + (tx - x0) * k / n;
            const long ny = y0 + (ty - y0) * k / n;
            addAction(segment, static_cast<float>(nx - x) / 1000.0F, static_cast<float>(ny - y) / 1000.0F);
            x = nx;
            y = ny;
        }
    }
    addAction(segment, static_cast<float>(-x) / 1000.0F, 0.0F);
}

// The sewing card shows a pattern's overall length, the length dialog its stitch length: SEW_SCALE_Y
// is a share of SEW_SCALE_MEASURE_Y that the segments map to their longest feed. Where the two
// differ (a pattern of several stitches along the feed, a repeated segment) the card shows the
// stitch length as the dialog does (SEW_SHOW_LENGTH_TYPE 1), unless the pattern says otherwise.
void showStitchLengthWhereNotOverall(USP::AElement* combination) {
    for (int32_t p = 0; p < combination->getChildCount(); ++p) {
        USP::AElement* pattern = combination->getChild(p);
        if (!pattern->getProperty(USP::SEW_SHOW_LENGTH_TYPE).isNull()) continue;
        double y = 0, low = 0, high = 0, longest = 0;
        for (int32_t s = 0; s < pattern->getChildCount(); ++s) {
            USP::AElement* segment = pattern->getChild(s);
            const ParameterPtr repeat = segment->getProperty(USP::SEW_SEGMENT_REPEAT_COUNT);
            const PARI::CVariant* count = repeat.isNull() ? nullptr : repeat->getValue(PARI::CParameter::TEMP, true);
            const long passes = count != nullptr && count->asLong() > 1 ? count->asLong() : 1;
            for (long pass = 0; pass < passes; ++pass) {
                for (const double feed : gFeedY[segment]) {
                    y += feed;
                    low = std::min(low, y);
                    high = std::max(high, y);
                    longest = std::max(longest, std::fabs(feed));
                }
            }
        }
        if (std::fabs((high - low) - longest) > 0.0005) {
            pattern->setProperty(ParameterPtr(new PARI::CParameter(USP::SEW_SHOW_LENGTH_TYPE, new PARI::CVariant(1))));
            gCarried.insert(USP::SEW_SHOW_LENGTH_TYPE);
        }
    }
}

// Every element with children needs at least one action per segment and a
// segment per pattern; X of the actions adds up to 0.
void check(const Stitch& stitch) {
    const std::string where = stitch.title;
    if (stitch.combination->getChildCount() == 0) fail(where, "no pattern");
    for (int32_t p = 0; p < stitch.combination->getChildCount(); ++p) {
        USP::AElement* pattern = stitch.combination->getChild(p);
        if (pattern->getChildCount() == 0) fail(where, "a pattern without segments");
        for (int32_t s = 0; s < pattern->getChildCount(); ++s) {
            USP::AElement* segment = pattern->getChild(s);
            if (segment->getChildCount() < 2) fail(where, "a segment with fewer than two actions");
            const long sum = gSumX[segment];
            if (sum != 0) fail(where, "segment " + std::to_string(s) + " ends " + std::to_string(sum) + " um off");
        }
    }
}

std::string xmlOf(const std::function<void(SERI::CObj2XMLENVStreamer&)>& write) {
    std::string out;
    std::vector<SERI::IReference*> references;
    {
        SERI::CStringBufferWriter writer(&out, nullptr, 0x7FFFFFFF);
        SERI::CObj2XMLENVStreamer streamer(&writer, &references);
        write(streamer);
        streamer.flush();
    }
    return out;
}

// The properties a catalogue knows the stitch by.
std::vector<ParameterPtr> entryProperties(const Category& category, const Stitch& stitch) {
    std::vector<ParameterPtr> properties{
        ParameterPtr(new PARI::CParameter(kObjectId, new PARI::CVariant(static_cast<int32_t>(stitch.objectId)))),
        ParameterPtr(new PARI::CParameter(kCombinationNumber, new PARI::CVariant(stitch.number)))};
    USP::AElement* pattern = stitch.combination->getChild(0);
    for (uint16_t id : kEntryProperties)
        if (pattern->hasProperty(id)) properties.push_back(ParameterPtr(pattern->getProperty(id)->clone()));
    if (!category.className.empty())
        properties.push_back(ParameterPtr(new PARI::CParameter(kClassName, new PARI::CVariant(category.className))));
    if (!stitch.label.empty())
        properties.push_back(ParameterPtr(new PARI::CParameter(kLabel, new PARI::CVariant(stitch.label))));
    if (category.thumbnails) {
        const std::string picture = thumbnailOf(gTrack);
        auto* bytes = new BTI::CByteArray(static_cast<uint32_t>(picture.size()));
        std::copy(picture.begin(), picture.end(), bytes->getData());
        properties.push_back(ParameterPtr(new PARI::CParameter(kThumbnail, new PARI::CVariant(bytes))));
    }
    return properties;
}

std::string packerXml(const Stitch& stitch) {
    USP::CElementTreePacker packer;
    packer.setElementFactory(USP::CElementFactory::getInstance());
    packer.setVersion(3);
    packer.setObjectId(stitch.objectId);
    packer.setCombination(stitch.combination);
    return xmlOf([&](SERI::CObj2XMLENVStreamer& s) { s.streamComplexType(&packer); });
}

std::vector<Category> readSources(const std::vector<std::string>& files) {
    std::vector<Category> categories;
    for (const std::string& file : files) {
        std::ifstream source(file);
        if (!source) fail(file, "cannot be read");
        Category* category = nullptr;
        Stitch* stitch = nullptr;
        // A finished stitch keeps only its written forms: trees come from pools.
        auto finish = [&] {
            if (stitch == nullptr) return;
            check(*stitch);
            showStitchLengthWhereNotOverall(stitch->combination.get());
            for (int32_t p = 0; p < stitch->combination->getChildCount(); ++p)
                placeTrackX(stitch->combination->getChild(p));
            stitch->packer = packerXml(*stitch);
            stitch->properties = entryProperties(*category, *stitch);
            stitch->combination = ElementPtr();
            gSumX.clear();
            gFeedY.clear();
            gTrack.clear();
            gPlacedX.clear();
            stitch = nullptr;
        };
        USP::AElement* pattern = nullptr;
        USP::AElement* segment = nullptr;
        std::string line;
        for (int lineNo = 1; std::getline(source, line); ++lineNo) {
            const std::string where = file + ":" + std::to_string(lineNo);
            if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            std::istringstream in(line);
            std::string word;
            if (!(in >> word)) continue;
            if (word == "category") {
                finish();
                categories.emplace_back();
                category = &categories.back();
                in >> category->name;
                category->thumbnails = true;
                std::string key;
                while (in >> key) {
                    if (key == "list")
                        in >> category->list;
                    else if (key == "class")
                        in >> category->className;
                    else if (key == "untiled")
                        category->thumbnails = false;
                    else
                        fail(where, "unknown category key " + key);
                }
            } else if (category == nullptr) {
                fail(where, "a category comes first");
            } else if (word == "stitch") {
                finish();
                category->stitches.emplace_back();
                stitch = &category->stitches.back();
                if (!(in >> stitch->objectId >> stitch->number >> stitch->title))
                    fail(where, "stitch <id> <n> <title> [<label>]");
                if (stitch->title.size() < 3) fail(where, "a title is two digits and a name");
                std::getline(in >> std::ws, stitch->label);
                stitch->label.erase(stitch->label.find_last_not_of(" \t\r") + 1);
                if (stitch->label.empty() && category->thumbnails) fail(where, "a tiled stitch names its tile");
                stitch->combination = ElementPtr(new USP::CCombination(0.0F, 0.0F));
                stitch->combination->setTitle(stitch->title);
                stitch->combination->setProperty(
                    parameterOf("SEW_COMBINATION_NUMBER=" + std::to_string(stitch->number), where));
                pattern = segment = nullptr;
            } else if (stitch == nullptr) {
                fail(where, "a stitch comes first");
            } else if (word == "combination") {
                setProperties(stitch->combination.get(), in, where, kCombinationLevel);
            } else if (word == "pattern") {
                std::string title;
                in >> title;
                pattern = new USP::CPattern(0.0F, 0.0F);
                pattern->setTitle(title);
                stitch->combination->addChild(pattern);
                setScaleAndOffset(pattern, {USP::SEW_PATTERN_SCALE_X, USP::SEW_PATTERN_SCALE_Y},
                                  {USP::SEW_PATTERN_OFFSET_X});
                setProperties(pattern, in, where, kPatternLevel);
                segment = nullptr;
            } else if (pattern == nullptr) {
                fail(where, "a pattern comes first");
            } else if (word == "segment") {
                segment = new USP::CSegment(0.0F, 0.0F);
                pattern->addChild(segment);
                const int32_t number = stitch->combination->getChildCount() - 1;
                std::vector<std::string> words;
                for (std::string p; in >> p;) words.push_back(p);
                std::map<std::string, Reference> references;
                const auto keyOf = [](const std::string& word) { return word.substr(0, word.find('=')); };
                // A segment placed across takes neither the scale nor the offset across.
                const auto refers = [&](const char* key) {
                    return std::any_of(words.begin(), words.end(),
                                       [&](const std::string& word) { return keyOf(word) == key; });
                };
                const bool placed = refers("RefOffX");
                if (placed != refers("RefExtX")) fail(where, "RefOffX and RefExtX come together");
                if (placed)
                    setScaleAndOffset(segment, {USP::SEW_SEGMENT_SCALE_Y}, {});
                else
                    setScaleAndOffset(segment, {USP::SEW_SEGMENT_SCALE_X, USP::SEW_SEGMENT_SCALE_Y},
                                      {USP::SEW_SEGMENT_OFFSET_X});
                for (const std::string& word : words) {
                    const std::string key = keyOf(word);
                    if (key.size() < word.size() && (key == "RefExtY" || key == "RefOffX" || key == "RefExtX"))
                        references[key] = referenceOf(key, word.substr(key.size() + 1), pattern, where);
                    else
                        segment->setProperty(parameterOf(word, where, kSegmentLevel));
                }
                if (references.count("RefExtY") != 0) segment->setRefExtY(operandOf(references["RefExtY"], number));
                if (placed) {
                    segment->setRefOffX(operandOf(references["RefOffX"], number));
                    segment->setRefExtX(operandOf(references["RefExtX"], number));
                    gPlacedX[segment] = {references["RefOffX"], references["RefExtX"], gTrack.size()};
                }
            } else if (segment == nullptr) {
                fail(where, "a segment comes first");
            } else if (word == "refer") {
                referTo(stitch->combination.get(), segment, in, where);
            } else if (word == "run" || word == "glyph") {
                addRun(segment, in, where, word == "glyph");
            } else {
                int32_t times = 1;
                if (word.back() == '*') {
                    times = static_cast<int32_t>(numberOf(word.substr(0, word.size() - 1), where));
                    in >> word;
                }
                std::string y;
                if (!(in >> y)) fail(where, "an action is <x> <y>");
                std::vector<ParameterPtr> properties;
                std::string p;
                while (in >> p) properties.push_back(parameterOf(p, where, kActionLevel));
                for (int32_t i = 0; i < times; ++i) {
                    addAction(segment, static_cast<float>(numberOf(word, where)),
                              static_cast<float>(numberOf(y, where)));
                    USP::AElement* action = segment->getChild(segment->getChildCount() - 1);
                    for (const ParameterPtr& property : properties)
                        action->setProperty(ParameterPtr(property->clone()));
                }
            }
        }
        finish();
    }
    return categories;
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) fail(path, "cannot be written");
}

// Catalogue entries are created without a factory: they have no children.
class NoFactory : public SERI::IComplexTypeFactory {
public:
    SERI::IComplexType* create(const std::string&) override { return nullptr; }
};

void writeCategory(const Category& category, const std::string& appData, const std::string& practical) {
    if (category.list == 0) {
        for (const Stitch& stitch : category.stitches) {
            PARI::CRwParamSet meta;
            for (const ParameterPtr& p : stitch.properties) meta.addParameter(p);
            const std::string metaXml =
                xmlOf([&](SERI::CObj2XMLENVStreamer& s) { SERI::addComplexAttribute(s, "MetaParams", &meta); });
            writeFile(practical + "/" + stitch.title.substr(0, 2) + "_" + stitch.title.substr(2) + ".xml",
                      "<root>\n" + stitch.packer + metaXml + "</root>\n");
        }
        return;
    }
    // An entry is named after its import file: a stitch read through its entry
    // is imported from the file of the entry's name, one read by its id from
    // "<class><id>.xml"; both are this one file.
    std::vector<PCC::CCatalogNode*> entries;
    for (const Stitch& stitch : category.stitches) {
        const std::string file = category.name + std::to_string(stitch.objectId) + ".xml";
        writeFile(appData + "/" + file, "<root>\n" + stitch.packer + "</root>\n");
        auto* entry = new PCC::CCatalogEntry(file, nullptr);
        entry->addRef();
        for (const ParameterPtr& p : stitch.properties) entry->setProperty(p);
        entries.push_back(entry);
    }
    NoFactory factory;
    const std::string className = "INTERN_SEW_STITCHES";
    PLA::CChildNodeLoader list(entries, className, &factory);
    list.setObjectId(category.list);
    writeFile(appData + "/INTERN_SEW_STITCHES" + std::to_string(category.list) + ".xml",
              "<root>\n" + xmlOf([&](SERI::CObj2XMLENVStreamer& s) { s.streamComplexType(&list); }) + "</root>\n");
    for (PCC::CCatalogNode* entry : entries) entry->release();
}

// The switches a button of the length bar ("lengthControlMode(N)") offers: 0 and 1 the
// millimetre counter, or the length measurement where a stitch has no millimetre counter; 2 the
// manual mode; 3 to 5 the stitch counter; 6 (the bar itself) none.
std::vector<int32_t> lengthBarSwitches(long mode) {
    switch (mode) {
        case 0:
        case 1:
            return {USP::SEW_MM_COUNTER_IS_ACTIVE, USP::SEW_LMS_IS_ACTIVE};
        case 2:
            return {USP::SEW_MANUAL_IS_ACTIVE};
        case 3:
        case 4:
        case 5:
            return {USP::SEW_STITCH_COUNTER_IS_ACTIVE};
        default:
            return {};
    }
}

// The ids the screens' trees bind a widget to as "param(N)" or "param(NAME)", and the switches
// their length bars offer, read as the table generator reads the trees: templates expanded, each
// model word with the models inside it. A tree is its files joined by ',', the tree first and the
// files of its templates after it.
std::set<int32_t> screenParameters(const std::vector<std::string>& trees) {
    std::vector<std::vector<uitables::Source>> sources;
    for (const std::string& tree : trees) {
        sources.emplace_back();
        std::istringstream files(tree);
        for (std::string file; std::getline(files, file, ',');) {
            std::ifstream in(file, std::ios::binary);
            if (!in) fail(file, "cannot be read");
            sources.back().push_back({file, std::string(std::istreambuf_iterator<char>(in), {})});
        }
    }
    std::vector<std::vector<const uitables::Source*>> read;
    for (const auto& tree : sources) {
        read.emplace_back();
        for (const uitables::Source& source : tree) read.back().push_back(&source);
    }
    std::vector<uitables::RowModel> models;
    try {
        models = uitables::rowModels(read);
    } catch (const uitables::Fault& fault) {
        fail("genstitchdata", fault.text);
    }
    std::set<int32_t> ids;
    for (const uitables::RowModel& model : models) {
        const std::string where = model.source->name + ":" + std::to_string(model.line);
        const uitables::WordCall& call = model.call;
        if (call.word == "lengthControlMode" && call.args.size() == 1) {
            for (const int32_t id : lengthBarSwitches(std::strtol(call.args[0].c_str(), nullptr, 10))) ids.insert(id);
        } else if (call.word == "param" && call.args.size() == 1) {
            const std::string& key = call.args[0];
            char* end = nullptr;
            const long number = std::strtol(key.c_str(), &end, 10);
            const int16_t id = !key.empty() && end == key.c_str() + key.size() ? static_cast<int16_t>(number)
                                                                               : PARI::CParamInfo::getId(key.c_str());
            if (id <= 0) fail(where, "unknown parameter " + key);
            ids.insert(id);
        }
    }
    return ids;
}

// Stops where a screen offers a pattern function that neither a stitch nor the
// elsewhere file's road carries; and where that file names a function that a
// stitch carries or no screen offers, so that it says only what holds.
void checkOffered(const std::string& elsewhereFile, const std::vector<std::string>& tables) {
    std::map<int32_t, std::string> elsewhere;
    std::ifstream in(elsewhereFile);
    if (!in) fail(elsewhereFile, "cannot be read");
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string name;
        if (!(words >> name)) continue;
        std::string reason;
        std::getline(words, reason);
        const int16_t id = PARI::CParamInfo::getId(name.c_str());
        const std::string where = elsewhereFile + ":" + std::to_string(lineNo);
        if (id <= 0) fail(where, "unknown parameter " + name);
        if (reason.find_first_not_of(' ') == std::string::npos) fail(where, name + " needs its reason");
        elsewhere[id] = name;
    }
    PARI::CParamIdKeySet supplied;
    USP::CMachineDefaultFactory::getInstance()->getControlInputKeys(supplied);
    bool failed = false;
    for (const int32_t id : screenParameters(tables)) {
        bool function = false;
        for (const Level level : {kCombinationLevel, kPatternLevel, kSegmentLevel, kActionLevel})
            function = function || !defaultOf(static_cast<int16_t>(id), level).isNull();
        if (!function || supplied.contains(id)) continue;
        const std::string name = PARI::CParamInfo::getName(static_cast<uint16_t>(id));
        const bool carried = gCarried.count(id) != 0;
        const auto listed = elsewhere.find(id);
        if (!carried && listed == elsewhere.end()) {
            std::fprintf(stderr, "genstitchdata: a screen offers %s (%d), which no stitch carries\n", name.c_str(), id);
            failed = true;
        } else if (carried && listed != elsewhere.end()) {
            std::fprintf(stderr, "genstitchdata: %s: %s is carried by a stitch\n", elsewhereFile.c_str(), name.c_str());
            failed = true;
        }
        if (listed != elsewhere.end()) elsewhere.erase(listed);
    }
    for (const auto& [id, name] : elsewhere) {
        std::fprintf(stderr, "genstitchdata: %s: no screen offers %s\n", elsewhereFile.c_str(), name.c_str());
        failed = true;
    }
    if (failed) std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> sources;
    int i = 1;
    for (; i < argc && std::string(argv[i]) != "--"; ++i) sources.emplace_back(argv[i]);
    const bool offered = i + 4 < argc && std::string(argv[i + 3]) == "--offered";
    if ((i + 3 != argc && !offered) || sources.empty()) {
        std::fprintf(stderr,
                     "usage: genstitchdata <source file>... -- <AppData folder> <practical folder> "
                     "[--offered <elsewhere file> <screen tree>...]\n");
        return 2;
    }
    OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
    USP::registerCreators();
    USP::CElementDefaultFactory::createInstance();
    USP::CMachineDefaultFactory::createInstance();
    std::map<uint16_t, std::string> ids;
    for (const Category& category : readSources(sources)) {
        for (const Stitch& stitch : category.stitches) {
            if (!ids.emplace(stitch.objectId, stitch.title).second)
                fail(stitch.title,
                     "object id " + std::to_string(stitch.objectId) + " is taken by " + ids[stitch.objectId]);
        }
        writeCategory(category, argv[i + 1], argv[i + 2]);
    }
    if (offered) checkOffered(argv[i + 4], std::vector<std::string>(argv + i + 5, argv + argc));
    return 0;
}
