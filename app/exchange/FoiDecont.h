#pragma once
// The month's tables as the settlement document reads them: each table in the shape its page
// shows it (captions in row 0, the timesheet's two header rows, the law tables' total rows
// after their persons), with the texts the month holds.

#include "exchange/DocumentDecont.h"

namespace month {
class Month;
}

// The month's part of the document: its tables, wage fund, settlement code, constants and the
// ID_MA and ID_PERS of its persons. The employer's identity and properties are the caller's.
DateDecont DateDinLuna(const month::Month& m);
