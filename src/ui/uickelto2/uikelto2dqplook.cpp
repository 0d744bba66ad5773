#include "uickelto2/uikelto2dqplook.h"

#include "uickelto2/uikelto2sewlook.h"

namespace UICKelto2 {

UIF::CUIFStreamedBitmapProvider* dqpBitmap(int32_t index) { return tableBitmap(kDqpTables, index); }

int32_t dqpBitmapIndex(const char* name) { return tableBitmapIndex(kDqpTables, name); }

UIF::CUIFStreamedBitmapProvider* dqpBitmap(const char* name) { return dqpBitmap(dqpBitmapIndex(name)); }

const TableLookRow* dqpLookRow(const char* name) { return tableLookRow(kDqpTables, name); }

void applyDqpLook(UIF::CUIFWidget* widget, const TableLookRow& row) {
    applyLook(widget, kDqpLookItems, row, [](int32_t index) { return dqpBitmap(index); });
}

}  // namespace UICKelto2
