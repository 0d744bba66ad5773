#include "stitchsource.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "bti/cbytearray.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cstringbufferwriter.h"
#include "stitchthumbnail.h"
#include "usp/caction.h"
#include "usp/ccombination.h"
#include "usp/cconstantoperation.h"
#include "usp/celementdefaultfactory.h"
#include "usp/celementfactory.h"
#include "usp/celementpointer.h"
#include "usp/celementtreepacker.h"
#include "usp/cnegativeoperation.h"
#include "usp/cpattern.h"
#include "usp/cproductoperation.h"
#include "usp/cpropertyoperation.h"
#include "usp/csegment.h"
#include "usp/csumoperation.h"
#include "usp/uspparamids.h"

namespace stitchdata {

void fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "genstitchdata: %s: %s\n", where.c_str(), what.c_str());
    std::exit(1);
}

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

namespace {

constexpr uint16_t kCombinationNumber = 43;  // SEW_COMBINATION_NUMBER
constexpr uint16_t kObjectId = 45;           // TQX_PERSISTENT_OBJECT_ID
constexpr uint16_t kClassName = 201;         // TQX_PERSISTENT_CLASS_NAME
constexpr uint16_t kHelp = 346;              // TQX_HELP
constexpr uint16_t kLabel = 437;             // SEW_ELEMENT_COMB_TITLE
// Pattern properties a catalogue entry carries as well: type, ASCII value, allowed in
// combinations, is alphabet.
constexpr uint16_t kEntryProperties[] = {59, 111, 116, 121};

double numberOf(const std::string& text, const std::string& where) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size()) fail(where, "\"" + text + "\" is not a number");
    return value;
}

