/*
 * Holds the default value, minimum and maximum of sewing parameters on four levels (combination,
 * pattern, segment, action), along with a help text for many of them. Constant tables feed it: the
 * id lists choose what each level gets, kDefaultRows supplies the numbers and texts, and
 * kFunctions with kFunctionKeys supply the descriptions. createInstance() builds the single shared
 * factory and fills it, parameters first and descriptions second. After that the getters answer by
 * id with a clone, so callers receive a parameter of their own. setDefaultProperties() can replace
 * the built-in parameters at run time; the descriptions stay as they were.
 */
#include "usp/celementdefaultfactory.h"

#include <string>
#include <vector>

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "usp/cdefaultpropertydescriptiontable.h"
#include "usp/uspparamids.h"

namespace USP {

namespace {

// The one shared factory, or null before the first createInstance() and again after
// deleteInstance(). createInstance() decides by this pointer alone whether there is anything to
// build.
CElementDefaultFactory* defaultFactoryInstance = nullptr;

// Selects which CVariant constructor variantOf() uses, and so which columns of a CDefaultRow
// count: the numeric ones for kBool, kLong and kFloat, the text ones for kString.
enum EValueType { kBool, kLong, kFloat, kString };

// One parameter's default and limits in a form that suits every type. Numbers of all kinds are
// kept as double and converted in variantOf(); a double holds each int32_t exactly, so the
// 2147483647 used for SEW_MAX_SPEED survives the trip, which it would not in a float.
struct CDefaultRow {
    // Lookup key for rowOf(), which takes the first row that matches, so a second row with the
    // same id would never be reached. The value must also fit in 16 bits, because makeDefault()
    // narrows it to uint16_t.
    int32_t id;
    EValueType type;
    // For kBool any value other than 0.0 means true. For kLong the fraction would be cut off, so
    // whole numbers belong here. In kString rows the three numeric columns are ignored and stay at
    // 0.0.
    double defaultValue;
    // May equal the maximum. SEW_ACTION_SKIP, for instance, has 1.0 in all three numeric columns,
    // which gives true as default, minimum and maximum.
    double minValue;
    double maxValue;
    // The three texts are read only for kString rows and are null in the numeric ones. A new
    // kString row needs all three filled, since variantOf() passes the pointer on to CVariant
    // without a test.
    const char* defaultText;
    const char* minText;
    const char* maxText;
};

// The values of every default parameter (the same on each level that holds it).
constexpr CDefaultRow kDefaultRows[] = {
    {SEW_COMBINATION_RELEASE_INFO, kString, 0.0, 0.0, 0.0, "approved", "approved", "approved"},
    {SEW_DESIGN_AUTHOR, kString, 0.0, 0.0, 0.0, "(nameless author)", "(nameless author)", "(nameless author)"},
    {SEW_DESIGN_VERSION, kLong, 0.0, 0.0, 99999.0, nullptr, nullptr, nullptr},
    {SEW_SELECTED_PATTERN_INDEX, kLong, 0.0, 0.0, 1000.0, nullptr, nullptr, nullptr},
    {SEW_COMBINATION_THREAD_TENSION_OFFSET, kFloat, 0.0, -0.5, 0.5, nullptr, nullptr, nullptr},
    {SEW_COMBINATION_REPEAT_COUNT, kLong, 0.0, 0.0, 10.0, nullptr, nullptr, nullptr},
    {SEW_MAX_SPEED, kLong, 2147483647.0, 100.0, 2147483647.0, nullptr, nullptr, nullptr},
    {SEW_BALANCE_X, kFloat, 0.0, -0.5, 0.5, nullptr, nullptr, nullptr},
    {SEW_BALANCE_Y, kFloat, 0.0, -0.5, 0.5, nullptr, nullptr, nullptr},
    {SEW_BALANCE_UPPER_Y, kFloat, 0.0, -0.5, 0.5, nullptr, nullptr, nullptr},
    {SEW_COMBINATION_MIRROR_HORIZONTAL, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_COMBINATION_MIRROR_VERTICAL, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_LENGTH_CONTROL_MODE, kLong, 0.0, 0.0, 7.0, nullptr, nullptr, nullptr},
    {SEW_COMBINATION_NUMBER, kLong, 99.0, 0.0, 99999.0, nullptr, nullptr, nullptr},
    {SEW_COMBINATION_ORIENTATION_ANGLE, kFloat, 0.0, 0.0, 360.0, nullptr, nullptr, nullptr},
    {SEW_DEDICATED_PRESSER_FOOT_PRESSURE, kFloat, 0.5, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_SIBLING_INDEX, kLong, 0.0, 0.0, 1000.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_NUMBER, kLong, 99.0, 0.0, 99999.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_ZOOM_X, kFloat, 1.0, 0.01, 100.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_ZOOM_Y, kFloat, 1.0, 0.01, 100.0, nullptr, nullptr, nullptr},
    {SEW_CHANGE_PATTERN_OFFSET_X, kLong, 0.0, -1000000.0, 1000000.0, nullptr, nullptr, nullptr},
    {SEW_CHANGE_PATTERN_OFFSET_Y, kLong, 0.0, -1000000.0, 1000000.0, nullptr, nullptr, nullptr},
    {SEW_CHANGE_PATTERN_OFFSET_BALANCE_X, kLong, 0.0, -1000000.0, 1000000.0, nullptr, nullptr, nullptr},
    {SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y, kLong, 0.0, -1000000.0, 1000000.0, nullptr, nullptr, nullptr},
    {SEW_BASELINE_POSITION, kFloat, 2.2, -100.0, 100.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_OFFSET_X, kFloat, 0.0, -1.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_SCALE_X, kFloat, 1.0, 0.0, 100.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_SCALE_Y, kFloat, 1.0, 0.0, 100.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_EXTREMA_X, kFloat, 9.0, 0.0, 1000.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_EXTREMA_Y, kFloat, 3.0, 0.0, 1000.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_REPEAT_COUNT, kLong, 0.0, 0.0, 10.0, nullptr, nullptr, nullptr},
    {SEW_BREAK_AT_END, kLong, 1.0, 0.0, 3.0, nullptr, nullptr, nullptr},
    {SEW_DISTORTION_X, kFloat, 0.0, -0.5, 0.5, nullptr, nullptr, nullptr},
    {SEW_DISTORTION_Y, kFloat, 0.0, -0.5, 0.5, nullptr, nullptr, nullptr},
    {SEW_THREAD_TENSION, kFloat, 0.5, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_THREAD_TENSION_STRATEGY, kLong, 0.0, 0.0, 99.0, nullptr, nullptr, nullptr},
    {SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING, kLong, 0.0, 0.0, 99.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_TIE_UP_STRATEGY, kLong, 0.0, 0.0, 99.0, nullptr, nullptr, nullptr},
    {SEW_SCALE_X_RESTRICTION, kFloat, 1.0, 0.0, 100.0, nullptr, nullptr, nullptr},
    {SEW_SCALE_Y_RESTRICTION, kFloat, 1.0, 0.0, 100.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_MIRROR_HORIZONTAL, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_MIRROR_VERTICAL, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_IS_ALPHABET_TYPE, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_INSERT_SECURING_STITCHES, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {DQP_INSERT_SECURING_STITCHES, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_ELONGATION_FACTOR, kLong, 1.0, 1.0, 5.0, nullptr, nullptr, nullptr},
    {SEW_ELONGATION_SIZE_FACTOR, kFloat, 1.0, 0.1, 1000.0, nullptr, nullptr, nullptr},
    {SEW_STITCH_DENSITY, kFloat, 0.0, 0.0, 1000.0, nullptr, nullptr, nullptr},
    {SEW_FINALIZE_PATTERN, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_ASCII_VALUE, kLong, 0.0, 0.0, 99999.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_FAMILY, kString, 0.0, 0.0, 0.0, "(ToDo: description for pattern family)",
     "(ToDo: description for pattern family)", "(ToDo: description for pattern family)"},
    {SEW_PATTERN_FAMILY_INDEX, kLong, 0.0, 0.0, 99999.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_DARNING_LENGTH, kFloat, 10.0, 4.0, 100.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_CUTTING_SPACE_LENGTH, kFloat, 10.0, 4.0, 100.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_CUTTING_SPACE_WIDTH, kFloat, 0.37, 0.0, 10.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_CUTTING_SPACE_SYMETRY_IS_RIGHT, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_SHOW_PENETRATION_POINT, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {TQX_PRESSER_FOOT_RECOMMENDATION, kString, 0.0, 0.0, 0.0, "(...)", "", ""},
    {TQX_PRESSER_FOOT_ALTERNATIVES, kString, 0.0, 0.0, 0.0, "(...)", "", ""},
    {TQX_PRESSER_FOOT_ACCESSORIES, kString, 0.0, 0.0, 0.0, "(...)", "", ""},
    {TQX_NEEDLE_RECOMMENDATION, kString, 0.0, 0.0, 0.0, "(...)", "", ""},
    {TQX_NEEDLE_ALTERNATIVES, kString, 0.0, 0.0, 0.0, "(...)", "", ""},
    {TQX_NEEDLE_ACCESSORIES, kString, 0.0, 0.0, 0.0, "(...)", "", ""},
    {TQX_STITCH_PLATE_RECOMMENDATION, kString, 0.0, 0.0, 0.0, "(...)", "", ""},
    {TQX_STITCH_PLATE_ALTERNATIVES, kString, 0.0, 0.0, 0.0, "(...)", "", ""},
    {TQX_STITCH_PLATE_ACCESSORIES, kString, 0.0, 0.0, 0.0, "(...)", "", ""},
    {SEW_SHOW_LENGTH_TYPE, kLong, 0.0, 0.0, 100.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_TYPE, kLong, 0.0, 0.0, 100.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_INITIAL_WIDTH, kFloat, 4.0, 0.0, 100.0, nullptr, nullptr, nullptr},
    {SEW_SNAPSHOT_SEGMENT_LENGTH, kFloat, 10.0, 0.0, 100.0, nullptr, nullptr, nullptr},
    {SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_LMS_IS_ACTIVE, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_STITCH_COUNTER_IS_ACTIVE, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_MM_COUNTER_IS_ACTIVE, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_MANUAL_IS_ACTIVE, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_TAPERING_IS_ACTIVE, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_TAPERING_CENTER_LINE_POSITION, kFloat, -1.0, -1.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_TAPERING_ANGLE, kFloat, 45.0, 0.0, 90.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_TAPERING_LENGTH, kFloat, 40.0, -10000.0, 10000.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_HAS_SIDEWAY_MOTION, kBool, 1.0, 1.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_NEEDS_FEED_DOG_INACTIVE, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_ORIENTATION_ANGLE, kFloat, 0.0, 0.0, 360.0, nullptr, nullptr, nullptr},
    {SEW_PATTERN_TEMPORARY_BREAK_AT_END_NOT_ALLOWED, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_SKIP_STITCHES_COUNT, kLong, 0.0, 0.0, 99999.0, nullptr, nullptr, nullptr},
    {SEW_HIDDEN_SEGMENT, kBool, 1.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_SEGMENT_OFFSET_X, kFloat, 0.0, -1.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_SEGMENT_SCALE_X, kFloat, 1.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_SEGMENT_SCALE_Y, kFloat, 1.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_SEGMENT_REPEAT_COUNT, kLong, 0.0, 0.0, 10.0, nullptr, nullptr, nullptr},
    {SEW_SEGMENT_CHANGE, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_STITCH_COUNTER_AMOUNT, kLong, 5.0, 0.0, 10000.0, nullptr, nullptr, nullptr},
    {SEW_MM_COUNTER_AMOUNT, kFloat, 40.0, 0.0, 100000.0, nullptr, nullptr, nullptr},
    {SEW_SEGMENT_MIRROR_HORIZONTAL, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_SEGMENT_MIRROR_VERTICAL, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_ELONGATION_STYLE, kLong, 2.0, 1.0, 2.0, nullptr, nullptr, nullptr},
    {SEW_LMS_CURRENT_LENGTH, kFloat, 0.0, -10000000.0, 10000000.0, nullptr, nullptr, nullptr},
    {SEW_DYNAMIC_FEED_RANGE, kFloat, 0.2, 0.2, 2.0, nullptr, nullptr, nullptr},
    {SEW_SEGMENT_SUPPRESS_LOCAL_SCALE_Y, kBool, 1.0, 1.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION, kFloat, -1.0, -1.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_SEGMENT_TAPERING_ANGLE, kFloat, 45.0, 0.0, 90.0, nullptr, nullptr, nullptr},
    {SEW_SEGMENT_LENGTH, kFloat, 9.0, -10000.0, 10000.0, nullptr, nullptr, nullptr},
    {SEW_UPPER_FEED_Y_FACTOR, kFloat, 1.0, 0.0, 2.0, nullptr, nullptr, nullptr},
    {SEW_UPPER_FEED_Y_OFFSET, kFloat, 0.0, -6.0, 6.0, nullptr, nullptr, nullptr},
    {SEW_SEGMENT_HAS_SELECTIVE_BALANCE_X, kBool, 1.0, 1.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_SEGMENT_HAS_SELECTIVE_BALANCE_Y, kBool, 1.0, 1.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_ACTION_ALLOW_ADJUST_Y, kBool, 0.0, 0.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_ACTION_HAS_TO_BE_X_BALANCED, kBool, 1.0, 1.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_ACTION_HAS_TO_BE_Y_BALANCED, kBool, 1.0, 1.0, 1.0, nullptr, nullptr, nullptr},
    {SEW_ACTION_SKIP, kBool, 1.0, 1.0, 1.0, nullptr, nullptr, nullptr},
};
// Parameters a combination gets from createDefaultProperties(). An id missing here makes
// getDefaultCombinationProperty() return a null handle even if kDefaultRows has a row for it:
// SEW_THREAD_TENSION is such a case, as only the other three levels list it. Conversely, each id
// listed here needs a row, or rowOf() ends in TQX_FATAL while the factory is being created.
constexpr int32_t kCombinationIds[] = {
    SEW_COMBINATION_RELEASE_INFO,
    SEW_DESIGN_AUTHOR,
    SEW_DESIGN_VERSION,
    SEW_SELECTED_PATTERN_INDEX,
    SEW_COMBINATION_THREAD_TENSION_OFFSET,
    SEW_COMBINATION_REPEAT_COUNT,
    SEW_MAX_SPEED,
    SEW_BALANCE_X,
    SEW_BALANCE_Y,
    SEW_BALANCE_UPPER_Y,
    SEW_COMBINATION_MIRROR_HORIZONTAL,
    SEW_COMBINATION_MIRROR_VERTICAL,
    SEW_LENGTH_CONTROL_MODE,
    SEW_COMBINATION_NUMBER,
    SEW_COMBINATION_ORIENTATION_ANGLE,
    SEW_DEDICATED_PRESSER_FOOT_PRESSURE,
    SEW_PATTERN_SIBLING_INDEX,
};
// Parameters of the pattern level. Some ids, such as SEW_BALANCE_X and SEW_MAX_SPEED, are also in
// the combination and segment lists; each level then gets its own CParameter built from the same
// row. SEW_DESIGN_AUTHOR is the one id whose texts differ here, because fill() replaces them with
// kPatternAuthor.
constexpr int32_t kPatternIds[] = {
    SEW_PATTERN_SIBLING_INDEX,
    SEW_PATTERN_NUMBER,
    SEW_PATTERN_ZOOM_X,
    SEW_PATTERN_ZOOM_Y,
    SEW_DEDICATED_PRESSER_FOOT_PRESSURE,
    SEW_CHANGE_PATTERN_OFFSET_X,
    SEW_CHANGE_PATTERN_OFFSET_Y,
    SEW_CHANGE_PATTERN_OFFSET_BALANCE_X,
    SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y,
    SEW_BASELINE_POSITION,
    SEW_PATTERN_OFFSET_X,
    SEW_PATTERN_SCALE_X,
    SEW_PATTERN_SCALE_Y,
    SEW_PATTERN_EXTREMA_X,
    SEW_PATTERN_EXTREMA_Y,
    SEW_PATTERN_REPEAT_COUNT,
    SEW_BREAK_AT_END,
    SEW_MAX_SPEED,
    SEW_DISTORTION_X,
    SEW_DISTORTION_Y,
    SEW_BALANCE_X,
    SEW_BALANCE_Y,
    SEW_BALANCE_UPPER_Y,
    SEW_THREAD_TENSION,
    SEW_THREAD_TENSION_STRATEGY,
    SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING,
    SEW_PATTERN_TIE_UP_STRATEGY,
    SEW_SCALE_X_RESTRICTION,
    SEW_SCALE_Y_RESTRICTION,
    SEW_PATTERN_MIRROR_HORIZONTAL,
    SEW_PATTERN_MIRROR_VERTICAL,
    SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE,
    SEW_PATTERN_IS_ALPHABET_TYPE,
    SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE,
    SEW_INSERT_SECURING_STITCHES,
    DQP_INSERT_SECURING_STITCHES,
    SEW_ELONGATION_FACTOR,
    SEW_ELONGATION_SIZE_FACTOR,
    SEW_STITCH_DENSITY,
    SEW_DESIGN_VERSION,
    SEW_DESIGN_AUTHOR,
    SEW_FINALIZE_PATTERN,
    SEW_PATTERN_ASCII_VALUE,
    SEW_PATTERN_FAMILY,
    SEW_PATTERN_FAMILY_INDEX,
    SEW_PATTERN_DARNING_LENGTH,
    SEW_PATTERN_CUTTING_SPACE_LENGTH,
    SEW_PATTERN_CUTTING_SPACE_WIDTH,
    SEW_PATTERN_CUTTING_SPACE_SYMETRY_IS_RIGHT,
    SEW_PATTERN_SHOW_PENETRATION_POINT,
    TQX_PRESSER_FOOT_RECOMMENDATION,
    TQX_PRESSER_FOOT_ALTERNATIVES,
    TQX_PRESSER_FOOT_ACCESSORIES,
    TQX_NEEDLE_RECOMMENDATION,
    TQX_NEEDLE_ALTERNATIVES,
    TQX_NEEDLE_ACCESSORIES,
    TQX_STITCH_PLATE_RECOMMENDATION,
    TQX_STITCH_PLATE_ALTERNATIVES,
    TQX_STITCH_PLATE_ACCESSORIES,
    SEW_SHOW_LENGTH_TYPE,
    SEW_PATTERN_TYPE,
    SEW_PATTERN_INITIAL_WIDTH,
    SEW_SNAPSHOT_SEGMENT_LENGTH,
    SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED,
    SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED,
    SEW_LMS_IS_ACTIVE,
    SEW_STITCH_COUNTER_IS_ACTIVE,
    SEW_MM_COUNTER_IS_ACTIVE,
    SEW_MANUAL_IS_ACTIVE,
    SEW_TAPERING_IS_ACTIVE,
    SEW_PATTERN_TAPERING_CENTER_LINE_POSITION,
    SEW_PATTERN_TAPERING_ANGLE,
    SEW_PATTERN_TAPERING_LENGTH,
    SEW_PATTERN_HAS_SIDEWAY_MOTION,
    SEW_PATTERN_NEEDS_FEED_DOG_INACTIVE,
    SEW_PATTERN_ORIENTATION_ANGLE,
    SEW_PATTERN_TEMPORARY_BREAK_AT_END_NOT_ALLOWED,
    SEW_SKIP_STITCHES_COUNT,
};
// Parameters of the segment level. Ids with SEGMENT in their name sit beside general ones such as
// SEW_BREAK_AT_END, whose limits are shared with the other levels. To give a shared id other
// limits for segments alone, changing its row is not enough, since that would change every level
// listing it.
constexpr int32_t kSegmentIds[] = {
    SEW_HIDDEN_SEGMENT,
    SEW_SEGMENT_OFFSET_X,
    SEW_SEGMENT_SCALE_X,
    SEW_SEGMENT_SCALE_Y,
    SEW_SEGMENT_REPEAT_COUNT,
    SEW_SEGMENT_CHANGE,
    SEW_STITCH_COUNTER_AMOUNT,
    SEW_MM_COUNTER_AMOUNT,
    SEW_BREAK_AT_END,
    SEW_MAX_SPEED,
    SEW_DISTORTION_X,
    SEW_DISTORTION_Y,
    SEW_BALANCE_X,
    SEW_BALANCE_Y,
    SEW_BALANCE_UPPER_Y,
    SEW_THREAD_TENSION,
    SEW_THREAD_TENSION_STRATEGY,
    SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING,
    SEW_SCALE_X_RESTRICTION,
    SEW_SCALE_Y_RESTRICTION,
    SEW_SEGMENT_MIRROR_HORIZONTAL,
    SEW_SEGMENT_MIRROR_VERTICAL,
    SEW_ELONGATION_STYLE,
    SEW_LMS_CURRENT_LENGTH,
    SEW_DYNAMIC_FEED_RANGE,
    SEW_SEGMENT_SUPPRESS_LOCAL_SCALE_Y,
    SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION,
    SEW_SEGMENT_TAPERING_ANGLE,
    SEW_SEGMENT_LENGTH,
    SEW_UPPER_FEED_Y_FACTOR,
    SEW_UPPER_FEED_Y_OFFSET,
    SEW_SEGMENT_HAS_SELECTIVE_BALANCE_X,
    SEW_SEGMENT_HAS_SELECTIVE_BALANCE_Y,
};
// Parameters of the action level, the shortest of the four lists. The first four ids are shared
// with patterns and segments, the last four occur on this level only.
constexpr int32_t kActionIds[] = {
    SEW_BREAK_AT_END,
    SEW_THREAD_TENSION,
    SEW_THREAD_TENSION_STRATEGY,
    SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING,
    SEW_ACTION_ALLOW_ADJUST_Y,
    SEW_ACTION_HAS_TO_BE_X_BALANCED,
    SEW_ACTION_HAS_TO_BE_Y_BALANCED,
    SEW_ACTION_SKIP,
};

// The pattern level's author differs from the combination's.
constexpr const char* kPatternAuthor = "(ToDo: description for nameless author)";

// Source data for one block of help text, which appendEntry() turns into lines. The strings in
// activation, links and outputs are lists with ", " between the items, and the split relies on
// exactly that comma and space.
struct CFunctionEntry {
    // What entryOf() searches for; it has to be unique. Where two entries print the same code, the
    // key gets a suffix: "OFI-0510" is the tension of the combination and "OFI-0510/S" its tension
    // strategy, yet both are headed OFI-0510.
    const char* key;
    // The text printed in the heading. It is not used for lookup and may occur more than once.
    const char* code;
    const char* title;
    // Printed in the heading and also added to each listed item that names no level of its own, so
    // a wrong word here shows up in several lines of the text.
    const char* level;
    // Must not be null: unlike links and outputs, this section is written without a test. An item
    // that belongs to a different level carries " on level " itself, as in the strategy entries
    // for patterns, segments and actions.
    const char* activation;
    // Null leaves the whole section out, heading included, whereas "(none)" prints the heading
    // followed by a line saying "(none)". The four strategy entries with the "/S" suffix use null.
    const char* links;
    // Follows the same rule as links. Only "OFI-0530/S" and "OFI-0540/S" have null here, so their
    // text ends after the activation section.
    const char* outputs;
    // Adds a second blank line after the entry. Only "OFI-0540/S" sets it.
    bool extraEmptyLine;
};

// code key, code, title, level, activation, control links, state outputs (null: no section)
const CFunctionEntry kFunctions[] = {
    {"FAB-0230", "FAB-0230", "automatic fade and break for an action", "Action", "SEW_BREAK_AT_END (required)",
     "SEW_BREAK_AT_END", "(none)", false},
    {"FAB-0200", "FAB-0200", "automatic fade and break for the combination", "Combination",
     "SEW_BREAK_AT_END (required)", "SEW_BREAK_AT_END", "(none)", false},
    {"FAB-0210", "FAB-0210", "automatic fade and break for a pattern", "Pattern", "SEW_BREAK_AT_END (required)",
     "SEW_BREAK_AT_END", "(none)", false},
    {"FAB-0220", "FAB-0220", "automatic fade and break for a segment", "Segment", "SEW_BREAK_AT_END (required)",
     "SEW_BREAK_AT_END", "(none)", false},
    {"RPT-0100", "RPT-0100", "counted repetition of the combination", "Combination",
     "SEW_COMBINATION_REPEAT_COUNT (required)", "SEW_COMBINATION_REPEAT_COUNT", "SEW_COMBINATION_REPEAT_REMAINDER",
     false},
    {"RPT-0110", "RPT-0110", "counted repetition of a pattern", "Pattern", "SEW_PATTERN_REPEAT_COUNT (required)",
     "SEW_PATTERN_REPEAT_COUNT", "SEW_PATTERN_REPEAT_REMAINDER", false},
    {"RPT-0120", "RPT-0120", "counted repetition of a segment", "Segment", "SEW_SEGMENT_REPEAT_COUNT (required)",
     "SEW_SEGMENT_REPEAT_COUNT", "SEW_SEGMENT_REPEAT_REMAINDER", false},
    {"RPT-0200", "RPT-0200", "endless repetition of a segment until user triggers", "Segment",
     "SEW_SEGMENT_CHANGE (required)", "SEW_SEGMENT_CHANGE", "(none)", false},
    {"MSR-0310", "MSR-0310", "prepare a segment for user-defined length measurement with LMS", "Segment",
     "SEW_LMS_CURRENT_LENGTH (required), SEW_SEGMENT_CHANGE (required)", "SEW_LMS_CURRENT_LENGTH, SEW_SEGMENT_CHANGE",
     "(none)", false},
    {"MSR-0360", "MSR-0360", "prepare a segment for user-defined length measurement with stitch-counting", "Segment",
     "SEW_STITCH_COUNTER_AMOUNT (required), SEW_SEGMENT_CHANGE (required)",
     "SEW_STITCH_COUNTER_AMOUNT, SEW_SEGMENT_CHANGE", "(none)", false},
    {"OFG-0100", "OFG-0100", "mirror horizontal of the combination", "Combination",
     "SEW_COMBINATION_MIRROR_HORIZONTAL (required)", "SEW_COMBINATION_MIRROR_HORIZONTAL", "(none)", false},
    {"OFG-0110", "OFG-0110", "mirror horizontal of a pattern", "Pattern", "SEW_PATTERN_MIRROR_HORIZONTAL (required)",
     "SEW_PATTERN_MIRROR_HORIZONTAL", "(none)", false},
    {"OFG-0120", "OFG-0120", "mirror horizontal of a segment", "Segment", "SEW_SEGMENT_MIRROR_HORIZONTAL (required)",
     "SEW_SEGMENT_MIRROR_HORIZONTAL", "(none)", false},
    {"OFG-0210", "OFG-0210", "x-offset for a pattern", "Pattern", "SEW_PATTERN_OFFSET_X (required)", "SEW_OFFSET_X",
     "SEW_PATTERN_OFFSET_X", false},
    {"OFG-0220", "OFG-0220", "x-scale for a pattern", "Pattern", "SEW_PATTERN_SCALE_X (required)", "SEW_SCALE_X",
     "SEW_PATTERN_SCALE_X", false},
    {"OFG-0230", "OFG-0230", "y-scale for a pattern", "Pattern", "SEW_PATTERN_SCALE_Y (required)", "SEW_SCALE_Y",
     "SEW_PATTERN_SCALE_Y", false},
    {"OFG-0310", "OFG-0310", "x-offset for a segment", "Segment", "SEW_SEGMENT_OFFSET_X (required)", "SEW_OFFSET_X",
     "SEW_SEGMENT_OFFSET_X", false},
    {"OFG-0320", "OFG-0320", "x-scale for a segment", "Segment", "SEW_SEGMENT_SCALE_X (required)", "SEW_SCALE_X",
     "SEW_SEGMENT_SCALE_X", false},
    {"OFG-0330", "OFG-0330", "y-scale for a segment", "Segment", "SEW_SEGMENT_SCALE_Y (required)", "SEW_SCALE_Y",
     "SEW_SEGMENT_SCALE_Y", false},
    {"OFG-0700", "OFG-0700", "restrict scaling in X-direction for a pattern", "Pattern",
     "SEW_SCALE_X_RESTRICTION (optional)", "(none)", "SEW_SCALE_X_RESTRICTION", false},
    {"OFG-0710", "OFG-0710", "restrict scaling in X-direction for a segment", "Segment",
     "SEW_SCALE_X_RESTRICTION (optional)", "(none)", "SEW_SCALE_X_RESTRICTION", false},
    {"OFG-0750", "OFG-0750", "restrict scaling in Y-direction for a pattern", "Pattern",
     "SEW_SCALE_Y_RESTRICTION (optional)", "(none)", "SEW_SCALE_Y_RESTRICTION", false},
    {"OFG-0760", "OFG-0760", "restrict scaling in Y-direction for a segment", "Segment",
     "SEW_SCALE_Y_RESTRICTION (optional)", "(none)", "SEW_SCALE_Y_RESTRICTION", false},
    {"OFG-0800", "OFG-0800", "insert skip-stitches for a segment - _quimbrel_", "Segment",
     "SEW_SKIP_STITCHES_COUNT (optional)", "SEW_SKIP_STITCHES_COUNT", "(none)", false},
    {"OFS-0100", "OFS-0100", "elongate the combination", "Combination", "SEW_ELONGATION_FACTOR (required)",
     "SEW_ELONGATION_FACTOR", "(none)", false},
    {"OFS-0110", "OFS-0110", "elongate a pattern", "Pattern", "SEW_ELONGATION_FACTOR (required)",
     "SEW_ELONGATION_FACTOR", "(none)", false},
    {"OFS-0120", "OFS-0120", "elongate a segment", "Segment", "SEW_ELONGATION_FACTOR (required)",
     "SEW_ELONGATION_FACTOR", "(none)", false},
    {"OFS-0200", "OFS-0200", "set the elongation-style of the combination", "Combination",
     "SEW_ELONGATION_STYLE (required)", "(none)", "SEW_ELONGATION_STYLE", false},
    {"OFS-0210", "OFS-0210", "set the elongation-style of a pattern", "Pattern", "SEW_ELONGATION_STYLE (required)",
     "(none)", "SEW_ELONGATION_STYLE", false},
    {"OFS-0220", "OFS-0220", "set the elongation-style of a segment", "Segment", "SEW_ELONGATION_STYLE (required)",
     "(none)", "SEW_ELONGATION_STYLE", false},
    {"OFS-0300", "OFS-0300", "mirror vertical of the combination", "Combination",
     "SEW_COMBINATION_MIRROR_VERTICAL (required)", "SEW_COMBINATION_MIRROR_VERTICAL", "(none)", false},
    {"OFS-0310", "OFS-0310", "mirror vertical of a pattern", "Pattern", "SEW_PATTERN_MIRROR_VERTICAL (required)",
     "SEW_PATTERN_MIRROR_VERTICAL", "(none)", false},
    {"OFS-0320", "OFS-0320", "mirror vertical of a segment", "Segment", "SEW_SEGMENT_MIRROR_VERTICAL (required)",
     "SEW_SEGMENT_MIRROR_VERTICAL", "(none)", false},
    {"OFS-0410", "OFS-0410", "insert securing stitches at the end of a pattern", "Pattern",
     "SEW_INSERT_SECURING_STITCHES (required)", "SEW_INSERT_SECURING_STITCHES", "(none)", false},
    {"OFS-0410/DQP", "OFS-0410", "insert DQP securing stitches immediately on active Stitch", "Pattern",
     "DQP_INSERT_SECURING_STITCHES (required)", "DQP_INSERT_SECURING_STITCHES", "(none)", false},
    {"OFS-0500", "OFS-0500", "concatenation stitches between patterns", "Pattern", "SEW_FINALIZE_PATTERN (required)",
     "(none)", "SEW_FINALIZE_PATTERN", false},
    {"OFI-0110", "OFI-0110", "limitation of speed for the combination", "Combination", "SEW_MAX_SPEED (required)",
     "SEW_MAX_SPEED", "(none)", false},
    {"OFI-0120", "OFI-0120", "limitation of speed for a pattern", "Pattern", "SEW_MAX_SPEED (required)",
     "SEW_MAX_SPEED", "(none)", false},
    {"OFI-0130", "OFI-0130", "limitation of speed for a segment", "Segment", "SEW_MAX_SPEED (required)",
     "SEW_MAX_SPEED", "(none)", false},
    {"OFI-0140", "OFI-0140", "limitation of speed for an action", "Action", "SEW_MAX_SPEED (required)", "SEW_MAX_SPEED",
     "(none)", false},
    {"OFI-0210", "OFI-0210", "balance in x-direction for the combination", "Combination", "SEW_BALANCE_X (required)",
     "SEW_BALANCE_X", "(none)", false},
    {"OFI-0220", "OFI-0220", "balance in x-direction for a pattern", "Pattern", "SEW_BALANCE_X (required)",
     "SEW_BALANCE_X", "(none)", false},
    {"OFI-0230", "OFI-0230", "balance in x-direction for a segment", "Segment", "SEW_BALANCE_X (required)",
     "SEW_BALANCE_X", "(none)", false},
    {"OFI-0240", "OFI-0240", "balance in x-direction for an action", "Action", "SEW_BALANCE_X (required)",
     "SEW_BALANCE_X", "(none)", false},
    {"OFI-0310", "OFI-0310", "balance in y-direction for the combination", "Combination", "SEW_BALANCE_Y (required)",
     "SEW_BALANCE_Y", "(none)", false},
    {"OFI-0320", "OFI-0320", "balance in y-direction for a pattern", "Pattern", "SEW_BALANCE_Y (required)",
     "SEW_BALANCE_Y", "(none)", false},
    {"OFI-0330", "OFI-0330", "balance in y-direction for a segment", "Segment", "SEW_BALANCE_Y (required)",
     "SEW_BALANCE_Y", "(none)", false},
    {"OFI-0340", "OFI-0340", "balance in y-direction for an action", "Action", "SEW_BALANCE_Y (required)",
     "SEW_BALANCE_Y", "(none)", false},
    {"OFI-0510", "OFI-0510", "set thread-tension for the combination", "Combination", "SEW_THREAD_TENSION (required)",
     "SEW_THREAD_TENSION", "(none)", false},
    {"OFI-0520", "OFI-0520", "set thread-tension for a pattern", "Pattern", "SEW_THREAD_TENSION (required)",
     "SEW_THREAD_TENSION", "(none)", false},
    {"OFI-0530", "OFI-0530", "set thread-tension for a segment", "Segment", "SEW_THREAD_TENSION (required)",
     "SEW_THREAD_TENSION", "(none)", false},
    {"OFI-0540", "OFI-0540", "set thread-tension for an action", "Action", "SEW_THREAD_TENSION (required)",
     "SEW_THREAD_TENSION", "(none)", false},
    {"OFI-0510/S", "OFI-0510", "set thread-tension strategy for the combination", "Combination",
     "SEW_THREAD_TENSION_STRATEGY (optional)", nullptr, "(none)", false},
    {"OFI-0520/S", "OFI-0520", "set thread-tension strategy for a pattern", "Pattern",
     "SEW_THREAD_TENSION_STRATEGY (optional) on level Combination", nullptr, "(none)", false},
    {"OFI-0530/S", "OFI-0530", "set thread-tension strategy for a segment", "Segment",
     "SEW_THREAD_TENSION_STRATEGY (optional) on level Combination, (none)", nullptr, nullptr, false},
    {"OFI-0540/S", "OFI-0540", "set thread-tension for an action", "Action",
     "SEW_THREAD_TENSION_STRATEGY (optional) on level Combination, (none)", nullptr, nullptr, true},
    {"MSR-0100", "MSR-0100", "prepare a combination for buttonhole mode", "Combination",
     "SEW_LENGTH_CONTROL_MODE (required)", "SEW_LENGTH_CONTROL_MODE", "(none)", false},
    {"MSR-0200", "MSR-0200", "prepare a pattern for length measurement with LMS", "Pattern",
     "SEW_LMS_IS_ACTIVE (required)", "SEW_LMS_IS_ACTIVE", "(none)", false},
    {"MSR-0210", "MSR-0210", "prepare a pattern for length measurement with stitch-counting", "Pattern",
     "SEW_STITCH_COUNTER_IS_ACTIVE (required)", "SEW_STITCH_COUNTER_IS_ACTIVE", "(none)", false},
    {"MSR-0220", "MSR-0220", "prepare a pattern for manual mode", "Pattern", "SEW_MANUAL_IS_ACTIVE (required)",
     "SEW_MANUAL_IS_ACTIVE", "(none)", false},
    {"MSR-0300", "MSR-0300", "prepare a segment for length measurement with LMS", "Segment",
     "SEW_LMS_CURRENT_LENGTH (required)", "SEW_LMS_CURRENT_LENGTH", "(none)", false},
    {"MSR-0350", "MSR-0350", "prepare a segment for length measurement with stitch-counting", "Segment",
     "SEW_STITCH_COUNTER_AMOUNT (required)", "SEW_STITCH_COUNTER_AMOUNT", "(none)", false},
    {"MSR-0400", "MSR-0400", "enable user-defined length-control for a pattern in LMS mode", "Pattern",
     "SEW_PATTERN_CUTTING_SPACE_LENGTH (required)", "SEW_PATTERN_CUTTING_SPACE_LENGTH", "(none)", false},
    {"MSR-0500", "MSR-0500", "enable fill-y for an action in LMS mode", "Action",
     "SEW_ACTION_ALLOW_ADJUST_Y (required)", "SEW_ACTION_ALLOW_ADJUST_Y", "(none)", false},
    {"MSR-0510", "MSR-0510", "enable dynamic scale y for a segment in LMS mode", "Segment",
     "SEW_DYNAMIC_FEED_RANGE (required)", "SEW_DYNAMIC_FEED_RANGE", "(none)", false},
    {"INF-0200", "INF-0200", "assign presser foot information", "Combination",
     "TQX_PRESSER_FOOT_RECOMMENDATION (optional), TQX_PRESSER_FOOT_ALTERNATIVES (optional), "
     "TQX_PRESSER_FOOT_ACCESSORIES (optional)",
     "(none)", "TQX_PRESSER_FOOT_RECOMMENDATION, TQX_PRESSER_FOOT_ALTERNATIVES, TQX_PRESSER_FOOT_ACCESSORIES", false},
    {"INF-0210", "INF-0210", "assign needle information", "Combination",
     "TQX_NEEDLE_RECOMMENDATION (optional), TQX_NEEDLE_ALTERNATIVES (optional), TQX_NEEDLE_ACCESSORIES (optional)",
     "(none)", "TQX_NEEDLE_RECOMMENDATION, TQX_NEEDLE_ALTERNATIVES, TQX_NEEDLE_ACCESSORIES", false},
    {"INF-0220", "INF-0220", "assign stitch plate information", "Combination",
     "TQX_STITCH_PLATE_RECOMMENDATION (optional), TQX_STITCH_PLATE_ALTERNATIVES (optional), "
     "TQX_STITCH_PLATE_ACCESSORIES (optional)",
     "(none)", "TQX_STITCH_PLATE_RECOMMENDATION, TQX_STITCH_PLATE_ALTERNATIVES, TQX_STITCH_PLATE_ACCESSORIES", false},
    {"INF-0300", "INF-0300", "assign design version to a combination", "Combination", "SEW_DESIGN_VERSION (optional)",
     "(none)", "SEW_DESIGN_VERSION", false},
    {"INF-0310", "INF-0310", "assign design version to a pattern", "Pattern", "SEW_DESIGN_VERSION (optional)", "(none)",
     "SEW_DESIGN_VERSION", false},
    {"INF-0350", "INF-0350", "assign author information to a combination", "Combination",
     "SEW_DESIGN_AUTHOR (optional)", "(none)", "SEW_DESIGN_AUTHOR", false},
    {"INF-0360", "INF-0360", "assign author information to a pattern", "Pattern", "SEW_DESIGN_AUTHOR (optional)",
     "(none)", "SEW_DESIGN_AUTHOR", false},
    {"INF-0400", "INF-0400", "enable use of a pattern inside a combination", "Pattern",
     "SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE (optional)", "(none)", "SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE",
     false},
    {"INF-0410", "INF-0410", "assign _alphabet type_ information to a pattern", "Pattern",
     "SEW_PATTERN_IS_ALPHABET_TYPE (optional)", "(none)", "SEW_PATTERN_IS_ALPHABET_TYPE", false},
    {"INF-0420", "INF-0420", "tell, whether a pattern is of type _alphabet_ and already has a shifted baseline",
     "Pattern", "SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE (optional)", "(none)",
     "SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE", false},
    {"INF-0430", "INF-0430", "assign the _ascii-value_ to a pattern", "Pattern", "SEW_PATTERN_ASCII_VALUE (optional)",
     "(none)", "SEW_PATTERN_ASCII_VALUE", false},
    {"INF-0440", "INF-0440", "assign _pattern family_ information to a pattern", "Pattern",
     "SEW_PATTERN_FAMILY (optional)", "(none)", "SEW_PATTERN_FAMILY", false},
    {"INF-0450", "INF-0450", "assign _pattern family index_ information to a pattern", "Pattern",
     "SEW_PATTERN_FAMILY_INDEX (optional)", "(none)", "SEW_PATTERN_FAMILY_INDEX", false},
    {"INF-0460", "INF-0460", "to show / hide the penetration points in the SAA", "Pattern",
     "SEW_PATTERN_SHOW_PENETRATION_POINT (optional)", "(none)", "SEW_PATTERN_SHOW_PENETRATION_POINT", false},
    {"??todo??", "??todo??", "to define the pattern length for the SAA in manual mode", "Pattern",
     "SEW_SNAPSHOT_SEGMENT_LENGTH (optional)", "SEW_SNAPSHOT_SEGMENT_LENGTH", "(none)", false},
};

// Ties a parameter to the entries of kFunctions that make up its description. An entry may serve
// several parameters: "MSR-0310" is listed for SEW_SEGMENT_CHANGE and for SEW_LMS_CURRENT_LENGTH,
// and its block appears in both texts.
struct CFunctionKey {
    int32_t id;
    // Values of CFunctionEntry::key, not of code, in the order in which their blocks are to
    // appear. For SEW_BREAK_AT_END the action entry FAB-0230 therefore comes before those for
    // combination, pattern and segment.
    std::vector<const char*> keys;
};

// Drives createFunctionDescriptions(). A parameter without a line here, such as
// SEW_PATTERN_DARNING_LENGTH, gets no description from this factory. Each id should occur once,
// because every line leads to its own addDescription() call with a complete text. The vectors are
// built during program start-up, so the factory must not be created from a static initializer in
// another source file, which could run before this table exists.
const CFunctionKey kFunctionKeys[] = {
    {SEW_BREAK_AT_END, {"FAB-0230", "FAB-0200", "FAB-0210", "FAB-0220"}},
    {SEW_COMBINATION_REPEAT_COUNT, {"RPT-0100"}},
    {SEW_PATTERN_REPEAT_COUNT, {"RPT-0110"}},
    {SEW_SEGMENT_REPEAT_COUNT, {"RPT-0120"}},
    {SEW_SEGMENT_CHANGE, {"RPT-0200", "MSR-0310", "MSR-0360"}},
    {SEW_COMBINATION_MIRROR_HORIZONTAL, {"OFG-0100"}},
    {SEW_PATTERN_MIRROR_HORIZONTAL, {"OFG-0110"}},
    {SEW_SEGMENT_MIRROR_HORIZONTAL, {"OFG-0120"}},
    {SEW_PATTERN_OFFSET_X, {"OFG-0210"}},
    {SEW_PATTERN_SCALE_X, {"OFG-0220"}},
    {SEW_PATTERN_SCALE_Y, {"OFG-0230"}},
    {SEW_SEGMENT_OFFSET_X, {"OFG-0310"}},
    {SEW_SEGMENT_SCALE_X, {"OFG-0320"}},
    {SEW_SEGMENT_SCALE_Y, {"OFG-0330"}},
    {SEW_SCALE_X_RESTRICTION, {"OFG-0700", "OFG-0710"}},
    {SEW_SCALE_Y_RESTRICTION, {"OFG-0750", "OFG-0760"}},
    {SEW_SKIP_STITCHES_COUNT, {"OFG-0800"}},
    {SEW_ELONGATION_FACTOR, {"OFS-0100", "OFS-0110", "OFS-0120"}},
    {SEW_ELONGATION_STYLE, {"OFS-0200", "OFS-0210", "OFS-0220"}},
    {SEW_COMBINATION_MIRROR_VERTICAL, {"OFS-0300"}},
    {SEW_PATTERN_MIRROR_VERTICAL, {"OFS-0310"}},
    {SEW_SEGMENT_MIRROR_VERTICAL, {"OFS-0320"}},
    {SEW_INSERT_SECURING_STITCHES, {"OFS-0410"}},
    {DQP_INSERT_SECURING_STITCHES, {"OFS-0410/DQP"}},
    {SEW_FINALIZE_PATTERN, {"OFS-0500"}},
    {SEW_MAX_SPEED, {"OFI-0110", "OFI-0120", "OFI-0130", "OFI-0140"}},
    {SEW_BALANCE_X, {"OFI-0210", "OFI-0220", "OFI-0230", "OFI-0240"}},
    {SEW_BALANCE_Y, {"OFI-0310", "OFI-0320", "OFI-0330", "OFI-0340"}},
    {SEW_THREAD_TENSION, {"OFI-0510", "OFI-0520", "OFI-0530", "OFI-0540"}},
    {SEW_THREAD_TENSION_STRATEGY, {"OFI-0510/S", "OFI-0520/S", "OFI-0530/S", "OFI-0540/S"}},
    {SEW_LENGTH_CONTROL_MODE, {"MSR-0100"}},
    {SEW_LMS_IS_ACTIVE, {"MSR-0200"}},
    {SEW_STITCH_COUNTER_IS_ACTIVE, {"MSR-0210"}},
    {SEW_MANUAL_IS_ACTIVE, {"MSR-0220"}},
    {SEW_LMS_CURRENT_LENGTH, {"MSR-0300", "MSR-0310"}},
    {SEW_STITCH_COUNTER_AMOUNT, {"MSR-0350", "MSR-0360"}},
    {SEW_PATTERN_CUTTING_SPACE_LENGTH, {"MSR-0400"}},
    {SEW_ACTION_ALLOW_ADJUST_Y, {"MSR-0500"}},
    {SEW_DYNAMIC_FEED_RANGE, {"MSR-0510"}},
    {TQX_PRESSER_FOOT_RECOMMENDATION, {"INF-0200"}},
    {TQX_PRESSER_FOOT_ALTERNATIVES, {"INF-0200"}},
    {TQX_PRESSER_FOOT_ACCESSORIES, {"INF-0200"}},
    {TQX_NEEDLE_RECOMMENDATION, {"INF-0210"}},
    {TQX_NEEDLE_ALTERNATIVES, {"INF-0210"}},
    {TQX_NEEDLE_ACCESSORIES, {"INF-0210"}},
    {TQX_STITCH_PLATE_RECOMMENDATION, {"INF-0220"}},
    {TQX_STITCH_PLATE_ALTERNATIVES, {"INF-0220"}},
    {TQX_STITCH_PLATE_ACCESSORIES, {"INF-0220"}},
    {SEW_DESIGN_VERSION, {"INF-0300", "INF-0310"}},
    {SEW_DESIGN_AUTHOR, {"INF-0350", "INF-0360"}},
    {SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE, {"INF-0400"}},
    {SEW_PATTERN_IS_ALPHABET_TYPE, {"INF-0410"}},
    {SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE, {"INF-0420"}},
    {SEW_PATTERN_ASCII_VALUE, {"INF-0430"}},
    {SEW_PATTERN_FAMILY, {"INF-0440"}},
    {SEW_PATTERN_FAMILY_INDEX, {"INF-0450"}},
    {SEW_PATTERN_SHOW_PENETRATION_POINT, {"INF-0460"}},
    {SEW_SNAPSHOT_SEGMENT_LENGTH, {"??todo??"}},
};

// Converts one column of a row into a new CVariant of the row's type. The caller picks the column:
// value counts for the numeric types and text for kString, and the other argument is ignored. The
// result comes from new, so whoever calls this has to pass it on to an owner; makeDefault() hands
// it to the CParameter constructor.
PARI::CVariant* variantOf(const CDefaultRow& row, double value, const char* text) {
    switch (row.type) {
        case kBool:
            // The comparison yields a real bool, so the bool constructor is chosen. Passing value
            // itself would offer a double and lose the type that the row asks for.
            return new PARI::CVariant(value != 0.0);
        case kLong:
            // The cast drops any fraction and is defined only within the range of int32_t. The
            // largest figure in the table, 2147483647.0, is the top of that range and converts
            // exactly.
            return new PARI::CVariant(static_cast<int32_t>(value));
        case kFloat:
            // Rounds to the nearest float, so a value such as 0.37 is not stored exactly. Compare
            // the result with a float and not with the double literal.
            return new PARI::CVariant(static_cast<float>(value));
        case kString:
            // Leaves the switch for the text return below it. With that return outside the switch,
            // the function has a result on each path, and the switch needs no default label, which
            // lets a compiler warn when a new EValueType is not handled.
            break;
    }
    return new PARI::CVariant(text);
}

// Linear search, run once for every id that fill() adds. The returned reference points into the
// constant table and stays valid for the whole run of the program.
const CDefaultRow& rowOf(int32_t id) {
    for (const CDefaultRow& row : kDefaultRows)
        if (row.id == id) return row;
    // Reached when an id is in one of the level lists but has no row. That is a mistake in the
    // tables, so it is reported as fatal instead of leaving a gap that callers would later see as
    // a null handle.
    TQX_FATAL();
}

// Max, min and default variant, in this order, then the parameter.
MMU::CRcPtr<PARI::CParameter> makeDefault(const CDefaultRow& row, const char* text) {
    // A non-null text replaces all three columns at once, so default, minimum and maximum become
    // the same string. Null means the row's own texts; numeric rows ignore the text in both cases.
    PARI::CVariant* max = variantOf(row, row.maxValue, text != nullptr ? text : row.maxText);
    PARI::CVariant* min = variantOf(row, row.minValue, text != nullptr ? text : row.minText);
    PARI::CVariant* def = variantOf(row, row.defaultValue, text != nullptr ? text : row.defaultText);
    // The constructor takes default, minimum, maximum, which is not the order in which the
    // variants are created above. All three have the same pointer type, so the compiler would not
    // notice a swap.
    return MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(row.id), def, min, max));
}

// Builds one parameter per id and adds it to the table of a level. The array is taken by reference
// so that N is deduced from it; a list can grow or shrink without a separate count to maintain.
// Nothing is cleared here, which is why createDefaultProperties() empties the tables beforehand.
template <size_t N>
void fill(PARI::CReadParamSet& table, const int32_t (&ids)[N], bool patternLevel) {
    for (int32_t id : ids) {
        // The only difference between levels. With patternLevel set, SEW_DESIGN_AUTHOR gets
        // kPatternAuthor as default, minimum and maximum; on the combination level the same id
        // keeps "(nameless author)" from its row. For every other id text is null and the row
        // decides.
        const char* text = patternLevel && id == SEW_DESIGN_AUTHOR ? kPatternAuthor : nullptr;
        MMU::CRcPtr<PARI::CParameter> parameter = makeDefault(rowOf(id), text);
        TQX_CHECK(!parameter.isNull());
        table.addParameter(parameter);
    }
}

// Shared by the four getters. It returns a clone in a fresh handle and not the parameter held in
// the table, so that a caller who changes the result does not change the default for later
// callers.
MMU::CRcPtr<PARI::CParameter> cloneOf(const PARI::CReadParamSet& table, int32_t id) {
    MMU::CRcPtrConst<PARI::CParameter> parameter = table.getParameter(id);
    // An id that the level does not hold is a normal outcome and gives a null handle, so callers
    // must test the result before using it. The test also keeps clone() from being called with a
    // null pointer.
    if (parameter.isNull()) return {};
    return MMU::CRcPtr<PARI::CParameter>(PARI::CParameter::clone(parameter.get()));
}

// Splits items at ", " and writes each as a line of its own, indented by four spaces and ended
// with "\r\n". With named set, the entry's level is added to items that do not state one. For
// MSR-0310 on level Segment, the first activation item becomes "    SEW_LMS_CURRENT_LENGTH
// (required) on level Segment".
void appendItems(std::string& text, const char* items, const char* level, bool named) {
    const std::string list = items;
    // The position is advanced at the end of the body. For the 64 characters of
    // "SEW_LMS_CURRENT_LENGTH (required), SEW_SEGMENT_CHANGE (required)" it takes the values 0 and
    // 35, then 66, which ends the loop. Because the test is <= and not <, an empty string still
    // runs once and produces one line with an empty item.
    for (size_t at = 0; at <= list.size();) {
        size_t end = list.find(", ", at);
        // No further separator means that this is the last item, and it reaches to the end of the
        // string. Without this, npos would go into the arithmetic below, where end + 2 wraps round
        // to 1 and the loop would start over.
        if (end == std::string::npos) end = list.size();
        const std::string item = list.substr(at, end - at);
        text += "    " + item;
        // Two kinds of item stay as they are: "(none)", which names no parameter, and one that
        // already states its level. In "SEW_THREAD_TENSION_STRATEGY (optional) on level
        // Combination, (none)" this applies to both items, so neither gets the Segment or Action
        // of its entry. The comparison with "(none)" is exact, so extra blanks in the table would
        // defeat it.
        if (named && item != "(none)" && item.find(" on level ") == std::string::npos)
            text += std::string(" on level ") + level;
        text += "\r\n";
        // Skips the two characters of ", ". After the last item this puts the position past the
        // end of the list, which is what stops the loop.
        at = end + 2;
    }
}

// One entry: a line of fifty "=", the code and title, then the sections.
void appendEntry(std::string& text, const CFunctionEntry& entry) {
    // Text is appended and never reset, so calling this repeatedly with the same string stacks the
    // blocks of several entries. The parentheses in std::string(50, '=') matter: with braces the
    // two values would be taken as a list of two characters.
    text += std::string(50, '=') + "\r\n";
    // For FAB-0230 this gives "FAB-0230: automatic fade and break for an action (on level
    // Action)". The conversion to std::string comes first because two plain char pointers cannot
    // be joined with +.
    text += std::string(entry.code) + ": " + entry.title + " (on level " + entry.level + ")\r\n";
    text += "\r\n  Activation:\r\n\r\n";
    appendItems(text, entry.activation, entry.level, true);
    // Tested for null before the heading is written, so that an omitted section leaves neither a
    // heading nor stray blank lines behind.
    if (entry.links != nullptr) {
        text += "\r\n  Control links:\r\n\r\n";
        appendItems(text, entry.links, entry.level, true);
    }
    if (entry.outputs != nullptr) {
        text += "\r\n  State outputs:\r\n\r\n";
        appendItems(text, entry.outputs, entry.level, true);
    }
    // Ends the block with a blank line, which separates it from the next row of "=" when a
    // parameter has more than one entry.
    text += "\r\n";
    if (entry.extraEmptyLine) text += "\r\n";
}

// Finds an entry by its key, so "OFS-0410" and "OFS-0410/DQP" lead to different entries although
// both print OFS-0410.
const CFunctionEntry& entryOf(const char* key) {
    for (const CFunctionEntry& entry : kFunctions)
        if (std::string(entry.key) == key) return entry;
    // A key in kFunctionKeys that no entry carries, for example after a typing error, is reported
    // here as fatal while the factory is being set up.
    TQX_FATAL();
}

}  // namespace

// Creates only the empty holder for descriptions. The four parameter tables are filled by
// createDefaultProperties() or setDefaultProperties(); until then the getters find nothing and
// return null handles.
CElementDefaultFactory::CElementDefaultFactory() : descriptions_(new CDefaultPropertyDescriptionTable()) {}

// The factory owns descriptions_ from construction to this point, so nothing else may delete it.
CElementDefaultFactory::~CElementDefaultFactory() { delete descriptions_; }

// Passes on the reference it gets from descriptions_ without copying the string. That table is
// deleted with the factory, so a caller who needs the text beyond deleteInstance() should keep a
// copy.
const std::string& CElementDefaultFactory::getPropertyDescription(int32_t parameterId) {
    TQX_CHECK(descriptions_ != nullptr);
    return descriptions_->getPropertyDescription(parameterId);
}

// The four getters differ only in the table they search. The level matters even for a shared id:
// SEW_MAX_SPEED is found for combinations, patterns and segments when the built-in defaults are
// loaded, but not for actions.
MMU::CRcPtr<PARI::CParameter> CElementDefaultFactory::getDefaultActionProperty(int32_t parameterId) {
    return cloneOf(actions_, parameterId);
}

MMU::CRcPtr<PARI::CParameter> CElementDefaultFactory::getDefaultCombinationProperty(int32_t parameterId) {
    return cloneOf(combinations_, parameterId);
}

MMU::CRcPtr<PARI::CParameter> CElementDefaultFactory::getDefaultPatternProperty(int32_t parameterId) {
    return cloneOf(patterns_, parameterId);
}

MMU::CRcPtr<PARI::CParameter> CElementDefaultFactory::getDefaultSegmentProperty(int32_t parameterId) {
    return cloneOf(segments_, parameterId);
}

// Replaces the built-in defaults of all four levels with clones of the given sets. Note the
// argument order, combination, segment, pattern, action: the types are identical, so exchanging
// segment and pattern would compile and put the values on the wrong levels.
void CElementDefaultFactory::setDefaultProperties(const PARI::IParameterSet& combination,
                                                  const PARI::IParameterSet& segment,
                                                  const PARI::IParameterSet& pattern,
                                                  const PARI::IParameterSet& action) {
    // Emptying comes first so that the result holds only what the caller passed. An id missing
    // from a given set is then missing from its level, with no fallback to kDefaultRows, and an
    // empty set leaves that level without defaults.
    clearDefaultProperties();
    // Clones each parameter, so the factory does not hold the caller's own objects.
    auto copy = [](const PARI::IParameterSet& from, PARI::CReadParamSet& to) {
        PARI::IParameterSet::CIterator it;
        // The loop header has no step because getNext() returns the current parameter and moves
        // the iterator on. It must therefore be called exactly once per pass; a second call, say
        // for logging, would skip a parameter.
        for (from.begin(it); from.isValid(it);)
            to.addParameter(MMU::CRcPtr<PARI::CParameter>(PARI::CParameter::clone(from.getNext(it))));
    };
    copy(combination, combinations_);
    copy(segment, segments_);
    copy(pattern, patterns_);
    copy(action, actions_);
}

// Loads the built-in defaults. It may be called again later to undo setDefaultProperties(), since
// it starts from empty tables and depends on nothing but the constant lists.
void CElementDefaultFactory::createDefaultProperties() {
    clearDefaultProperties();
    fill(combinations_, kCombinationIds, false);
    // Patterns alone pass true, which selects the different author text.
    fill(patterns_, kPatternIds, true);
    fill(segments_, kSegmentIds, false);
    fill(actions_, kActionIds, false);
}

// Empties all four levels but leaves the descriptions in place. Until one of the two filling
// methods runs, every getter for a default property returns a null handle.
void CElementDefaultFactory::clearDefaultProperties() {
    actions_.clear();
    combinations_.clear();
    patterns_.clear();
    segments_.clear();
}

// Stores the text under the id in the same table that getPropertyDescription() reads from.
void CElementDefaultFactory::addDescription(int32_t parameterId, const char* text) {
    TQX_CHECK(descriptions_ != nullptr);
    descriptions_->setPropertyDescription(parameterId, text);
}

// Builds one text per parameter by joining the blocks of its entries, then stores it. For
// SEW_SEGMENT_CHANGE that is RPT-0200, MSR-0310 and MSR-0360 in a single string. It needs
// descriptions_ but not the parameter tables, so a description can exist whatever the level tables
// contain.
void CElementDefaultFactory::createFunctionDescriptions() {
    for (const CFunctionKey& key : kFunctionKeys) {
        // Declared inside the loop so that each parameter starts with an empty text; outside it,
        // every description would also contain all those before it.
        std::string text;
        for (const char* code : key.keys) appendEntry(text, entryOf(code));
        // The pointer from c_str() is valid only until this pass of the loop ends, because text is
        // destroyed then.
        addDescription(key.id, text.c_str());
    }
}

// Creates and fills the factory on the first call and does nothing while one exists. Calling it
// again is therefore harmless and does not discard values set through setDefaultProperties().
void CElementDefaultFactory::createInstance() {
    if (defaultFactoryInstance != nullptr) return;
    // The pointer is set before the tables are filled. Should code that runs during the filling
    // ask for the instance, it gets this object, still incomplete, and does not start building a
    // second one.
    defaultFactoryInstance = new CElementDefaultFactory();
    defaultFactoryInstance->createDefaultProperties();
    defaultFactoryInstance->createFunctionDescriptions();
}

// Creates the factory on demand, so no earlier createInstance() is needed and the result is not
// null. After deleteInstance() the next call builds a new factory with the built-in defaults, and
// anything set at run time before that is gone.
CElementDefaultFactory* CElementDefaultFactory::getInstance() {
    createInstance();
    return defaultFactoryInstance;
}

// Ends the life of the factory and its tables, so pointers obtained earlier from getInstance()
// must no longer be used. Calling it with no instance is allowed, as deleting a null pointer has
// no effect.
void CElementDefaultFactory::deleteInstance() {
    delete defaultFactoryInstance;
    // Needed because createInstance() checks this pointer: if it kept the old address,
    // getInstance() would go on returning the deleted object.
    defaultFactoryInstance = nullptr;
}

}  // namespace USP
