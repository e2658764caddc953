/*
 * Lays out and dresses the timesheet grid from a working month. BuildHeader creates the columns
 * and the two header rows. MarkDays colours non-working days and locks the days outside each
 * person's convention. FormatGrid sets sizes, locks and alignment over the rows present, and
 * ColumnHelp gives the help pane's text for a column. All four place columns through the ColZi to
 * ColNol helpers, so they agree only when given the same day count D, and person i of the
 * timesheet sits on grid row i + kPrimulRand.
 */
#include "entry/PontajGrid.h"

#include "month/Pontaj.h"
#include "widgets/XSimGrid.h"

#include <QColor>
#include <QDate>

namespace pontaj {
namespace {

// Non-working days have dark red text on yellow, and days outside a convention use the same pair
// swapped, so the two cases stay apart.
const QColor kNelucratoareFond(230, 230, 0);
const QColor kNelucratoareText(183, 0, 0);
const QColor kInAfaraFond(183, 0, 0);
const QColor kInAfaraText(230, 230, 0);

const char* const kZileSaptamana[] = {"luni",   "marti",   "miercuri", "joi",
                                      "vineri", "sambata", "duminica"};

struct Antet {
    int iCol;
    const char* szText;
};

// Header texts break over lines with '\n', and the column's name reads them on one line, e.g. "Nr
// ore\nnorma" becomes "Nr ore norma".
QString NumeColoana(const char* szText) {
    return QString::fromUtf8(szText).replace(u'\n', u' ');
}

} // namespace

void BuildHeader(CXSimGrid& grid, const LunaLucru& luna) {
    const int D = luna.iZile;
    grid.SetRedraw(false);
    // Column 0 already exists. D + 9 more columns give the days, the three person columns and the
    // six totals, e.g. D = 30 ends at ColNol(30) = 39.
    grid.InsertCols(1, D + 9);
    // A second header row: row 0 holds the titles and row 1 the day numbers.
    grid.InsertRows(1, 1);
    grid.SetHeaderFreeze(1, 1);
    grid.SetCellText(1, 0, "");
    // Column 0's header spans both header rows, as each fixed column's header does in the loop
    // below.
    grid.MergeCells(0, 0, 1, 0);
    const Antet antete[] = {{ColCnpLung, "CNP LUNG"},
                            {ColCnp, "CNP"},
                            {ColNume, "Nume"},
                            {ColMax(D), "Max pe\nperioada\nconventiei"},
                            {ColNorma(D), "Nr ore\nnorma"},
                            {ColLucrate(D), "Nr ore\ntotal lucrate in\nperioada\nconventiei"},
                            {ColCbfs(D), "Nr ore cu\nconcediu\nmedical CBFS"},
                            {ColCass(D), "Nr ore cu\nconcediu\nmedical CASS"},
                            {ColNol(D), "NOL"}};
    for (const Antet& a : antete) {
        grid.SetCellText(0, a.iCol, a.szText);
        grid.MergeCells(0, a.iCol, 1, a.iCol);
        grid.SetColumnName(a.iCol, NumeColoana(a.szText));
    }
    grid.SetCellText(0, ColZi(1), "Zile in perioada conventiei");
    // One title runs over all day columns in row 0, and row 1 under it gets each day's number.
    grid.MergeCells(0, ColZi(1), 0, ColZi(D));
    for (int d = 1; d <= D; ++d) {
        grid.SetCellText(1, ColZi(d), QString::number(d));
        // A screen reader says the day with its weekday, not a bare number.
        const int iZiSapt = QDate(luna.iAn, luna.iLuna, d).dayOfWeek();
        // QDate::dayOfWeek gives 1 for Monday through 7 for Sunday, so the weekday table is
        // indexed with iZiSapt - 1.
        grid.SetColumnName(ColZi(d), QStringLiteral("Ziua %1, %2")
                                         .arg(d)
                                         .arg(QString::fromUtf8(kZileSaptamana[iZiSapt - 1])));
    }
    grid.SetRedraw(true);
}

void MarkDays(CXSimGrid& grid, const month::Pontaj& pontaj) {
    const LunaLucru& luna = pontaj.Luna();
    const int D = luna.iZile;
    const int R = grid.GetRowCount();
    grid.SetRedraw(false);
    for (int d = 1; d <= D; ++d) {
        // Working days are skipped, and so is every day when the grid has no person rows yet.
        if (!luna.IsNelucratoare(d) || R < kPrimulRand)
            continue;
        const int c = ColZi(d);
        for (int r = kPrimulRand; r <= R; ++r) {
            grid.SetAlignment(CXSimGrid::ScopeCell, 0, r, c, 1);
            grid.SetCellBackColor(CXSimGrid::ScopeCell, r, c, kNelucratoareFond);
        }
        // The text colour is set once per day over the whole range from kPrimulRand to R, not cell
        // by cell.
        grid.SetRangeFont(kPrimulRand, c, R, c, kNelucratoareText, true);
    }
    // Stops at whichever ends first, the timesheet's persons or the grid's rows, so a grid shorter
    // than the timesheet is not written past.
    for (int i = 0; i < pontaj.Count() && i + kPrimulRand <= R; ++i) {
        // Bit d stands for day d of the month, and bit 0 is never read.
        const std::bitset<32> blocate = pontaj.ZileBlocate(i);
        for (int d = 1; d <= D; ++d) {
            if (!blocate[static_cast<size_t>(d)])
                continue;
            const int r = i + kPrimulRand, c = ColZi(d);
            grid.SetCellBackColor(CXSimGrid::ScopeCell, r, c, kInAfaraFond);
            grid.SetRangeFont(r, c, r, c, kInAfaraText, true);
            // Locking keeps the user from typing hours on a day that the person's convention does
            // not cover.
            grid.SetLocked(CXSimGrid::ScopeCell, r, c, true);
        }
    }
    grid.SetRedraw(true);
}

void FormatGrid(CXSimGrid& grid, int D) {
    const int R = grid.GetRowCount();
    const int C = ColNol(D);
    grid.SetRedraw(false);
    // Columns 1 to 3 fit the persons' texts only, not the headers. Columns 2 to NOL then fit
    // across every row, headers included.
    grid.AutoFitColumns(kPrimulRand, 1, R, 3);
    grid.AutoFitColumns(0, 2, R, C);
    // The day columns get their fixed width after the fitting, so the fit does not leave them
    // wider.
    for (int d = 1; d <= D; ++d)
        grid.SetColWidth(ColZi(d), 24);
    grid.SetRowHeight(0, 35);
    grid.SetRowHeight(1, 35);
    // A zero width hides CNP LUNG, and its text is still read by the row checks below.
    grid.SetColWidth(ColCnpLung, 0);
    // Locks are set only when person rows exist. Every column is locked except the days and the
    // norm, which stay open for typing.
    if (R >= kPrimulRand) {
        for (int c : {ColCnpLung, ColCnp, ColNume, ColMax(D), ColLucrate(D), ColCbfs(D), ColCass(D),
                      ColNol(D)})
            grid.SetLocked(CXSimGrid::ScopeColumn, 0, c, true);
        // A row added by hand has no convention to take its person from: its code and name
        // are typed, however often the grid is formatted again.
        for (int r = kPrimulRand; r <= R; ++r)
            if (grid.GetCellText(r, ColCnpLung).isEmpty()) {
                grid.SetLocked(CXSimGrid::ScopeCell, r, ColCnp, false);
                grid.SetLocked(CXSimGrid::ScopeCell, r, ColNume, false);
            }
    }
    // Every column from the first day to NOL gets the same alignment, days and totals alike.
    for (int c = ColZi(1); c <= C; ++c)
        grid.SetAlignment(CXSimGrid::ScopeColumn, 0, 0, c, 1);
    // Names typed by hand are capped at month::kLungimeNume characters.
    grid.SetMaxLength(CXSimGrid::ScopeColumn, 0, ColNume, month::kLungimeNume);
    grid.SetRedraw(true);
}

std::string ColumnHelp(int iCol, int D) {
    if (iCol == ColCnp)
        return "Codul Numeric Personal";
    if (iCol == ColNume)
        return "Numele persoanei";
    // The day number comes back from the column: ColZi(d) = 3 + d, so column 14 is day 11.
    if (iCol >= ColZi(1) && iCol <= ColZi(D))
        return "Ziua " + std::to_string(iCol - 3) +
               " din luna de raportare. Se completeaza doar pentru zilele aflate in perioade de "
               "conventie astfel: "
               "\r\n  1-24 : Valoare numerica numarul de ore"
               "\r\n  0  (zero): Absent nemotivat/Concediu fara plata"
               "\r\n  -1 (minus unu): Concediu de odihna\n"
               "\r\n  -2 (minus doi): Daca este in concediu medical din fond de salarii CBFS"
               "\r\n  -3 (minus trei): Daca este in concediu medical din cass CBCASS"
               "\r\n  -4 (minus patru): Zile libere in compensatie conform legii"
               "\r\n\r\nDaca celula este marcata cu X inseamna ca este o zi de sambata sau "
               "duminica sau sarbatoare legala.";
    if (iCol == ColMax(D))
        return "Numarul maxim de ore pe perioada de valabilitate a conventiei (lunare) "
               "in functie de norma de lucru. (Numarul de zile din perioada inmultit cu norma)";
    if (iCol == ColNorma(D))
        return "Numarul de ore din norma. Se introduce prima data dupa care este preluat la "
               "fiecare luna.";
    if (iCol == ColLucrate(D))
        return "Nr. ore totale lunare lucreate in perioada de acordare a conventiei si admise "
               "pentru deducere\r\n"
               "Se calculeaza astfel: \r\n- Suma totala de ore lucrate in perioada conventiei "
               "sau maximul, din care se scad nemotivatele sau CBFS sau CBCSS ( codurile: 0, "
               "-1, -2)";
    if (iCol == ColCbfs(D))
        return "Numarul total de ore pt concediu medical din fond salariu (CBFS)";
    if (iCol == ColCass(D))
        return "Numarul total de ore pt concediu medical din fond salariu (CBCASS)";
    if (iCol == ColNol(D))
        return "Numarul de zile lucratoare * norma";
    // Columns with no help, such as the running number and the hidden CNP LUNG, get an empty text.
    return "";
}

} // namespace pontaj
