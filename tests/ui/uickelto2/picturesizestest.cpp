// Every named picture a recorded widget tree shows (trees/*.txt: each built node's size and its
// looks' pictures with their placement) fits the room its widget's alignment leaves it, as the
// kit draws it (the file drawn for that room where there is one): no icon or face straddles its
// widget's frame, and the face behind a button fills the button where it is centred. With
// TQX_UPDATE_REFERENCES=1 the test writes data/ui/picturesizes.csv, the files drawn again for the
// rooms that need them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "uif/cuifalignment.h"
#include "uipictures.h"

namespace uickelto2_tests {

namespace {

// One picture a look shows: where the dump lists it, its slot and placement and its widget.
struct Use {
    std::string where;
    std::string file;
    bool background = false;  // the look's bitmap, else its icon
    bool tiled = false;
    UIF::CUIFAlignment at;
    int32_t width = 0, height = 0;          // the widget's
    bool button = false;                    // the widget is clickable
    bool barGraph = false;                  // the widget is a bar graph: its icon is the bar
    std::vector<UIF::CUIFAlignment> texts;  // the placements of the look's texts and captions
};

std::vector<Use> recordedUses() {
    std::vector<Use> uses;
    for (const auto& entry : std::filesystem::directory_iterator(TQX_SOURCE_DIR "/tests/ui/uickelto2/trees")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        Use widget;
        size_t lookStart = uses.size();  // the first use of the current look
        for (int32_t number = 1; std::getline(in, line); ++number) {
            const size_t text = line.find_first_not_of(' ');
            if (text == std::string::npos) continue;
            const char* rest = line.c_str() + text;
            int32_t width = 0, height = 0;
            char name[128] = {};
            int32_t style = 0, h = 0, x = 0, v = 0, y = 0, reserve = 0;
            if (const size_t size = line.find(" size=");
                size != std::string::npos && line.find(" rect=") < size &&
                std::sscanf(line.c_str() + size, " size=%dx%d", &width, &height) == 2) {
                widget = Use{};
                widget.width = width;
                widget.height = height;
                widget.barGraph = line.find("CUIFBarGraph ") != std::string::npos;
            } else if (std::strncmp(rest, "repeat=", 7) == 0) {
                widget.button = true;
            } else if (std::strncmp(rest, "look ", 5) == 0) {
                lookStart = uses.size();
            } else if (const size_t at = line.rfind(" at=");
                       (std::strncmp(rest, "text ", 5) == 0 || std::strncmp(rest, "caption ", 8) == 0) &&
                       at != std::string::npos &&
                       std::sscanf(line.c_str() + at, " at=%d,%d,%d,%d,%d", &h, &x, &v, &y, &reserve) == 5) {
                for (size_t i = lookStart; i < uses.size(); ++i) uses[i].texts.emplace_back(h, x, v, y, reserve);
            } else if (std::sscanf(rest, "%*[a-z] '%127[^']' style=%d at=%d,%d,%d,%d,%d", name, &style, &h, &x, &v, &y,
                                   &reserve) == 7 &&
                       (std::strncmp(rest, "bitmap ", 7) == 0 || std::strncmp(rest, "icon ", 5) == 0)) {
                Use use = widget;
                use.where = entry.path().filename().string() + ":" + std::to_string(number);
                use.background = rest[0] == 'b';
                use.file = name;
                use.tiled = style == 3;
                use.at = UIF::CUIFAlignment(h, x, v, y, reserve);
                uses.push_back(use);
            }
        }
    }
    return uses;
}

// The pictures of every manifest as the generator reads them, with the sizes table.
std::vector<uigfx::Picture> allPictures() {
    uigfx::Meanings meanings;
    std::vector<uigfx::Picture> pictures;
    std::string error;
    EXPECT_TRUE(uigfx::readMeanings(TQX_PICTURE_MEANINGS, meanings, error) &&
                uigfx::readPictures({TQX_SOURCE_DIR "/data/ui/pictures.csv", TQX_UI_TABLES_DIR "/sewpictures.csv",
                                     TQX_UI_TABLES_DIR "/ebypictures.csv", TQX_UI_TABLES_DIR "/srcpictures.csv",
                                     TQX_UI_TABLES_DIR "/dqppictures.csv", TQX_UI_TABLES_DIR "/museguidepictures.csv",
                                     TQX_UI_TABLES_DIR "/setuppictures.csv"},
                                    meanings, pictures, error) &&
                uigfx::attachSizes(pictures, TQX_PICTURE_SIZES, true, error))
        << error;
    return pictures;
}

struct Drawn {
    const uigfx::Picture* picture = nullptr;
    int32_t width = 0, height = 0;
    std::map<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>> forRoom;  // room: size drawn
};

std::map<std::string, Drawn> drawnFiles(const std::vector<uigfx::Picture>& pictures) {
    std::map<std::string, Drawn> files;
    for (const uigfx::Picture& p : pictures) {
        for (const std::string& file : uigfx::pictureFiles(p)) files.emplace(file, Drawn{&p, p.width, p.height, {}});
        for (const uigfx::Sized& s : p.sized) files[s.file].forRoom[{s.roomWidth, s.roomHeight}] = {s.width, s.height};
    }
    return files;
}

// The pictures the kit draws at their own size whatever the room: patterns and animations.
bool ownSizeOnly(const uigfx::Picture& p) { return p.kind != "panel" && p.kind != "button" && p.kind != "icon"; }

// Whether a text of the use's look starts outside the picture placed at its own size (not one
// that flows beside a picture reserving its room).
bool textBeside(const Use& use, const Drawn& file) {
    if (use.at.reserve() != 0) return false;
    const peg::PegRectangle widget = peg::PegRectangle::sized(0, 0, use.width, use.height);
    const peg::PegRectangle picture = use.at.place(widget, file.width, file.height, nullptr);
    for (const UIF::CUIFAlignment& text : use.texts) {
        const peg::PegRectangle start = text.place(widget, 1, 1, nullptr);
        if (!picture.contains(peg::PegPoint::of(start.left, start.top))) return true;
    }
    return false;
}

// The size a use wants its file drawn at: a face behind a button, a tile or a slider's scale
// behind any widget, and a toned face whose widget writes a text beside it, fill the room along a
// centred axis; a bar graph's bar (a face, not a pictogram) fills it along the bar, so that a full
// bar reaches the graph's start; anything else keeps its size, cut to the room.
std::pair<int32_t, int32_t> wanted(const Use& use, const Drawn& file, const peg::PegRectangle& room) {
    if (use.barGraph && !use.background && file.picture->kind != "icon") {
        if (room.width() >= room.height()) return {room.width(), std::min(file.height, room.height())};
        return {std::min(file.width, room.width()), room.height()};
    }
    // A toned face is one that light texts read on.
    const uigfx::Drawing& drawing = file.picture->drawing;
    const bool panelSized =
        drawing.as<uigfx::word::Tile>() || drawing.as<uigfx::word::Scale>() || (drawing.tone && textBeside(use, file));
    const bool face = use.background && (panelSized || (use.button && file.picture->kind != "icon"));
    auto along = [&](int32_t mode, int32_t own, int32_t roomSide) {
        return face && mode == UIF::CUIFAlignment::kCentre ? roomSide : std::min(own, roomSide);
    };
    return {along(use.at.horizontal(), file.width, room.width()), along(use.at.vertical(), file.height, room.height())};
}

peg::PegRectangle roomOf(const Use& use) { return use.at.room(peg::PegRectangle::sized(0, 0, use.width, use.height)); }

// Rewrites the sizes table from the uses: its comment lines kept, one row per file and room that
// wants another size (the largest any of its uses wants).
void writeSizes(const std::vector<Use>& uses, const std::map<std::string, Drawn>& files) {
    std::map<std::tuple<std::string, int32_t, int32_t>, std::pair<int32_t, int32_t>> rows;
    for (const Use& use : uses) {
        const auto found = files.find(use.file);
        if (use.tiled || found == files.end() || ownSizeOnly(*found->second.picture)) continue;
        const peg::PegRectangle room = roomOf(use);
        if (room.isEmpty() || (room.width() == found->second.width && room.height() == found->second.height)) continue;
        const auto size = wanted(use, found->second, room);
        if (size == std::make_pair(found->second.width, found->second.height)) continue;
        auto [at, added] = rows.try_emplace({use.file, room.width(), room.height()}, size);
        at->second = {std::max(at->second.first, size.first), std::max(at->second.second, size.second)};
    }
    std::string text;
    {
        std::ifstream in(TQX_PICTURE_SIZES);
        std::string line;
        while (std::getline(in, line))
            if (!line.empty() && line[0] == '#') text += line + "\n";
    }
    for (const auto& [key, size] : rows)
        text += std::get<0>(key) + "," + std::to_string(std::get<1>(key)) + "," + std::to_string(std::get<2>(key)) +
                "," + std::to_string(size.first) + "," + std::to_string(size.second) + "\n";
    std::ofstream(TQX_PICTURE_SIZES, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

TEST(PictureSizes, EveryPictureFitsItsWidget) {
    const std::vector<Use> uses = recordedUses();
    ASSERT_GT(uses.size(), 1000u);
    const char* update = std::getenv("TQX_UPDATE_REFERENCES");
    if (update != nullptr && std::string(update) == "1") {
        const std::vector<uigfx::Picture> before = allPictures();
        writeSizes(uses, drawnFiles(before));
    }
    const std::vector<uigfx::Picture> pictures = allPictures();
    const std::map<std::string, Drawn> files = drawnFiles(pictures);
    int32_t faults = 0, checked = 0;
    for (const Use& use : uses) {
        const auto found = files.find(use.file);
        if (use.tiled || found == files.end() || ownSizeOnly(*found->second.picture)) continue;
        const peg::PegRectangle room = roomOf(use);
        if (room.isEmpty()) continue;  // placed out of its widget on purpose: nothing is drawn for it
        ++checked;
        // As the kit draws it: the file drawn for the room, else the file itself.
        const Drawn& file = found->second;
        std::pair<int32_t, int32_t> shown{file.width, file.height};
        if (shown != std::make_pair(room.width(), room.height()))
            if (const auto sized = file.forRoom.find({room.width(), room.height()}); sized != file.forRoom.end())
                shown = sized->second;
        const auto want = wanted(use, file, room);
        const bool fits = shown.first <= room.width() && shown.second <= room.height();
        const bool fills = shown.first >= want.first && shown.second >= want.second;
        if (fits && fills) continue;
        if (++faults <= 20)
            ADD_FAILURE() << use.where << ": " << use.file << " shown " << shown.first << " x " << shown.second
                          << " in a room of " << room.width() << " x " << room.height() << " of a "
                          << (use.button ? "button" : "widget") << " of " << use.width << " x " << use.height
                          << (fits ? " (smaller than its button)" : " (straddles its frame)");
    }
    EXPECT_EQ(faults, 0) << "pictures that do not fit their widgets (TQX_UPDATE_REFERENCES=1 draws them for their "
                            "rooms in data/ui/picturesizes.csv)";
    EXPECT_GT(checked, 1000);
}

}  // namespace uickelto2_tests