// Letters are 7 mm high across the needle, centred on it.
constexpr double kGlyphHalfHeight = 3.5;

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
ParameterPtr parameterOf(const std::string& text, const std::string& where, std::set<int32_t>& carried,
                         Level level = kAnyLevel) {
    const auto eq = text.find('=');
    if (eq == std::string::npos) fail(where, "expected NAME=value, got \"" + text + "\"");
    const std::string name = text.substr(0, eq);
    std::string value = text.substr(eq + 1);
    const int16_t id = PARI::CParamInfo::getId(name.c_str());
    if (id <= 0) fail(where, "unknown parameter " + name);
    carried.insert(id);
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
void setScaleAndOffset(USP::AElement* element, std::set<int32_t>& carried, std::initializer_list<uint16_t> scales,
                       std::initializer_list<uint16_t> offsets) {
    carried.insert(scales.begin(), scales.end());
    carried.insert(offsets.begin(), offsets.end());
    for (uint16_t id : scales)
        element->setProperty(ParameterPtr(
            new PARI::CParameter(id, new PARI::CVariant(1.0F), new PARI::CVariant(0.0F), new PARI::CVariant(100.0F))));
    for (uint16_t id : offsets)
        element->setProperty(ParameterPtr(
            new PARI::CParameter(id, new PARI::CVariant(0.0F), new PARI::CVariant(-1.0F), new PARI::CVariant(1.0F))));
}

void setProperties(USP::AElement* element, std::istringstream& in, const std::string& where, Level level,
                   std::set<int32_t>& carried) {
    std::string word;
    while (in >> word) element->setProperty(parameterOf(word, where, carried, level));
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

// The stitch being read: the elements its lines add to, and what the reader keeps of it beside
// its tree.
struct StitchReading {
    Category* category = nullptr;
    Stitch* stitch = nullptr;
    USP::AElement* pattern = nullptr;
    USP::AElement* segment = nullptr;
    // The sum of each segment's action X, in micrometres.
    std::map<USP::AElement*, long> sumX;
    // Each segment's action Y (mm), in order.
    std::map<USP::AElement*, std::vector<double>> feedY;
    // The needle's track (mm): X across the needle, Y along the feed.
    std::vector<std::pair<double, double>> track;
    std::map<USP::AElement*, PlacedX> placedX;
    // Every parameter id some element of the library carries.
    std::set<int32_t>* carried = nullptr;
};

void addAction(StitchReading& r, USP::AElement* segment, float x, float y) {
    segment->addChild(new USP::CAction(x, y, false));
    r.sumX[segment] += std::lround(static_cast<double>(x) * 1000.0);
    r.feedY[segment].push_back(static_cast<double>(y));
    const std::pair<double, double> last = r.track.empty() ? std::pair<double, double>{0, 0} : r.track.back();
    r.track.emplace_back(last.first + x, last.second + y);
}

// The track of each segment placed across as it is sewn with its pattern's stored properties: its
// X range stretched onto the interval from offset over extent (the half step by which the machine
// may move a cutting space onto its resolution is too small to draw).
void placeTrackX(StitchReading& r, USP::AElement* pattern) {
    for (int32_t s = 0; s < pattern->getChildCount(); ++s) {
        const auto placed = r.placedX.find(pattern->getChild(s));
        if (placed == r.placedX.end()) continue;
        const size_t first = placed->second.firstPoint;
        const size_t end = first + static_cast<size_t>(pattern->getChild(s)->getChildCount());
        double low = r.track[first].first, high = low;
        for (size_t i = first; i < end; ++i)
            low = std::min(low, r.track[i].first), high = std::max(high, r.track[i].first);
        const double offset = valueOf(placed->second.offset, pattern);
        const double extent = valueOf(placed->second.extent, pattern);
        const double scale = high - low < 0.001 ? 1.0 : extent / (high - low);
        for (size_t i = first; i < end; ++i) r.track[i].first = (r.track[i].first - low) * scale + offset;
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
void addRun(StitchReading& r, USP::AElement* segment, std::istringstream& in, const std::string& where, bool glyph) {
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
    addAction(r, segment, static_cast<float>(x) / 1000.0F, static_cast<float>(y) / 1000.0F);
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
            addAction(r, segment, static_cast<float>(nx - x) / 1000.0F, static_cast<float>(ny - y) / 1000.0F);
            x = nx;
            y = ny;
        }
    }
    addAction(r, segment, static_cast<float>(-x) / 1000.0F, 0.0F);
}

// The sewing card shows a pattern's overall length, the length dialog its stitch length: SEW_SCALE_Y
// is a share of SEW_SCALE_MEASURE_Y that the segments map to their longest feed. Where the two
// differ (a pattern of several stitches along the feed, a repeated segment) the card shows the
// stitch length as the dialog does (SEW_SHOW_LENGTH_TYPE 1), unless the pattern says otherwise.
void showStitchLengthWhereNotOverall(StitchReading& r, USP::AElement* combination) {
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
                for (const double feed : r.feedY[segment]) {
                    y += feed;
                    low = std::min(low, y);
                    high = std::max(high, y);
                    longest = std::max(longest, std::fabs(feed));
                }
            }
        }
        if (std::fabs((high - low) - longest) > 0.0005) {
            pattern->setProperty(ParameterPtr(new PARI::CParameter(USP::SEW_SHOW_LENGTH_TYPE, new PARI::CVariant(1))));
            r.carried->insert(USP::SEW_SHOW_LENGTH_TYPE);
        }
    }
}

// Every element with children needs at least one action per segment and a
// segment per pattern; X of the actions adds up to 0.
void check(StitchReading& r, const Stitch& stitch) {
    const std::string where = stitch.title;
    if (stitch.combination->getChildCount() == 0) fail(where, "no pattern");
    for (int32_t p = 0; p < stitch.combination->getChildCount(); ++p) {
        USP::AElement* pattern = stitch.combination->getChild(p);
        if (pattern->getChildCount() == 0) fail(where, "a pattern without segments");
        for (int32_t s = 0; s < pattern->getChildCount(); ++s) {
            USP::AElement* segment = pattern->getChild(s);
            if (segment->getChildCount() < 2) fail(where, "a segment with fewer than two actions");
            const long sum = r.sumX[segment];
            if (sum != 0) fail(where, "segment " + std::to_string(s) + " ends " + std::to_string(sum) + " um off");
        }
    }
}

