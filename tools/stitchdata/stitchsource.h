#pragma once
// The stitch library's compact sources read into stitches, each made with the processor's own
// element classes and kept in its written forms: the element tree packer's XML of its
// combination and the properties a catalogue knows it by.
//
// Source lines ('#' starts a comment; property values by parameter name):
//   category <Name> [list <id>] [class <name>] [help <page>] [untiled]
//                                            help: the help page its entries give the tiles
//                                            that show them ("w0269"); untiled: its stitches
//                                            are shown on no tile, so their entries carry no
//                                            thumbnail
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
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "usp/aelement.h"

namespace SERI {
class CObj2XMLENVStreamer;
}

namespace stitchdata {

using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;
using ElementPtr = MMU::CRcPtr<USP::AElement>;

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
    std::string help;       // the help page of its entries' tiles
    std::vector<Stitch> stitches;
};

// The categories of the source files in their order, and every parameter id some element of
// their stitches carries.
struct Library {
    std::vector<Category> categories;
    std::set<int32_t> carried;
};

// Stops the tool with "genstitchdata: where: what".
[[noreturn]] void fail(const std::string& where, const std::string& what);

// The element levels, as the default table numbers them.
enum Level { kAnyLevel = 0, kCombinationLevel = 1, kPatternLevel = 2, kSegmentLevel = 3, kActionLevel = 4 };

// The element default table's parameter of the id on the level, or null.
ParameterPtr defaultOf(int16_t id, Level level);

// The XML that write streams.
std::string xmlOf(const std::function<void(SERI::CObj2XMLENVStreamer&)>& write);

// Reads the files, stopping at the first fault with its file and line.
Library readSources(const std::vector<std::string>& files);

}  // namespace stitchdata
