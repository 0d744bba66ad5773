#include "ebytables.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "ebylayout.h"
#include "lookcodes.h"
#include "uickelto2/uikelto2sewtables.h"
#include "tablewords.h"

namespace uitables {

namespace {

using UICKelto2::TableLookItem;
using UICKelto2::TableLookOp;
using UICKelto2::TablePlace;

constexpr TablePlace kCentred{1, 0, 1, 0, 0};

struct Bitmap : BitmapLine {
    bool used = false;
    int32_t width = 0;  // of the first widget whose look shows it
    int32_t height = 0;
    bool asIcon = false;
};

std::vector<Bitmap> readBitmaps(const Source& source, std::map<std::string, int32_t>& index) {
    std::vector<Bitmap> bitmaps;
    for (const BitmapLine& line : bitmapLines(source, BitmapRules{}, index)) bitmaps.push_back({line});
    return bitmaps;
}

using Item = LookItem;

struct Look {
    std::string name;
    int32_t line = 0;
    std::string serves;
    int32_t uses = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Item> items;
    int32_t lastState = -1;
};

class LookReader {
public:
    LookReader(const Source& source, const std::map<std::string, int32_t>& index, std::vector<Bitmap>& bitmaps)
        : source_(source), index_(index), bitmaps_(bitmaps) {
        rules_.frameKinds = 7;
        rules_.fonts = 4;
        rules_.alphaWhenGiven = true;
        rules_.modelText = true;
        rules_.bitmap = [this](int32_t line, const std::vector<std::string>& w, bool icon, size_t&) {
            return bitmap(line, unquote(source_, line, w[1]), icon, *look_);
        };
    }

    std::vector<Look> read() {
        std::vector<Look> looks = readNamedLooks<Look>(
            source_,
            [&](const Line& line, const std::vector<std::string>& w, const LookName&) {
                if (w.size() < 4 || w[2] != "serves") fail(source_, line.number, "look NAME serves KIND [WxH] xN");
                Look look;
                look.name = w[1];
                look.line = line.number;
                readServes(line, std::vector<std::string>(w.begin() + 3, w.end()), look);
                return look;
            },
            [&](const Line& line, const std::vector<std::string>&, std::vector<Look>& looks) {
                readState(line, looks.back());
            },
            commons_);
        commons_.checkTaken();
        return looks;
    }

private:
    // KIND [WxH] xN: the widgets the look serves, the first size sizing the pictures it shows.
    void readServes(const Line& line, const std::vector<std::string>& w, Look& look) {
        for (const std::string& word : w) {
            if (!look.serves.empty()) look.serves += ' ';
            look.serves += word;
            const size_t by = word.find('x');
            const bool digits = by != std::string::npos && by > 0 && by + 1 < word.size() &&
                                std::all_of(word.begin(), word.begin() + static_cast<long>(by), ::isdigit) &&
                                std::all_of(word.begin() + static_cast<long>(by) + 1, word.end(), ::isdigit);
            if (by == 0 && word.size() > 1 && std::all_of(word.begin() + 1, word.end(), ::isdigit))
                look.uses = integer(source_, line.number, word.substr(1));
            else if (digits && look.width == 0) {
                look.width = integer(source_, line.number, word.substr(0, by));
                look.height = integer(source_, line.number, word.substr(by + 1));
            }
        }
        if (look.uses < 1) fail(source_, line.number, "a look serves at least one widget (xN)");
    }

    int32_t bitmap(int32_t line, const std::string& name, bool asIcon, const Look& look) {
        auto it = index_.find(name);
        if (it == index_.end()) fail(source_, line, "unknown bitmap \"" + name + "\"");
        // The first look that shows a bitmap says how it is drawn, the first with a size its size.
        Bitmap& b = bitmaps_[static_cast<size_t>(it->second)];
        if (!b.used)
            b.asIcon = asIcon && b.name.compare(0, 6, "BUTTON") != 0 && b.name.compare(0, 5, "PANEL") != 0 &&
                       b.name.compare(0, 11, "PROGRESSBAR") != 0;  // a bar graph's bar fills the widget
        b.used = true;
        if (b.width == 0 && look.width > 0) {
            b.width = look.width;
            b.height = look.height;
        }
        return it->second;
    }

