/*
 * Builds the import preview grid from a plan and the month. For each person, it puts the month's
 * current norm, hours and incomes beside the values the files would write, then adds the file's
 * code for every day, colouring cells whose new value differs. The month's current day codes are
 * rebuilt from the person's timesheet rows, and the same set feeds both the current-hours column
 * and the new-hours total. TextTotaluri summarises the same plan as one line.
 */
#include "import/gui/AfisarePlan.h"

#include "core/ValueFunctions.h"
#include "import/ImportLuna.h"
#include "month/Month.h"
#include "widgets/XSimGrid.h"

#include <QColor>

#include <cmath>

namespace afisareplan {
namespace {

// Background colour for a "nou" or day cell whose value differs from what the month holds now.
const QColor kSchimbat(255, 230, 140);
constexpr int kPasProgres = 250; // rows between two calls of the progress

// Indexed by column minus ColCnp, so the order must follow the Coloana enum from ColCnp to
// ColVenitD112: twelve headers for twelve columns.
const char* const kAntete[] = {"CNP",
                               "Nume",
                               "Norma\nacum",
                               "Norma\nnoua",
                               "Ore lucrate\nacum",
                               "Ore lucrate\ndin fisier",
                               "Ore\nD112",
                               "Venit brut\nacum",
                               "Venit brut\nnou",
                               "Venit CBFS\nacum",
                               "Venit CBFS\nnou",
                               "Venit brut\nD112"};

// Declaration figures are shown with no decimals.
QString Numar(double f) {
    return QString::fromStdString(core::Format("%.0f", f));
}

} // namespace

// Only codes that CitesteInt reads as a positive number add hours, so {"8","4"} gives 12.
int OreLucrate(const std::vector<std::string>& coduri) {
    int ore = 0;
    for (const std::string& cod : coduri)
        if (const int n = CitesteInt(cod); n > 0)
            ore += n;
    return ore;
}

// Column 0 holds the row number. The fixed columns run from ColCnp to ColPrimaZi - 1, and the D
// day columns follow them, so a 30-day month needs 12 + 30 columns after column 0.
void AfiseazaPersoane(CXSimGrid& grid, const month::Month& m, const importuri::Plan& plan,
                      const std::function<void(int, int)>& progres) {
    const int D = m.Luna().iZile;
    const int R = static_cast<int>(plan.persoane.size());
    // Redraw stays off while the grid is filled, and is turned back on only at the end.
    grid.SetRedraw(false);
    grid.Clear(3);
    grid.InsertCols(1, ColPrimaZi - 1 + D);
    grid.InsertRows(1, R);
    for (int c = ColCnp; c < ColPrimaZi; ++c) {
        grid.SetCellText(0, c, kAntete[c - ColCnp]);
        grid.SetColumnName(c, QString::fromUtf8(kAntete[c - ColCnp]).replace(u'\n', u' '));
    }
    for (int d = 1; d <= D; ++d) {
        grid.SetCellText(0, ColPrimaZi + d - 1, QString::number(d));
        grid.SetColumnName(ColPrimaZi + d - 1, QStringLiteral("Ziua %1").arg(d));
    }
    const month::Pontaj& pontaj = m.Timesheet();
    const month::StatDePlata& stat = m.Payroll();
    for (int i = 0; i < R; ++i) {
        const importuri::PersoanaImport& p = plan.persoane[static_cast<std::size_t>(i)];
        const int row = i + 1;
        grid.SetCellText(row, 0, QString::number(row));
        grid.SetCellText(row, ColCnp, p.strCnp);
        grid.SetCellText(row, ColNume, p.strNume);
        // The month's codes of each day: from the person's convention that holds the day.
        std::vector<std::string> acum(static_cast<std::size_t>(D));
        std::string strNorma;
        // A later row overwrites a day unless that day is blocked in the later row. A day that is
        // still empty always takes the row's code. The current norm is the first row's norm.
        for (int r : p.randuriPontaj) {
            const month::RandPontaj& rp = pontaj.Rand(r);
            if (strNorma.empty())
                strNorma = rp.strNorma;
            for (int d = 1; d <= D; ++d)
                if (acum[static_cast<std::size_t>(d - 1)].empty() || !pontaj.ZiBlocata(r, d))
                    acum[static_cast<std::size_t>(d - 1)] = rp.Zi(d);
        }
        grid.SetCellText(row, ColNormaAcum, strNorma);
        grid.SetCellText(row, ColOreAcum, QString::number(OreLucrate(acum)));
        if (p.bPontaj) {
            grid.SetCellText(row, ColNormaNoua, p.strNorma);
            if (p.strNorma != strNorma)
                grid.SetCellBackColor(CXSimGrid::ScopeCell, row, ColNormaNoua, kSchimbat);
            // A day the file leaves empty keeps the month's code, so the new total counts the
            // whole month and not just the file's days.
            std::vector<std::string> noi(p.zile.begin(), p.zile.begin() + D);
            for (int d = 1; d <= D; ++d)
                if (noi[static_cast<std::size_t>(d - 1)].empty())
                    noi[static_cast<std::size_t>(d - 1)] = acum[static_cast<std::size_t>(d - 1)];
            const int iOre = OreLucrate(noi);
            grid.SetCellText(row, ColOreNoi, QString::number(iOre));
            if (iOre != OreLucrate(acum))
                grid.SetCellBackColor(CXSimGrid::ScopeCell, row, ColOreNoi, kSchimbat);
            for (int d = 1; d <= D; ++d) {
                const std::string& cod = p.zile[static_cast<std::size_t>(d - 1)];
                const int c = ColPrimaZi + d - 1;
                grid.SetCellText(row, c, cod);
                // An empty day code is shown empty and never coloured, because it leaves the
                // month's code in place.
                if (!cod.empty() && cod != acum[static_cast<std::size_t>(d - 1)])
                    grid.SetCellBackColor(CXSimGrid::ScopeCell, row, c, kSchimbat);
            }
        }
        if (p.fOreD112)
            grid.SetCellText(row, ColOreD112, Numar(*p.fOreD112));
        if (p.fVenitD112)
            grid.SetCellText(row, ColVenitD112, Numar(*p.fVenitD112));
        grid.SetCellText(row, ColVenitAcum, p.strVenitActual);
        if (p.venit) {
            grid.SetCellText(row, ColVenitNou, *p.venit);
            if (*p.venit != p.strVenitActual)
                grid.SetCellBackColor(CXSimGrid::ScopeCell, row, ColVenitNou, kSchimbat);
        }
        const std::string strCbfs =
            p.randuriStat.empty() ? std::string() : stat.Rand(p.randuriStat.front()).strVenitCbfs;
        grid.SetCellText(row, ColCbfsAcum, strCbfs);
        if (p.venitCbfs) {
            grid.SetCellText(row, ColCbfsNou, *p.venitCbfs);
            if (*p.venitCbfs != strCbfs)
                grid.SetCellBackColor(CXSimGrid::ScopeCell, row, ColCbfsNou, kSchimbat);
        }
        // With R = 600, the callback runs at rows 250, 500 and 600, so the last call always
        // reports completion.
        if (progres && (row % kPasProgres == 0 || row == R))
            progres(row, R);
    }
    grid.SetRowHeight(0, 40);
    // The fixed columns are fitted to their contents over at most 1000 rows, which keeps large
    // plans quick.
    grid.AutoFitColumns(0, 1, std::min(R, 1000), ColPrimaZi - 1);
    for (int d = 1; d <= D; ++d)
        grid.SetColWidth(ColPrimaZi + d - 1, 28);
    for (int c = ColNormaAcum; c < ColPrimaZi + D; ++c)
        grid.SetAlignment(CXSimGrid::ScopeColumn, 0, 0, c, c < ColPrimaZi ? 2 : 1);
    grid.SetLocked(CXSimGrid::ScopeGrid, 0, 0, true);
    grid.SetRedraw(true);
}

QString TextTotaluri(const importuri::Plan& plan) {
    int iPontaj = 0, iStat = 0;
    for (const importuri::PersoanaImport& p : plan.persoane) {
        iPontaj += p.bPontaj ? 1 : 0;
        // A person counts for incomes when the files give either gross or CBFS income.
        iStat += p.venit || p.venitCbfs ? 1 : 0;
    }
    return QString::fromStdString(core::Format(
        "%d persoane: pontaj pentru %d, venituri pentru %d. Randuri respinse: %d. Persoane fara "
        "rand in fisiere: %d. Venituri brute: %.0f lei (acum %.0f lei).",
        static_cast<int>(plan.persoane.size()), iPontaj, iStat,
        static_cast<int>(plan.respinse.size()), static_cast<int>(plan.faraRand.size()),
        plan.fVenitNou, plan.fVenitActual));
}

} // namespace afisareplan