// The properties a catalogue knows the stitch by.
std::vector<ParameterPtr> entryProperties(const StitchReading& r, const Category& category, const Stitch& stitch) {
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
    if (!category.help.empty())
        properties.push_back(ParameterPtr(new PARI::CParameter(kHelp, new PARI::CVariant(category.help))));
    if (category.thumbnails) {
        const std::string picture = thumbnailOf(r.track);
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

// A finished stitch keeps only its written forms: trees come from pools.
void finish(StitchReading& r) {
    if (r.stitch == nullptr) return;
    check(r, *r.stitch);
    showStitchLengthWhereNotOverall(r, r.stitch->combination.get());
    for (int32_t p = 0; p < r.stitch->combination->getChildCount(); ++p)
        placeTrackX(r, r.stitch->combination->getChild(p));
    r.stitch->packer = packerXml(*r.stitch);
    r.stitch->properties = entryProperties(r, *r.category, *r.stitch);
    r.stitch->combination = ElementPtr();
    r.sumX.clear();
    r.feedY.clear();
    r.track.clear();
    r.placedX.clear();
    r.stitch = nullptr;
}

// "category <Name> [list <id>] [class <name>] [help <page>] [untiled]"
void readCategory(StitchReading& r, std::vector<Category>& categories, std::istringstream& in,
                  const std::string& where) {
    categories.emplace_back();
    r.category = &categories.back();
    in >> r.category->name;
    r.category->thumbnails = true;
    std::string key;
    while (in >> key) {
        if (key == "list")
            in >> r.category->list;
        else if (key == "class")
            in >> r.category->className;
        else if (key == "help")
            in >> r.category->help;
        else if (key == "untiled")
            r.category->thumbnails = false;
        else
            fail(where, "unknown category key " + key);
    }
}

// "stitch <object id> <number> <title> [<label>]"
void readStitch(StitchReading& r, std::istringstream& in, const std::string& where) {
    r.category->stitches.emplace_back();
    r.stitch = &r.category->stitches.back();
    Stitch* stitch = r.stitch;
    if (!(in >> stitch->objectId >> stitch->number >> stitch->title)) fail(where, "stitch <id> <n> <title> [<label>]");
    if (stitch->title.size() < 3) fail(where, "a title is two digits and a name");
    std::getline(in >> std::ws, stitch->label);
    stitch->label.erase(stitch->label.find_last_not_of(" \t\r") + 1);
    if (stitch->label.empty() && r.category->thumbnails) fail(where, "a tiled stitch names its tile");
    stitch->combination = ElementPtr(new USP::CCombination(0.0F, 0.0F));
    stitch->combination->setTitle(stitch->title);
    stitch->combination->setProperty(
        parameterOf("SEW_COMBINATION_NUMBER=" + std::to_string(stitch->number), where, *r.carried));
    r.pattern = r.segment = nullptr;
}

// "pattern <title> NAME=value..."
void readPattern(StitchReading& r, std::istringstream& in, const std::string& where) {
    std::string title;
    in >> title;
    USP::AElement* pattern = new USP::CPattern(0.0F, 0.0F);
    r.pattern = pattern;
    pattern->setTitle(title);
    r.stitch->combination->addChild(pattern);
    setScaleAndOffset(pattern, *r.carried, {USP::SEW_PATTERN_SCALE_X, USP::SEW_PATTERN_SCALE_Y},
                      {USP::SEW_PATTERN_OFFSET_X});
    setProperties(pattern, in, where, kPatternLevel, *r.carried);
    r.segment = nullptr;
}

// "segment NAME=value... [RefExtY=<sum>] [RefOffX=<sum> RefExtX=<sum>]"
void readSegment(StitchReading& r, std::istringstream& in, const std::string& where) {
    USP::AElement* pattern = r.pattern;
    USP::AElement* segment = new USP::CSegment(0.0F, 0.0F);
    r.segment = segment;
    pattern->addChild(segment);
    const int32_t number = r.stitch->combination->getChildCount() - 1;
    std::vector<std::string> words;
    for (std::string p; in >> p;) words.push_back(p);
    std::map<std::string, Reference> references;
    const auto keyOf = [](const std::string& word) { return word.substr(0, word.find('=')); };
    // A segment placed across takes neither the scale nor the offset across.
    const auto refers = [&](const char* key) {
        return std::any_of(words.begin(), words.end(), [&](const std::string& word) { return keyOf(word) == key; });
    };
    const bool placed = refers("RefOffX");
    if (placed != refers("RefExtX")) fail(where, "RefOffX and RefExtX come together");
    if (placed)
        setScaleAndOffset(segment, *r.carried, {USP::SEW_SEGMENT_SCALE_Y}, {});
    else
        setScaleAndOffset(segment, *r.carried, {USP::SEW_SEGMENT_SCALE_X, USP::SEW_SEGMENT_SCALE_Y},
                          {USP::SEW_SEGMENT_OFFSET_X});
    for (const std::string& word : words) {
        const std::string key = keyOf(word);
        if (key.size() < word.size() && (key == "RefExtY" || key == "RefOffX" || key == "RefExtX"))
            references[key] = referenceOf(key, word.substr(key.size() + 1), pattern, where);
        else
            segment->setProperty(parameterOf(word, where, *r.carried, kSegmentLevel));
    }
    if (references.count("RefExtY") != 0) segment->setRefExtY(operandOf(references["RefExtY"], number));
    if (placed) {
        segment->setRefOffX(operandOf(references["RefOffX"], number));
        segment->setRefExtX(operandOf(references["RefExtX"], number));
        r.placedX[segment] = {references["RefOffX"], references["RefExtX"], r.track.size()};
    }
}

// "[<n>*] <x> <y> [NAME=value...]", word its first word.
void readAction(StitchReading& r, std::string word, std::istringstream& in, const std::string& where) {
    USP::AElement* segment = r.segment;
    int32_t times = 1;
    if (word.back() == '*') {
        times = static_cast<int32_t>(numberOf(word.substr(0, word.size() - 1), where));
        in >> word;
    }
    std::string y;
    if (!(in >> y)) fail(where, "an action is <x> <y>");
    std::vector<ParameterPtr> properties;
    std::string p;
    while (in >> p) properties.push_back(parameterOf(p, where, *r.carried, kActionLevel));
    for (int32_t i = 0; i < times; ++i) {
        addAction(r, segment, static_cast<float>(numberOf(word, where)), static_cast<float>(numberOf(y, where)));
        USP::AElement* action = segment->getChild(segment->getChildCount() - 1);
        for (const ParameterPtr& property : properties) action->setProperty(ParameterPtr(property->clone()));
    }
}

// One source line, its first word read: each form where the lines before it have opened what it
// adds to.
void readLine(StitchReading& r, std::vector<Category>& categories, const std::string& word, std::istringstream& in,
              const std::string& where) {
    if (word == "category") {
        finish(r);
        readCategory(r, categories, in, where);
    } else if (r.category == nullptr) {
        fail(where, "a category comes first");
    } else if (word == "stitch") {
        finish(r);
        readStitch(r, in, where);
    } else if (r.stitch == nullptr) {
        fail(where, "a stitch comes first");
    } else if (word == "combination") {
        setProperties(r.stitch->combination.get(), in, where, kCombinationLevel, *r.carried);
    } else if (word == "pattern") {
        readPattern(r, in, where);
    } else if (r.pattern == nullptr) {
        fail(where, "a pattern comes first");
    } else if (word == "segment") {
        readSegment(r, in, where);
    } else if (r.segment == nullptr) {
        fail(where, "a segment comes first");
    } else if (word == "refer") {
        referTo(r.stitch->combination.get(), r.segment, in, where);
    } else if (word == "run" || word == "glyph") {
        addRun(r, r.segment, in, where, word == "glyph");
    } else {
        readAction(r, word, in, where);
    }
}

}  // namespace

Library readSources(const std::vector<std::string>& files) {
    Library library;
    for (const std::string& file : files) {
        std::ifstream source(file);
        if (!source) fail(file, "cannot be read");
        StitchReading reading;
        reading.carried = &library.carried;
        std::string line;
        for (int lineNo = 1; std::getline(source, line); ++lineNo) {
            const std::string where = file + ":" + std::to_string(lineNo);
            if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            std::istringstream in(line);
            std::string word;
            if (!(in >> word)) continue;
            readLine(reading, library.categories, word, in, where);
        }
        finish(reading);
    }
    return library;
}

}  // namespace stitchdata