    // "S: item; item ...", states in rising order. The normal, active, selected and pressed
    // aspects get frame kind 1 unless the line gives one; the disabled ones none.
    void readState(const Line& line, Look& look) {
        const size_t colon = line.text.find(':');
        if (colon == std::string::npos) fail(source_, line.number, "a state line is \"state: items\"");
        const int32_t state = integer(source_, line.number, trim(line.text.substr(0, colon)));
        if (state < 0 || state > 6) fail(source_, line.number, "a state is 0 to 6");
        if (state <= look.lastState) fail(source_, line.number, "states rise within a look");
        look.lastState = state;
        const bool based = state == 0 || state == 2 || state == 4 || state == 6;
        std::vector<Item> given;
        const std::vector<std::string> words = wordsOf(trim(line.text.substr(colon + 1)));
        look_ = &look;
        if (const CommonLooks::Common* common = commons_.taken(source_, line.number, {state}, words)) {
            given = commons_.items(source_, line.number, state, *common, words, rules_, nullptr);
        } else {
            for (const std::string& part : splitTop(line.text.substr(colon + 1), ';')) {
                const std::string text = trim(part);
                if (text.empty()) fail(source_, line.number, "an empty item");
                given.push_back(item(line.number, state, wordsOf(text), look));
            }
        }
        std::vector<Item> items;
        bool framed = false;
        for (const Item& it : given) {
            if (it.item.op == TableLookOp::kFrame) {
                if (!based) fail(source_, line.number, "a disabled state gets no frame kind");
                if (framed) fail(source_, line.number, "one frame kind a state");
                framed = true;
                items.insert(items.begin(), it);
            } else {
                items.push_back(it);
            }
        }
        if (based && !framed)
            items.insert(items.begin(),
                         Item{{static_cast<uint8_t>(state), TableLookOp::kFrame, 1, 0, false, kCentred, nullptr}, ""});
        look.items.insert(look.items.end(), items.begin(), items.end());
    }

    Item item(int32_t line, int32_t state, const std::vector<std::string>& w, const Look& look) {
        look_ = &look;
        return readLookItem(source_, line, state, w, rules_);
    }

    const Source& source_;
    const std::map<std::string, int32_t>& index_;
    std::vector<Bitmap>& bitmaps_;
    CommonLooks commons_;
    LookRules rules_;
    const Look* look_ = nullptr;  // the look whose item is read
};

void checkTotals(const Source& bitmapSource, const Source& lookSource, const std::vector<Bitmap>& bitmaps,
                 const std::vector<Look>& looks) {
    totalsOf(lookSource).check("looks", looks.size(), "looks");
    for (const Bitmap& b : bitmaps)
        if (!b.used) fail(bitmapSource, b.line, "bitmap \"" + b.name + "\" is shown by no look");
}

// The names the other manifests draw: the picture manifest (a button as each of its looks) and
// the sewing screens' bitmaps.
std::set<std::string> drawnElsewhere(const Source& pictures, const Source& sewing) {
    std::set<std::string> names = drawnPictures(pictures);
    for (const Line& l : linesOf(sewing)) {
        const std::vector<std::string> w = wordsOf(l.text);
        if (w[0].size() >= 2 && w[0].front() == '"') names.insert(w[0].substr(1, w[0].size() - 2));
    }
    return names;
}

// ---------------------------------------------------------------------------------------------
// Pictures: a recipe per family, coloured by the state word, sized from the widget that shows
// them, drawn on white (the transparent colour); no colour is pure white.

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// A pictogram for the words of a name; "" none.
std::string symbolOf(const std::string& name) {
    struct Word {
        const char* word;
        const char* symbol;
    };
    // The more particular words first; the panel family and pop-ups show no pictogram.
    static const Word words[] = {
        {"ZOOMIN", "plus"},
        {"ZOOMOUT", "minus"},
        {"SETUP", "power"},
        {"POPUP", ""},
        {"EMBROIDERYPAN", "marker"},
        {"SLIDERHANDLE", "circle"},
        {"NEWMOTIF", "plus"},
        {"LOWER_THREAD", "spool"},
        {"PLUS", "plus"},
        {"MINUS", "minus"},
        {"PREV", "left"},
        {"NEXT", "right"},
        {"UP", "up"},
        {"DOWN", "down"},
        {"CLOSE", "close"},
        {"CANCELATION", "close"},
        {"DELETE", "close"},
        {"ALERT", "alert"},
        {"EXCLAMATION", "alert"},
        {"HOURGLASS", "hourglass"},
        {"TIME", "hourglass"},
        {"NEEDLE", "needle"},
        {"PRESSERFOOT", "foot"},
        {"THREADTENSION", "spool"},
        {"BOBBIN", "spool"},
        {"FEEDDOG", "wave"},
        {"STITCHPLATE", "line"},
        {"HOOP", "frame"},
        {"SIZE", "frame"},
        {"SAVE", "save"},
        {"START", "play"},
        {"STITCHOUT", "play"},
        {"FOLDER", "flag"},
        {"MOVE", "right"},
        {"MARKER", "marker"},
        {"CONFIRM", "flag"},
        {"RECOMMENDATION", "heart"},
        {"COLOR", "circle"},
        {"SEARCH", "circle"},
        {"SWITCH", "switch"},
        {"ANIMATION", "spool"},
        {"MORE", "plus"},
    };
    for (const Word& w : words)
        if (contains(name, w.word)) return w.symbol;
    return "";
}

std::string pictureRow(const Bitmap& b) {
    const std::string& name = b.name;
    std::string colours = stateColours(name, 8);
    int32_t width = b.width > 0 ? b.width : 64;
    int32_t height = b.height > 0 ? b.height : 64;
    std::string kind = "panel";
    std::string label = "|";
    const bool numbered = name.compare(0, 5, "ICON_") == 0 && name.size() >= 11;
    if (name.compare(0, 7, "_RASTER") == 0) {
        kind = "wallpaper";
        colours = "C8D4E0 A8B8C8";
        label = "grid";
    } else if (numbered || b.asIcon) {
        // A pictogram on a disc, or the icon's number.
        width = height = iconSide(width, height);
        kind = "icon";
        colours = colours.substr(7) + " " + colours.substr(0, 6) + " " + colours.substr(7);
        const std::string symbol = symbolOf(name);
        label = numbered ? "|" + name.substr(9, 2) + "." + name.substr(12, 2) : symbol + "|";
        if (label == "|") label = "circle|";
    } else if (name.compare(0, 11, "PROGRESSBAR") == 0) {
        colours = contains(name, "BACKGROUND") ? "E0E4E8 8890A0 B8C0C8" : "78C878 2C6C2C 3C9040";
    } else if (name.compare(0, 19, "BUTTONPANELKEYBOARD") == 0 && std::isdigit(static_cast<unsigned char>(name[19]))) {
        label = std::string("|") + name[19];
    } else if (contains(name, "CONFIRMATION")) {
        label = "|OK";
    } else if (width <= 160 && height <= 160) {
        label = symbolOf(name) + "|";  // large panels are backgrounds, without a pictogram
    }
    return name + "," + std::to_string(width) + "," + std::to_string(height) + "," + kind + "," + colours + "," +
           label + ",graphics\n";
}

// ---------------------------------------------------------------------------------------------
// Writing

template <typename T, typename Name>
std::vector<size_t> byName(const std::vector<T>& rows, Name name) {
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return name(rows[a]) < name(rows[b]); });
    return order;
}

