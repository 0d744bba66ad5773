#pragma once
// The embroidery screens' tables that tools/uitables writes from data/ui/bitmaps-embroidery.txt,
// data/ui/looks-embroidery.txt and data/ui/layout-embroidery.txt: the bitmap names with their
// lookup order, the looks in the record form of the sewing screens' looks, and the tree in the
// screens' shared rows (uikelto2sewtables.h) with the family's own models and verbs, which the
// table builder walks.
#include <cstdint>

#include "uickelto2/uikelto2sewtables.h"

namespace UICKelto2 {

extern const char* const kEbyBitmapNames[];
extern const bool kEbyBitmapOpaque[];      // no transparent colour
extern const uint16_t kEbyBitmapByName[];  // indices in the names' order
extern const uint16_t kEbyBitmapCount;
extern const TableLookItem kEbyLookItems[];
extern const TableLookRow kEbyLookRows[];  // in the builder's order of first use
extern const uint16_t kEbyLookByName[];    // indices in the names' order
extern const uint16_t kEbyLookCount;
extern const uint16_t kEbyLookCalls;  // the widgets the looks serve, all told
// The models with arguments: a row's modelArg of such a model is its index here, with the
// parameter and other numbers in numbers[] and the texts in text and text2.
extern const TableModelExpr kEbyModelExprs[];
extern const uint16_t kEbyModelExprCount;
extern const TableNode kEbyNodes[];
extern const uint16_t kEbyNodeCount;
extern const TableAction kEbyActions[];
extern const uint16_t kEbyActionCount;
extern const TableSet kEbyTables;

}  // namespace UICKelto2
