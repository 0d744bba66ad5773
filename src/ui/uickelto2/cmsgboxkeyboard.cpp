/*
 * Turns constant key tables into a complete keyboard card. build() makes the outer card and calls
 * buildLayout() for each of the four layouts, which makes a page deck and calls buildPage() once
 * per table. The paging buttons met on the way are gathered in layouts_, and wire(), which must
 * run after build(), connects them to their decks and lets the tabs and the layout deck share one
 * model. Keys, backspace and the input field act on the text model of the box, while confirm,
 * cancel and close use its confirmation actions.
 */
#include "uickelto2/cmsgboxkeyboard.h"

#include "peg/pegthing.h"
#include "uickelto2/cmsgboxlooks.h"
#include "uickelto2/cmsgboxtextaction.h"
#include "uicutil/cuimodeltext.h"
#include "uicutil/iuiwinmsgbox.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuiflist.h"
#include "uif/cuifpanel.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuifvaluemodel.h"

namespace UICKelto2 {

namespace {

using CKeyRow = CMsgBoxKeyboard::CKeyRow;
using L = CMsgBoxLooks;
// Let the table rows name a kind without its class.
constexpr auto kKey = CMsgBoxKeyboard::kKey;
constexpr auto kSpace = CMsgBoxKeyboard::kSpace;
constexpr auto kBack = CMsgBoxKeyboard::kBack;
constexpr auto kForward = CMsgBoxKeyboard::kForward;
constexpr auto kPageText = CMsgBoxKeyboard::kPageText;

// The pages in the order their widgets are made: one row per key, the space key, the paging
// buttons and the page text where they come. Texts are ISO 8859-1 bytes; the euro sign and the
// Cyrillic letters are decimal character references.
// clang-format off
constexpr CKeyRow kLatinDigits[] = {
    {"1", kKey, 85, 0, 70, 70},
    {"2", kKey, 155, 0, 70, 70},
    {"3", kKey, 225, 0, 70, 70},
    {"4", kKey, 295, 0, 70, 70},
    {"5", kKey, 365, 0, 70, 70},
    {"6", kKey, 435, 0, 70, 70},
    {"7", kKey, 505, 0, 70, 70},
    {"8", kKey, 575, 0, 70, 70},
    {"9", kKey, 645, 0, 70, 70},
    {"%", kKey, 575, 70, 70, 70},
    {",", kKey, 435, 140, 70, 70},
    {"0", kKey, 85, 70, 70, 70},
    {"$", kKey, 155, 70, 70, 70},
    {"\xA3", kKey, 295, 70, 70, 70},
    {"&#8364;", kKey, 225, 70, 70, 70},
    {"\xA5", kKey, 365, 70, 70, 70},
    {"\xFF", kKey, 435, 70, 70, 70},
    {"\xA2", kKey, 505, 70, 70, 70},
    {"=", kKey, 645, 70, 70, 70},
    {"+", kKey, 85, 140, 70, 70},
    {"-", kKey, 155, 140, 70, 70},
    {":", kKey, 225, 140, 70, 70},
    {"*", kKey, 295, 140, 70, 70},
    {".", kKey, 365, 140, 70, 70},
    {";", kKey, 505, 140, 70, 70},
    {" ", kSpace, 295, 210, 210, 60},
    {nullptr, kBack, 505, 220, 70, 60},
    {nullptr, kForward, 645, 220, 70, 60},
    {nullptr, kPageText, 576, 233, 68, 32},
    {"_", kKey, 575, 140, 70, 70},
    {"/", kKey, 645, 140, 70, 70},
    {"\\", kKey, 85, 210, 70, 70},
};

// Keys of this and the other tables sit on a grid of nine columns and four rows, 70 pixels apart
// and starting at x 85: "?" at 295 is column 3, as 85 + 3 * 70 = 295, and the last column is at
// 645. The space key covers columns 3 to 5 (295 to 505), back begins where it ends, and the page
// text fills the gap between back and forward. A new key must take a free cell, since nothing
// checks for overlaps.
constexpr CKeyRow kLatinSpecial[] = {
    {"@", kKey, 85, 0, 70, 70},
    {"#", kKey, 225, 0, 70, 70},
    {"?", kKey, 295, 0, 70, 70},
    {"!", kKey, 365, 0, 70, 70},
    {"'", kKey, 435, 0, 70, 70},
    {"\"", kKey, 505, 0, 70, 70},
    {"\xA1", kKey, 575, 0, 70, 70},
    {"\xBF", kKey, 85, 70, 70, 70},
    {"(", kKey, 155, 70, 70, 70},
    {")", kKey, 225, 70, 70, 70},
    {" ", kSpace, 295, 210, 210, 60},
    {nullptr, kBack, 505, 220, 70, 60},
    {nullptr, kForward, 645, 220, 70, 60},
    {nullptr, kPageText, 576, 233, 68, 32},
    {"&", kKey, 155, 0, 70, 70},
};

// A smaller set than the Latin digits, so the signs take different cells here: "%" is at 225, 70
// instead of 575, 70. The two tables have to be edited separately.
constexpr CKeyRow kCyrillicDigits[] = {
    {"1", kKey, 85, 0, 70, 70},
    {"2", kKey, 155, 0, 70, 70},
    {"3", kKey, 225, 0, 70, 70},
    {"4", kKey, 295, 0, 70, 70},
    {"5", kKey, 365, 0, 70, 70},
    {"6", kKey, 435, 0, 70, 70},
    {"7", kKey, 505, 0, 70, 70},
    {"8", kKey, 575, 0, 70, 70},
    {"9", kKey, 645, 0, 70, 70},
    {"%", kKey, 225, 70, 70, 70},
    {",", kKey, 435, 70, 70, 70},
    {"0", kKey, 85, 70, 70, 70},
    {"$", kKey, 155, 70, 70, 70},
    {"*", kKey, 295, 70, 70, 70},
    {".", kKey, 365, 70, 70, 70},
    {" ", kSpace, 295, 210, 210, 60},
    {nullptr, kBack, 505, 220, 70, 60},
    {nullptr, kForward, 645, 220, 70, 60},
    {nullptr, kPageText, 576, 233, 68, 32},
    {"/", kKey, 505, 70, 70, 70},
};

// Its seven keys all lie in the top row; "&" comes last in the table but fills the cell at 155
// between "@" and "#".
constexpr CKeyRow kCyrillicSpecial[] = {
    {"@", kKey, 85, 0, 70, 70},
    {"#", kKey, 225, 0, 70, 70},
    {"?", kKey, 295, 0, 70, 70},
    {"!", kKey, 365, 0, 70, 70},
    {"(", kKey, 435, 0, 70, 70},
    {")", kKey, 505, 0, 70, 70},
    {" ", kSpace, 295, 210, 210, 60},
    {nullptr, kBack, 505, 220, 70, 60},
    {nullptr, kForward, 645, 220, 70, 60},
    {nullptr, kPageText, 576, 233, 68, 32},
    {"&", kKey, 155, 0, 70, 70},
};

// The place on the screen comes from x and y, not from the order of the rows: "M" is listed before
// "L" but lies to the right of it, at 295 against 225. The order decides only when a widget is
// made and added to its panel.
constexpr CKeyRow kLatinUpper1[] = {
    {"A", kKey, 85, 0, 70, 70},
    {"B", kKey, 155, 0, 70, 70},
    {"C", kKey, 225, 0, 70, 70},
    {"D", kKey, 295, 0, 70, 70},
    {"E", kKey, 365, 0, 70, 70},
    {"F", kKey, 435, 0, 70, 70},
    {"G", kKey, 505, 0, 70, 70},
    {"H", kKey, 575, 0, 70, 70},
    {"I", kKey, 645, 0, 70, 70},
    {"Q", kKey, 575, 70, 70, 70},
    {"Y", kKey, 505, 140, 70, 70},
    {"J", kKey, 85, 70, 70, 70},
    {"K", kKey, 155, 70, 70, 70},
    {"M", kKey, 295, 70, 70, 70},
    {"L", kKey, 225, 70, 70, 70},
    {"N", kKey, 365, 70, 70, 70},
    {"O", kKey, 435, 70, 70, 70},
    {"P", kKey, 505, 70, 70, 70},
    {"R", kKey, 645, 70, 70, 70},
    {"S", kKey, 85, 140, 70, 70},
    {"T", kKey, 155, 140, 70, 70},
    {"U", kKey, 225, 140, 70, 70},
    {"V", kKey, 295, 140, 70, 70},
    {"W", kKey, 365, 140, 70, 70},
    {"X", kKey, 435, 140, 70, 70},
    {"Z", kKey, 575, 140, 70, 70},
    {" ", kSpace, 295, 210, 210, 60},
    {nullptr, kBack, 505, 220, 70, 60},
    {nullptr, kForward, 645, 220, 70, 60},
    {nullptr, kPageText, 576, 233, 68, 32},
};

// Holds the 30 capital letters from 0xC0 to 0xDE of ISO 8859-1; 0xD7 is left out, being the
// multiplication sign. They fill three rows of nine and three cells of the fourth, the last ending
// at 225 + 70 = 295, exactly where the space key begins, so the left part of that row is full.
constexpr CKeyRow kLatinUpper2[] = {
    {"\xC4", kKey, 85, 0, 70, 70},
    {"\xC0", kKey, 155, 0, 70, 70},
    {"\xC1", kKey, 225, 0, 70, 70},
    {"\xC2", kKey, 295, 0, 70, 70},
    {"\xC3", kKey, 365, 0, 70, 70},
    {"\xC5", kKey, 435, 0, 70, 70},
    {"\xC6", kKey, 505, 0, 70, 70},
    {"\xC7", kKey, 575, 0, 70, 70},
    {"\xD0", kKey, 645, 0, 70, 70},
    {"\xCE", kKey, 575, 70, 70, 70},
    {"\xDC", kKey, 505, 140, 70, 70},
    {"\xCB", kKey, 85, 70, 70, 70},
    {"\xC8", kKey, 155, 70, 70, 70},
    {"\xCA", kKey, 295, 70, 70, 70},
    {"\xC9", kKey, 225, 70, 70, 70},
    {"\xCF", kKey, 365, 70, 70, 70},
    {"\xCC", kKey, 435, 70, 70, 70},
    {"\xCD", kKey, 505, 70, 70, 70},
    {"\xD1", kKey, 645, 70, 70, 70},
    {"\xD6", kKey, 85, 140, 70, 70},
    {"\xD2", kKey, 155, 140, 70, 70},
    {"\xD3", kKey, 225, 140, 70, 70},
    {"\xD4", kKey, 295, 140, 70, 70},
    {"\xD5", kKey, 365, 140, 70, 70},
    {"\xD8", kKey, 435, 140, 70, 70},
    {"\xD9", kKey, 575, 140, 70, 70},
    {" ", kSpace, 295, 210, 210, 60},
    {nullptr, kBack, 505, 220, 70, 60},
    {nullptr, kForward, 645, 220, 70, 60},
    {nullptr, kPageText, 576, 233, 68, 32},
    {"\xDA", kKey, 645, 140, 70, 70},
    {"\xDB", kKey, 85, 210, 70, 70},
    {"\xDD", kKey, 155, 210, 70, 70},
    {"\xDE", kKey, 225, 210, 70, 70},
};

// Each letter has the cell of its capital in kLatinUpper1, so switching between the two layouts
// leaves the letters in place. The sharp s, 0xDF, has no capital in that character set and takes
// the cell after "z", which is empty on the capital page.
constexpr CKeyRow kLatinLower1[] = {
    {"a", kKey, 85, 0, 70, 70},
    {"b", kKey, 155, 0, 70, 70},
    {"c", kKey, 225, 0, 70, 70},
    {"d", kKey, 295, 0, 70, 70},
    {"e", kKey, 365, 0, 70, 70},
    {"f", kKey, 435, 0, 70, 70},
    {"g", kKey, 505, 0, 70, 70},
    {"h", kKey, 575, 0, 70, 70},
    {"i", kKey, 645, 0, 70, 70},
    {"q", kKey, 575, 70, 70, 70},
    {"y", kKey, 505, 140, 70, 70},
    {"j", kKey, 85, 70, 70, 70},
    {"k", kKey, 155, 70, 70, 70},
    {"m", kKey, 295, 70, 70, 70},
    {"l", kKey, 225, 70, 70, 70},
    {"n", kKey, 365, 70, 70, 70},
    {"o", kKey, 435, 70, 70, 70},
    {"p", kKey, 505, 70, 70, 70},
    {"r", kKey, 645, 70, 70, 70},
    {"s", kKey, 85, 140, 70, 70},
    {"t", kKey, 155, 140, 70, 70},
    {"u", kKey, 225, 140, 70, 70},
    {"v", kKey, 295, 140, 70, 70},
    {"w", kKey, 365, 140, 70, 70},
    {"x", kKey, 435, 140, 70, 70},
    {"z", kKey, 575, 140, 70, 70},
    {" ", kSpace, 295, 210, 210, 60},
    {nullptr, kBack, 505, 220, 70, 60},
    {nullptr, kForward, 645, 220, 70, 60},
    {nullptr, kPageText, 576, 233, 68, 32},
    {"\xDF", kKey, 645, 140, 70, 70},
};

// Row for row the counterpart of kLatinUpper2, each byte being the capital plus 0x20: 0xC4 becomes
// 0xE4 in the same cell. A change to one table needs the same change in the other to keep the
// pages aligned.
constexpr CKeyRow kLatinLower2[] = {
    {"\xE4", kKey, 85, 0, 70, 70},
    {"\xE0", kKey, 155, 0, 70, 70},
    {"\xE1", kKey, 225, 0, 70, 70},
    {"\xE2", kKey, 295, 0, 70, 70},
    {"\xE3", kKey, 365, 0, 70, 70},
    {"\xE5", kKey, 435, 0, 70, 70},
    {"\xE6", kKey, 505, 0, 70, 70},
    {"\xE7", kKey, 575, 0, 70, 70},
    {"\xF0", kKey, 645, 0, 70, 70},
    {"\xEE", kKey, 575, 70, 70, 70},
    {"\xFC", kKey, 505, 140, 70, 70},
    {"\xEB", kKey, 85, 70, 70, 70},
    {"\xE8", kKey, 155, 70, 70, 70},
    {"\xEA", kKey, 295, 70, 70, 70},
    {"\xE9", kKey, 225, 70, 70, 70},
    {"\xEF", kKey, 365, 70, 70, 70},
    {"\xEC", kKey, 435, 70, 70, 70},
    {"\xED", kKey, 505, 70, 70, 70},
    {"\xF1", kKey, 645, 70, 70, 70},
    {"\xF6", kKey, 85, 140, 70, 70},
    {"\xF2", kKey, 155, 140, 70, 70},
    {"\xF3", kKey, 225, 140, 70, 70},
    {"\xF4", kKey, 295, 140, 70, 70},
    {"\xF5", kKey, 365, 140, 70, 70},
    {"\xF8", kKey, 435, 140, 70, 70},
    {"\xF9", kKey, 575, 140, 70, 70},
    {" ", kSpace, 295, 210, 210, 60},
    {nullptr, kBack, 505, 220, 70, 60},
    {nullptr, kForward, 645, 220, 70, 60},
    {nullptr, kPageText, 576, 233, 68, 32},
    {"\xFA", kKey, 645, 140, 70, 70},
    {"\xFB", kKey, 85, 210, 70, 70},
    {"\xFD", kKey, 155, 210, 70, 70},
    {"\xFE", kKey, 225, 210, 70, 70},
};

// The 27 letters fill three rows of nine. Their codes run from 1040 to 1065, except for 1025,
// which lies outside that run and is placed by alphabet between 1045 and 1046.
constexpr CKeyRow kCyrillicUpper1[] = {
    {"&#1040;", kKey, 85, 0, 70, 70},
    {"&#1041;", kKey, 155, 0, 70, 70},
    {"&#1042;", kKey, 225, 0, 70, 70},
    {"&#1043;", kKey, 295, 0, 70, 70},
    {"&#1044;", kKey, 365, 0, 70, 70},
    {"&#1045;", kKey, 435, 0, 70, 70},
    {"&#1025;", kKey, 505, 0, 70, 70},
    {"&#1046;", kKey, 575, 0, 70, 70},
    {"&#1047;", kKey, 645, 0, 70, 70},
    {"&#1055;", kKey, 575, 70, 70, 70},
    {"&#1063;", kKey, 505, 140, 70, 70},
    {"&#1048;", kKey, 85, 70, 70, 70},
    {"&#1049;", kKey, 155, 70, 70, 70},
    {"&#1051;", kKey, 295, 70, 70, 70},
    {"&#1050;", kKey, 225, 70, 70, 70},
    {"&#1052;", kKey, 365, 70, 70, 70},
    {"&#1053;", kKey, 435, 70, 70, 70},
    {"&#1054;", kKey, 505, 70, 70, 70},
    {"&#1056;", kKey, 645, 70, 70, 70},
    {"&#1057;", kKey, 85, 140, 70, 70},
    {"&#1058;", kKey, 155, 140, 70, 70},
    {"&#1059;", kKey, 225, 140, 70, 70},
    {"&#1060;", kKey, 295, 140, 70, 70},
    {"&#1061;", kKey, 365, 140, 70, 70},
    {"&#1062;", kKey, 435, 140, 70, 70},
    {"&#1064;", kKey, 575, 140, 70, 70},
    {" ", kSpace, 295, 210, 210, 60},
    {nullptr, kBack, 505, 220, 70, 60},
    {nullptr, kForward, 645, 220, 70, 60},
    {nullptr, kPageText, 576, 233, 68, 32},
    {"&#1065;", kKey, 645, 140, 70, 70},
};

// The top row ends the run begun on the first page, 1066 to 1071; the two rows below hold 13
// further letters with codes between 1026 and 1039, used by Cyrillic alphabets other than the
// Russian one.
constexpr CKeyRow kCyrillicUpper2[] = {
    {"&#1066;", kKey, 85, 0, 70, 70},
    {"&#1067;", kKey, 155, 0, 70, 70},
    {"&#1068;", kKey, 225, 0, 70, 70},
    {"&#1069;", kKey, 295, 0, 70, 70},
    {"&#1070;", kKey, 365, 0, 70, 70},
    {"&#1071;", kKey, 435, 0, 70, 70},
    {"&#1030;", kKey, 85, 70, 70, 70},
    {"&#1026;", kKey, 155, 70, 70, 70},
    {"&#1033;", kKey, 295, 70, 70, 70},
    {"&#1032;", kKey, 225, 70, 70, 70},
    {"&#1034;", kKey, 365, 70, 70, 70},
    {"&#1035;", kKey, 435, 70, 70, 70},
    {"&#1039;", kKey, 505, 70, 70, 70},
    {"&#1028;", kKey, 575, 70, 70, 70},
    {"&#1031;", kKey, 85, 140, 70, 70},
    {"&#1038;", kKey, 155, 140, 70, 70},
    {"&#1027;", kKey, 225, 140, 70, 70},
    {"&#1029;", kKey, 295, 140, 70, 70},
    {"&#1036;", kKey, 365, 140, 70, 70},
    {" ", kSpace, 295, 210, 210, 60},
    {nullptr, kBack, 505, 220, 70, 60},
    {nullptr, kForward, 645, 220, 70, 60},
    {nullptr, kPageText, 576, 233, 68, 32},
};

// Same cells as kCyrillicUpper1. A small letter is the capital's code plus 32, as 1040 gives 1072,
// but for 1025 the distance is 80, giving 1105.
constexpr CKeyRow kCyrillicLower1[] = {
    {"&#1072;", kKey, 85, 0, 70, 70},
    {"&#1073;", kKey, 155, 0, 70, 70},
    {"&#1074;", kKey, 225, 0, 70, 70},
    {"&#1075;", kKey, 295, 0, 70, 70},
    {"&#1076;", kKey, 365, 0, 70, 70},
    {"&#1077;", kKey, 435, 0, 70, 70},
    {"&#1105;", kKey, 505, 0, 70, 70},
    {"&#1078;", kKey, 575, 0, 70, 70},
    {"&#1079;", kKey, 645, 0, 70, 70},
    {"&#1087;", kKey, 575, 70, 70, 70},
    {"&#1095;", kKey, 505, 140, 70, 70},
    {"&#1080;", kKey, 85, 70, 70, 70},
    {"&#1081;", kKey, 155, 70, 70, 70},
    {"&#1083;", kKey, 295, 70, 70, 70},
    {"&#1082;", kKey, 225, 70, 70, 70},
    {"&#1084;", kKey, 365, 70, 70, 70},
    {"&#1085;", kKey, 435, 70, 70, 70},
    {"&#1086;", kKey, 505, 70, 70, 70},
    {"&#1088;", kKey, 645, 70, 70, 70},
    {"&#1089;", kKey, 85, 140, 70, 70},
    {"&#1090;", kKey, 155, 140, 70, 70},
    {"&#1091;", kKey, 225, 140, 70, 70},
    {"&#1092;", kKey, 295, 140, 70, 70},
    {"&#1093;", kKey, 365, 140, 70, 70},
    {"&#1094;", kKey, 435, 140, 70, 70},
    {"&#1096;", kKey, 575, 140, 70, 70},
    {" ", kSpace, 295, 210, 210, 60},
    {nullptr, kBack, 505, 220, 70, 60},
    {nullptr, kForward, 645, 220, 70, 60},
    {nullptr, kPageText, 576, 233, 68, 32},
    {"&#1097;", kKey, 645, 140, 70, 70},
};

// Same cells as kCyrillicUpper2, with both distances in use: the top row adds 32 (1066 gives
// 1098), the other letters add 80 (1030 gives 1110). One fixed offset would therefore not derive
// this table from the capitals.
constexpr CKeyRow kCyrillicLower2[] = {
    {"&#1098;", kKey, 85, 0, 70, 70},
    {"&#1099;", kKey, 155, 0, 70, 70},
    {"&#1100;", kKey, 225, 0, 70, 70},
    {"&#1101;", kKey, 295, 0, 70, 70},
    {"&#1102;", kKey, 365, 0, 70, 70},
    {"&#1103;", kKey, 435, 0, 70, 70},
    {"&#1110;", kKey, 85, 70, 70, 70},
    {"&#1106;", kKey, 155, 70, 70, 70},
    {"&#1113;", kKey, 295, 70, 70, 70},
    {"&#1112;", kKey, 225, 70, 70, 70},
    {"&#1114;", kKey, 365, 70, 70, 70},
    {"&#1115;", kKey, 435, 70, 70, 70},
    {"&#1119;", kKey, 505, 70, 70, 70},
    {"&#1108;", kKey, 575, 70, 70, 70},
    {"&#1111;", kKey, 85, 140, 70, 70},
    {"&#1118;", kKey, 155, 140, 70, 70},
    {"&#1107;", kKey, 225, 140, 70, 70},
    {"&#1109;", kKey, 295, 140, 70, 70},
    {"&#1116;", kKey, 365, 140, 70, 70},
    {" ", kSpace, 295, 210, 210, 60},
    {nullptr, kBack, 505, 220, 70, 60},
    {nullptr, kForward, 645, 220, 70, 60},
    {nullptr, kPageText, 576, 233, 68, 32},
};
// clang-format on

template <size_t N>
CMsgBoxKeyboard::CPage page(const CKeyRow (&rows)[N]) {
    // N is deduced from the array, so the count follows the table when rows are added or removed.
    // The page only points at the rows, which works because the tables have static storage.
    return {rows, N};
}

// Bitmap names of one layout tab. The three names cover five button states, as build() uses the
// pressed and the disabled one twice.
struct CTabBitmaps {
    const char* normal;
    const char* disabled;
    const char* pressed;
};

// Indexed by layout number, so the order must match the cases of pages(): capitals, small letters,
// digits, special signs.
constexpr CTabBitmaps kLatinTabs[4] = {
    {"BUTTONPANELKEYBOARDUPPERNORMAL", "BUTTONPANELKEYBOARDUPPERDISABLED", "BUTTONPANELKEYBOARDUPPERPRESSED"},
    {"BUTTONPANELKEYBOARDLOWERNORMAL", "BUTTONPANELKEYBOARDLOWERDISABLED", "BUTTONPANELKEYBOARDLOWERPRESSED"},
    {"BUTTONPANELKEYBOARDNUMNORMAL", "BUTTONPANELKEYBOARDNUMDISABLED", "BUTTONPANELKEYBOARDNUMPRESSED"},
    {"BUTTONPANELKEYBOARDSPECIALNORMAL", "BUTTONPANELKEYBOARDSPECIALDISABLED", "BUTTONPANELKEYBOARDSPECIALPRESSED"},
};
// Holds just the two letter layouts; for layouts 2 and 3 a Cyrillic keyboard uses the entries of
// kLatinTabs, so an index above 1 must not reach this array.
constexpr CTabBitmaps kCyrillicTabs[2] = {
    {"BUTTONPANELKEYBOARDUPPERCYRIILICNORMAL", "BUTTONPANELKEYBOARDUPPERCYRIILICDISABLED",
     "BUTTONPANELKEYBOARDUPPERCYRIILICPRESSED"},
    {"BUTTONPANELKEYBOARDLOWERCYRIILICNORMAL", "BUTTONPANELKEYBOARDLOWERCYRIILICDISABLED",
     "BUTTONPANELKEYBOARDLOWERCYRIILICPRESSED"},
};

// The first index is the number of pages less one, the second the page. The null entry is not
// read, since a layout with one page has only page 0; a layout with three pages would need a third
// row and wider rows.
const char* const kPageTexts[2][2] = {{"1 / 1", nullptr}, {"1 / 2", "2 / 2"}};

// Makes a panel that only groups other widgets; layouts and pages are both built on it, and the
// caller adds it to its parent.
UIF::CUIFPanel* plainContainer(int16_t x, int16_t y, int16_t w, int16_t h) {
    auto* panel = new UIF::CUIFPanel(x, y, w, h, 0, 0);
    panel->addStatus(L::kContainer);
    L::plain(panel);
    return panel;
}

// The common key recipe: black label on the regular key, white on the pressed one.
void keyLook(UIF::CUIFWidget* key, const char* text) {
    // One text provider serves both states, so the label cannot differ between them; only colour,
    // alignment and bitmap change on a press.
    auto* label = new UIF::CUIFSimpleTextProvider(text, false);
    L::frame(key, L::kNormal);
    L::text(key, L::kNormal, label, 3, L::rgb(0, 0, 0), L::centred());
    L::background(key, L::kNormal, "BUTTONIDIALOGREGULARNORMAL");
    L::frame(key, L::kActive);
    L::text(key, L::kActive, label, 3, L::rgb(255, 255, 255), UIF::CUIFAlignment(1, 0, 1, 0, 1));
    L::background(key, L::kActive, "BUTTONIDIALOGREGULARPRESSED");
}

}  // namespace

// Only stores its arguments. The decks and the tab list stay null until build() has run.
CMsgBoxKeyboard::CMsgBoxKeyboard(UICUtil::IUIWinMsgBox* box, bool cyrillic) : box_(box), cyrillic_(cyrillic) {}

// Gives the pages in the order they are paged through, so the first table of a pair is the one
// marked "1 / 2". For example, pages(true, 0) yields the two tables of Cyrillic capitals and
// pages(false, 2) the single table of Latin digits. A layout other than 0 to 2 falls to the
// special signs, and the result is never empty, which buildLayout() relies on.
std::vector<CMsgBoxKeyboard::CPage> CMsgBoxKeyboard::pages(bool cyrillic, int32_t layout) {
    switch (layout) {
        case 0:
            return cyrillic ? std::vector<CPage>{page(kCyrillicUpper1), page(kCyrillicUpper2)}
                            : std::vector<CPage>{page(kLatinUpper1), page(kLatinUpper2)};
        case 1:
            return cyrillic ? std::vector<CPage>{page(kCyrillicLower1), page(kCyrillicLower2)}
                            : std::vector<CPage>{page(kLatinLower1), page(kLatinLower2)};
        case 2:
            return {cyrillic ? page(kCyrillicDigits) : page(kLatinDigits)};
        default:
            return {cyrillic ? page(kCyrillicSpecial) : page(kLatinSpecial)};
    }
}

UIF::CUIFPanel* CMsgBoxKeyboard::build() {
    // The input field, its clear action and backspace are all given this one model; buildPage()
    // fetches the box's text model again for the keys.
    UICUtil::CUIModelText* text = box_->textModel();
    auto* card = new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
    card->addStatus(L::kContainer);
    L::background(card, L::kNormal, "PANELPOPUPKEYBOARD");
    L::background(card, L::kActive, "_RASTER");
    card->setIntValue(cyrillic_ ? 12 : 5);

    layoutDeck_ = new UIF::CUIFCardDeck(0, 85, 800, 280, 0, 0);
    layoutDeck_->addStatus(L::kContainer);
    layoutDeck_->setStyleName("list");
    L::frame(layoutDeck_, L::kNormal, 2);
    // Four cards need four positions, from the minimum to the minimum plus 3. This range has to
    // grow together with the loop below, the array layouts_ and the tab tables.
    layoutDeck_->model()->setMaximum(layoutDeck_->model()->minimum() + 3);
    // Cards are added in layout order, so the position in the deck equals the layout number, which
    // the tabs depend on.
    for (int32_t layout = 0; layout < 4; ++layout) layoutDeck_->addCard(buildLayout(layout));
    card->add(layoutDeck_, true);

    auto* confirm = new UIF::CUIFActionButton(610, 375, 105, 60, 0, 0);
    confirm->setHelpId("w0315");
    L::pressable(confirm, "BUTTONPANELCONFIRMATIONMEDIUMNORMAL", "BUTTONPANELCONFIRMATIONMEDIUMPRESSED", true, true);
    // Confirm passes 0 to the box, while cancel and the close button pass 1.
    confirm->addAction(box_->createConfirmationAction(0));
    peg::pegThingClearStyle8(confirm);
    card->add(confirm, true);

    auto* cancel = new UIF::CUIFActionButton(505, 375, 105, 60, 0, 0);
    cancel->setHelpId("w0266");
    L::pressable(cancel, "BUTTONPANELCANCELATIONMEDIUMNORMAL", "BUTTONPANELCANCELATIONMEDIUMPRESSED", true, true);
    cancel->addAction(box_->createConfirmationAction(1));
    peg::pegThingClearStyle8(cancel);
    card->add(cancel, true);

    auto* backSpace = new UIF::CUIFActionButton(600, 20, 100, 70, 0, 0);
    L::icon(backSpace, L::kNormal, "INPUTFIELDACTIONBARDELNORMAL");
    L::icon(backSpace, L::kActive, "INPUTFIELDACTIONBARDELPRESSED");
    L::icon(backSpace, L::kPressed, "INPUTFIELDACTIONBARDELPRESSED");
    backSpace->addAction(new CMsgBoxTextAction(text, CMsgBoxTextAction::kBackSpace));
    // Backspace and the paging buttons get this repeat mode; the character keys, the space key and
    // the confirmation buttons are left as constructed.
    backSpace->setRepeatMode(UIF::CUIFClickable::kRepeatAuto);
    card->add(backSpace, true);

    auto* close = new UIF::CUIFActionButton(702, 0, 66, 69, 0, 0);
    L::closeButton(close);
    // Takes the same argument as the cancel button, so closing the card gives the box the same
    // answer as cancelling.
    close->addAction(box_->createConfirmationAction(1));
    peg::pegThingClearStyle8(close);
    card->add(close, true);

    auto* input = new UIF::CUIFPanel(85, 25, 515, 60, 0, 0);
    input->addStatus(L::kContainer);
    L::background(input, L::kNormal, "INPUTFIELDTEXT");
    // The field is a button as well: it shows the text model as its caption, and pressing it runs
    // the kClear action. Its position is relative to the input panel, in which it fits with room
    // to spare (11 + 493 = 504 of 515 in width, 10 + 42 = 52 of 60 in height).
    auto* field = new UIF::CUIFActionButton(11, 10, 493, 42, text, 0, 0);
    field->setStyleName("list");
    // Both states get the same frame and caption, so the entered text keeps its look while the
    // field is pressed.
    for (int32_t state : {L::kNormal, L::kActive}) {
        L::frame(field, state);
        L::caption(field, state, 3, L::rgb(255, 255, 255), UIF::CUIFAlignment(0, 10, 1, 0, 1));
    }
    field->addAction(new CMsgBoxTextAction(text, CMsgBoxTextAction::kClear));
    input->add(field, true);
    card->add(input, true);

    // Four tabs of 105 take 420 pixels, so from x 85 they end at 505, where the cancel button
    // begins.
    tabs_ = new UIF::CUIFList(85, 375, 422, 60, 0, 0);
    tabs_->addStatus(L::kContainer);
    L::plain(tabs_);
    tabs_->setItemsPerStep(1);
    for (int16_t i = 0; i < 4; ++i) {
        // The test on i comes before the index into kCyrillicTabs, which has two entries. On a
        // Cyrillic keyboard tab 1 uses kCyrillicTabs[1], but tab 2 uses kLatinTabs[2].
        const CTabBitmaps& bitmaps = cyrillic_ && i < 2 ? kCyrillicTabs[i] : kLatinTabs[i];
        // The product is an int, hence the cast; the tabs start at 0, 105, 210 and 315 within the
        // list.
        auto* tab = new UIF::CUIFActionButton(static_cast<int16_t>(105 * i), 0, 105, 60, 0, 0);
        L::background(tab, L::kNormal, bitmaps.normal);
        L::background(tab, L::kActive, bitmaps.pressed);
        L::background(tab, L::kPressed, bitmaps.pressed);
        L::background(tab, L::kDisabled, bitmaps.disabled, UIF::CUIFAlignment(1, 0, 1, 0, 1));
        // State 3 gets the same bitmap and alignment as the disabled state.
        L::background(tab, 3, bitmaps.disabled, UIF::CUIFAlignment(1, 0, 1, 0, 1));
        tabs_->addItem(tab);
    }
    card->add(tabs_, true);
    return card;
}

// Makes the deck that turns the pages of one layout and fills it with one card per table. The
// returned panel wraps the deck and becomes a card of the layout deck, so decks are nested: the
// outer one chooses the layout, the inner one the page.
UIF::CUIFPanel* CMsgBoxKeyboard::buildLayout(int32_t layout) {
    const std::vector<CPage> layoutPages = pages(cyrillic_, layout);
    // A reference into layouts_, not a copy: the deck and the buttons stored through it must still
    // be there when wire() runs.
    CLayout& built = layouts_[layout];
    UIF::CUIFPanel* panel = plainContainer(0, 0, 800, 280);
    built.deck = new UIF::CUIFCardDeck(0, 0, 800, 280, 0, 0);
    built.deck->addStatus(L::kContainer);
    L::plain(built.deck);
    // Two pages give a range of one step, a single page a range of none, so its paging buttons
    // have nowhere to go. The subtraction is unsigned and would wrap for an empty list, which
    // pages() does not return.
    built.deck->model()->setMaximum(built.deck->model()->minimum() + static_cast<float>(layoutPages.size() - 1));
    // With two pages the texts come from row 1 of kPageTexts, "1 / 2" for i = 0 and "2 / 2" for i
    // = 1. Going in page order also puts the collected paging buttons in page order.
    for (size_t i = 0; i < layoutPages.size(); ++i)
        built.deck->addCard(buildPage(layoutPages[i], kPageTexts[layoutPages.size() - 1][i], built));
    panel->add(built.deck, true);
    return panel;
}

// Makes one widget per table row at the row's own coordinates, relative to the page panel. Paging
// buttons are also recorded in the layout, because binding them is left to wire().
UIF::CUIFPanel* CMsgBoxKeyboard::buildPage(const CPage& page, const char* pageText, CLayout& layout) {
    UICUtil::CUIModelText* text = box_->textModel();
    UIF::CUIFPanel* panel = plainContainer(0, 0, 800, 280);
    for (size_t i = 0; i < page.count; ++i) {
        const CKeyRow& row = page.rows[i];
        // Set in each case of the switch below. A new kind needs a case of its own, or a null
        // widget would reach panel->add().
        UIF::CUIFWidget* widget = nullptr;
        switch (row.kind) {
            case kKey:
            case kSpace: {
                auto* key = new UIF::CUIFActionButton(row.x, row.y, row.w, row.h, 0, 0);
                // A character key shows its text on the common key bitmaps; the space key has
                // bitmaps of its own and no label, though both type the text of their row.
                if (row.kind == kKey) {
                    keyLook(key, row.text);
                } else {
                    L::background(key, L::kNormal, "BUTTONPANELKEYBOARDSPACENORMAL");
                    L::background(key, L::kActive, "BUTTONPANELKEYBOARDSPACEPRESSED");
                }
                // The text goes to the action as it stands in the table, so the euro key hands
                // over the reference "&#8364;" and not a single byte.
                key->addAction(new CMsgBoxTextAction(text, CMsgBoxTextAction::kAdd, row.text));
                widget = key;
                break;
            }
            case kBack:
            case kForward: {
                auto* button = new UIF::CUIFActionButton(row.x, row.y, row.w, row.h, 0, 0);
                if (row.kind == kBack) {
                    L::paging(button, false);
                    // Each table has exactly one back and one forward row, so entry i of both
                    // lists belongs to page i.
                    layout.back.push_back(button);
                } else {
                    L::paging(button, true);
                    layout.forward.push_back(button);
                }
                button->setRepeatMode(UIF::CUIFClickable::kRepeatAuto);
                widget = button;
                break;
            }
            // The row's own text is null for this kind; the caller passes the page text, as the
            // table does not know its position among the pages.
            case kPageText: {
                auto* label = new UIF::CUIFPanel(row.x, row.y, row.w, row.h, 0, 0);
                L::frame(label, L::kNormal);
                L::text(label, L::kNormal, new UIF::CUIFSimpleTextProvider(pageText, false), 1,
                        L::rgb(255, 255, 255, 51), L::centred());
                widget = label;
                break;
            }
        }
        panel->add(widget, true);
    }
    return panel;
}

// Call it once build() has filled the layouts, since the decks and the tab list are dereferenced
// without a test.
void CMsgBoxKeyboard::wire() {
    for (CLayout& layout : layouts_) {
        // A layout with two pages has two pairs of buttons, one on each card, and both pairs drive
        // the same deck. The loop stops at the shorter list, so a button without its partner would
        // stay unbound.
        for (size_t i = 0; i < layout.back.size() && i < layout.forward.size(); ++i) {
            layout.deck->createBackItem(layout.back[i]);
            layout.deck->createForwardItem(layout.forward[i]);
        }
    }
    // Tabs and layout deck now share one position: choosing tab 2 shows card 2, the digits. This
    // holds because tabs and cards were added in the same order and the list moves one item per
    // step.
    tabs_->setModel(layoutDeck_->model());
}

}  // namespace UICKelto2
