#pragma once
// The service screens' tables: plain records that tools/uitables writes from the text tables of
// data/ui (bitmap getters, looks and the widget tree) and that the service window's look
// interpreter and the table builder walk. The look items and the tree's rows are the screens'
// shared ones (uikelto2sewtables.h), with the service screens' own models and verbs.
#include <cstdint>

#include "uickelto2/uikelto2sewtables.h"

namespace UICKelto2 {

// What a bitmap getter sets on its provider.
enum class SrcTransparency : uint8_t { kWhite, kRed, kNone };

struct SrcBitmapRow {
    const char* name;  // null for the empty getter
    SrcTransparency transparency;
};

// One aspect helper: its items in kSrcLookItems, its literal, per state the common look it
// takes ("" when written out), as "S:ID S:ID ..." for the checks of the tables, and the name the
// tables give it for what it dresses (aspectOk).
struct SrcAspectRow {
    uint16_t first;
    uint16_t count;
    const char* text;  // null without a literal
    const char* looks;
    const char* name;
};

// The generated tables.
extern const SrcBitmapRow kSrcBitmaps[];
extern const uint16_t kSrcBitmapCount;
extern const TableLookItem kSrcLookItems[];
extern const SrcAspectRow kSrcAspects[];   // helper n at index n - 1, numbered in builder order
extern const TableLookRow kSrcLookRows[];  // the same helpers as look rows
extern const uint16_t kSrcAspectCount;
// The models with a text: a row's modelArg of such a model is its index here.
extern const TableModelExpr kSrcModelExprs[];
extern const uint16_t kSrcModelExprCount;
// The tree: a row's look is its helper's number - 1.
extern const TableNode kSrcNodes[];
extern const uint16_t kSrcNodeCount;
extern const TableAction kSrcActions[];
extern const uint16_t kSrcActionCount;
extern const TableSet kSrcTables;

}  // namespace UICKelto2
