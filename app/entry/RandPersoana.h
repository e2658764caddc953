#pragma once
// What the timesheet and the payroll share about their person rows: only a row added by hand
// can be removed, after the user confirms it.

class CXSimGrid;

// The grid row under the cursor when it may be removed and the user confirmed it; -1 otherwise
// (a person of a convention is refused with a message naming it).
int RandCurentDeEliminat(CXSimGrid& g, int iPrimulRand, int iColCnpLung, int iColNume);
