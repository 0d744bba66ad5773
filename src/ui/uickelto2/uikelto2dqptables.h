#pragma once
// The stitch-regulator screen's tables: the shared rows of the screens (uikelto2sewtables.h) that
// tools/uitables writes from the text tables of data/ui (bitmaps-dqp.txt, looks-dqp.txt and the
// layout-dqp-*.txt cards), with the screen's own words for the models and verbs, and that the
// table builder walks.
#include <cstdint>

#include "uickelto2/uikelto2sewtables.h"

namespace UICKelto2 {

// The generated tables.
extern const char* const kDqpBitmapNames[];
extern const bool kDqpBitmapOpaque[];
extern const uint16_t kDqpBitmapCount;
extern const TableLookItem kDqpLookItems[];
extern const TableLookRow kDqpLookRows[];
extern const uint16_t kDqpLookCount;
// The models made of others, or with texts: a row's modelArg of such a model is its index here.
extern const TableModelExpr kDqpModelExprs[];
extern const uint16_t kDqpModelExprCount;
extern const TableNode kDqpNodes[];
extern const uint16_t kDqpNodeCount;
extern const TableAction kDqpActions[];
extern const uint16_t kDqpActionCount;
extern const TableSet kDqpTables;

}  // namespace UICKelto2
