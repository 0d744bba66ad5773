/*
 * Turns the rows of a comma-separated table into a map keyed by picture name, then looks each
 * picture up in that map and copies the row's drawing onto it. readMeanings has to fill the map
 * before attachMeanings searches it. Each row carries its file and line along, so that a drawing
 * that does not fit a picture's kind is reported at the table row, not at the picture.
 */
#include "meanings.h"

#include <fstream>

#include "states.h"

namespace uigfx {

// Stops at the first bad line; the rows read before it stay in the map.
bool readMeanings(const std::string& path, Meanings& meanings, std::string& error) {
    error.clear();
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    for (int32_t number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = path + ":" + std::to_string(number);
        // Without a comma, first is npos and first + 1 wraps to 0, so second is npos too and the
        // one check below covers both cases. Later commas belong to the meaning: "a,b,c,d" gives
        // the meaning "c,d".
        const size_t first = line.find(','), second = line.find(',', first + 1);
        if (second == std::string::npos) {
            error = where + ": name, drawing and meaning expected";
            return false;
        }
        const std::string name = line.substr(0, first), spelt = line.substr(first + 1, second - first - 1);
        const std::string meaning = line.substr(second + 1);
        Drawing drawing;
        if (name.empty() || meaning.empty()) {
            error = where + ": a name and its meaning expected";
        } else if (!readDrawing(spelt, drawing)) {
            error = where + ": unknown drawing " + spelt;
        } else if (drawing.tone && (drawing.as<word::Own>() || drawing.as<word::Motion>())) {
            error = where + ": a picture drawn as its row or its motion says takes no tone";
        } else if (!meanings.emplace(name, Meaning{drawing, meaning, where}).second) {
            // emplace has left the earlier row of this name as it was.
            error = where + ": " + name + " has a meaning already";
        }
        // error was cleared at the start, so text in it means that this row failed.
        if (!error.empty()) return false;
    }
    return true;
}

// Stops at the first picture that fails; those before it have their drawing and state by then.
bool attachMeanings(std::vector<Picture>& pictures, const Meanings& meanings, std::string& error) {
    for (Picture& p : pictures) {
        // The name itself, else the name without its state words one by one.
        std::string name = p.name;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        auto found = meanings.find(name);
        std::string base, state, first;
        while (found == meanings.end() && stripState(name, base, state)) {
            // The first state taken off is the one the picture keeps, however many more have to go
            // before a row is found.
            if (first.empty()) first = state;
            name = base;
            found = meanings.find(name);
        }
        if (found == meanings.end()) {
            error = p.where + ": " + p.name + " has no meaning in the meaning table";
            return false;
        }
        // An animation is drawn as its motion says or as its row does; wallpapers, targets and the
        // placeholder keep their rows' own drawing.
        const Drawing& drawing = found->second.drawing;
        const bool faced = p.kind == "panel" || p.kind == "button" || p.kind == "icon";
        const bool moving = drawing.as<word::Motion>() != nullptr, own = drawing.as<word::Own>() != nullptr;
        // An own drawing passes for every kind; otherwise a motion and an animation must come
        // together.
        if (moving != (p.kind == "animation") && !own) {
            error = found->second.where + ": " + p.name +
                    (moving ? " is no animation to move" : " is drawn as its row says (own) or as a motion");
            return false;
        }
        if (!own && !moving && (!faced || p.archive == "placeholder")) {
            error = found->second.where + ": " + p.name + " is drawn as its row says (own)";
            return false;
        }
        p.drawing = drawing;
        p.state = first.empty() ? "NORMAL" : first;
        if (p.kind == "button")
            for (const char* variant : kButtonVariants) {
                // A variant without a row gets no entry.
                const auto look = meanings.find(p.name + variant);
                if (look != meanings.end()) p.variants[variant] = look->second.drawing;
            }
    }
    return true;
}

}  // namespace uigfx
