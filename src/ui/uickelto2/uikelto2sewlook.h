#pragma once
// The sewing window's look interpreter and bitmap accessors over the generated tables: a look
// row applied to a widget state by state, and the shared provider of each named bitmap.
#include <cstdint>

#include "uickelto2/uikelto2sewtables.h"

namespace UIF {
class CUIFStreamedBitmapProvider;
class CUIFWidget;
}  // namespace UIF

namespace UICKelto2 {

// The accessor of the bitmap at that index of the table (-1: the empty accessor, no provider):
// the framework's shared provider of the name (looked up by name once for an index, again only
// after some provider was destroyed), white made its transparent colour on every call unless the
// name is opaque. Not retained for the caller.
UIF::CUIFStreamedBitmapProvider* sewingBitmap(int32_t index);
// The same for the bitmap at that index of a family's tables.
UIF::CUIFStreamedBitmapProvider* tableBitmap(const TableSet& tables, int32_t index);
// By resource name; null for a name that is not one of the sewing screens' bitmaps.
UIF::CUIFStreamedBitmapProvider* sewingBitmap(const char* name);
int32_t sewingBitmapIndex(const char* name);  // -1 when unknown
// The index of the bitmap of that name in a family's tables; -1 when unknown.
int32_t tableBitmapIndex(const TableSet& tables, const char* name);

// Fills the widget's aspects from the row, state after state in the row's order.
void applySewLook(UIF::CUIFWidget* widget, const TableLookRow& row);
// The same over any look table: the row's items of `items`, each bitmap from the getter of its
// index. Fill and frame colours are set in place (red, green, blue, then the alpha where the
// item has one), so a derived aspect keeps what it copied from its base. A text item without a
// literal gets no provider of its own.
using LookBitmapGetter = UIF::CUIFStreamedBitmapProvider* (*)(int32_t index);
void applyLook(UIF::CUIFWidget* widget, const TableLookItem* items, const TableLookRow& row, LookBitmapGetter bitmap);
// The row of the helper of that name; null when there is none.
const TableLookRow* sewLookRow(const char* name);
// The same in a family's tables.
const TableLookRow* tableLookRow(const TableSet& tables, const char* name);

}  // namespace UICKelto2
