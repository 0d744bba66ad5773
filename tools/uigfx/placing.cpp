/*
 * Works out boxes for drawings inside a picture, and reads the table of extra sizes, adding each
 * accepted row to the picture that writes its file. The box functions are plain arithmetic;
 * attachSizes changes the pictures it is given and stops at the first faulty row.
 */
#include "placing.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>

#include "manifest.h"
#include "packing.h"

namespace uigfx {

using peg::PegRectangle;

// An odd pixel left over goes to the right or bottom.
PegRectangle square(const PegRectangle& box) {
    const int32_t s = std::min(box.width(), box.height());
    return PegRectangle::sized(box.left + (box.width() - s) / 2, box.top + (box.height() - s) / 2, s, s);
}

// With a box from row 0 to 99 and rows 60 to 79 kept clear, 60 rows lie above and 20 below, so the
// box ends at row 59. A tie goes to the part above.
PegRectangle besideRows(PegRectangle box, const Rows& clear) {
    if (clear.bottom <= 0) return box;
    if (clear.top - box.top >= box.bottom - clear.bottom)
        box.bottom = static_cast<int16_t>(std::min<int32_t>(box.bottom, clear.top - 1));
    else
        box.top = static_cast<int16_t>(std::max<int32_t>(box.top, clear.bottom + 1));
    return box;
}

bool attachSizes(std::vector<Picture>& pictures, const std::string& path, bool everyRow, std::string& error) {
    // The loop takes a non-empty error as its sign to stop, so a message left from an earlier call
    // must go first.
    error.clear();
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    // The pointers hold only while the vector does not grow. If two pictures write the same file
    // name, the first one gets the sizes.
    std::map<std::string, Picture*> writer;
    for (Picture& p : pictures)
        for (const std::string& file : pictureFiles(p)) writer.emplace(file, &p);
    std::string line;
    for (int32_t number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = path + ":" + std::to_string(number);
        const std::vector<std::string> f = splitFields(line, ',');
        Sized s;
        if (f.size() == 5) {
            s = {f[0],
                 std::atoi(f[1].c_str()),
                 std::atoi(f[2].c_str()),
                 std::atoi(f[3].c_str()),
                 std::atoi(f[4].c_str()),
                 where};
        }
        // A row with the wrong number of fields looks up an empty name here, but the field count
        // is tested before the result is used.
        const auto found = writer.find(s.file);
        // atoi turns a word into 0, which fails here as a size or as a room smaller than the size.
        if (f.size() != 5 || s.width < 1 || s.height < 1 || s.width > s.roomWidth || s.height > s.roomHeight ||
            s.roomWidth > 4096 || s.roomHeight > 4096) {
            error = where + ": a file, a room and a size of 1 pixel to the room's expected";
        } else if (found == writer.end()) {
            if (everyRow) error = where + ": no manifest writes " + s.file;
        } else if (const std::string& kind = found->second->kind;
                   kind != "panel" && kind != "button" && kind != "icon") {
            error = where + ": " + s.file + " is drawn at its own size only (" + kind + ")";
        } else {
            found->second->sized.push_back(s);
        }
        if (!error.empty()) return false;
    }
    return true;
}

}  // namespace uigfx