std::string write(const std::vector<Bitmap>& bitmaps, const std::vector<Look>& looks) {
    std::ostringstream t;
    t << "// Generated by tools/uitables from data/ui: do not edit.\n"
         "#include \"uickelto2/uikelto2ebytables.h\"\n#include \"uickelto2/uikelto2sewlook.h\"\n\nnamespace "
         "UICKelto2 {\n\n";
    t << bitmapArrays("Eby", bitmaps) << "const uint16_t kEbyBitmapByName[] = {\n";
    for (size_t i : byName(bitmaps, [](const Bitmap& b) { return b.name; })) t << "    " << i << ",\n";
    t << "};\nconst uint16_t kEbyBitmapCount = " << bitmaps.size() << ";\n\n";

    t << "const TableLookItem kEbyLookItems[] = {\n";
    size_t first = 0;
    std::ostringstream rows;
    int32_t calls = 0;
    for (const Look& l : looks) {
        for (const Item& i : l.items) t << lookItemRow(i.item.state, i.item, i.literal ? &i.text : nullptr);
        rows << "    {" << cString(l.name) << ", " << first << ", " << l.items.size() << ", " << cString(l.serves)
             << ", " << l.uses << "},\n";
        first += l.items.size();
        calls += l.uses;
    }
    t << "};\nconst TableLookRow kEbyLookRows[] = {\n" << rows.str() << "};\nconst uint16_t kEbyLookByName[] = {\n";
    for (size_t i : byName(looks, [](const Look& l) { return l.name; })) t << "    " << i << ",\n";
    t << "};\nconst uint16_t kEbyLookCount = " << looks.size() << ";\n";
    t << "const uint16_t kEbyLookCalls = " << calls << ";\n\n}  // namespace UICKelto2\n";
    return t.str();
}

}  // namespace

bool generateEmbroidery(const EbyInputs& inputs, EbyOutputs& outputs, std::string& error) {
    try {
        std::map<std::string, int32_t> index;
        std::vector<Bitmap> bitmaps = readBitmaps(inputs.bitmaps, index);
        const std::vector<Look> looks = LookReader(inputs.looks, index, bitmaps).read();
        checkTotals(inputs.bitmaps, inputs.looks, bitmaps, looks);
        outputs.tables = write(bitmaps, looks);
        std::map<std::string, int32_t> lookIndex;
        for (size_t i = 0; i < looks.size(); ++i) lookIndex[looks[i].name] = static_cast<int32_t>(i);
        outputs.tables += "\n" + ebyLayoutRows(inputs.layout, lookIndex, inputs.catalogue);
        const std::set<std::string> drawn = drawnElsewhere(inputs.pictures, inputs.sewingBitmaps);
        outputs.pictures = "# Generated by tools/uitables from data/ui/bitmaps-embroidery.txt: do not edit.\n";
        for (const Bitmap& b : bitmaps)
            if (!drawn.count(b.name))
                outputs.pictures +=
                    "# from " + inputs.bitmaps.name + ":" + std::to_string(b.line) + "\n" + pictureRow(b);
        return true;
    } catch (const Fault& fault) {
        error = fault.text;
        return false;
    }
}

}  // namespace uitables
