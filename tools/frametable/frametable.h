#pragma once
// The simulation frame's table (data/ui/frame-controls.csv and data/ui/frame-marks.csv): each
// control of the frame's top level in the window's order, with its place, what it works on, the
// name its place shows, its help page and the mark of the README's picture it falls under; and
// those marks. The reader checks the table: a known kind, a name of its own, a mark that exists
// and meets the control, no control over another that it does not name as standing over, and
// marks that lie apart (no rectangle on another's, no disc on another disc or mark).
#include <cstdint>
#include <string>
#include <vector>

namespace frametable {

struct Control {
    int32_t line = 0;
    std::string name, kind;
    int32_t x = 0, y = 0, width = 0, height = 0;
    std::string what, value, face, help, sets, mark;
    std::vector<std::string> over;  // the earlier controls it stands over
    std::string mm;                 // a hoop's size, WIDTHxHEIGHT
    int32_t mmWidth = 0, mmHeight = 0;
    int32_t cardX = 0, cardY = 0;  // the card's place, for a control in the module card
};

struct Mark {
    int32_t line = 0;
    std::string key;
    int32_t x = 0, y = 0, left = 0, top = 0, right = 0, bottom = 0;  // edges inclusive
    std::string label;
};

struct Table {
    std::vector<Control> controls;
    std::vector<Mark> marks;
};

// The kinds a control may be, in the order of the generated enumeration.
const std::vector<std::string>& kinds();
// Whether a control of the kind lies in the module card, placed from the card's corner (the module's
// switch and the hoops): it meets only the controls in the card.
bool inModuleCard(const std::string& kind);

// Reads the two sources (their texts, and the names their faults are given with); the faults as
// "NAME:LINE: reason", none when the table holds.
std::vector<std::string> read(const std::string& controls, const std::string& controlsName, const std::string& marks,
                              const std::string& marksName, Table& table);

// The C++ header of the table: namespace FrameControls, its Kind, Control and Mark, kControls[] and
// kMarks[], and control(name).
std::string header(const Table& table);

}  // namespace frametable
