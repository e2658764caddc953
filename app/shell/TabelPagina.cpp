/*
 * Turns a page's grid into a FoaieScrisa and writes it to a file. A page's Foaie override can
 * combine the helpers: Antet gives the column headers, ColoaneVizibile drops hidden columns,
 * Valoare types each cell and Foaie assembles the rows. SalveazaTabelPagina is the command itself:
 * it commits pending edits and asks the current page for its sheet. It then proposes a file name
 * in the working folder, writes CSV or XLSX depending on the name chosen, and reports the outcome
 * in a message box.
 */
#include "shell/TabelPagina.h"

#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "month/Month.h"
#include "shell/TabPage.h"
#include "shell/VORTAPLApp.h"
#include "shell/VORTAPLDlg.h"
#include "tabular/NumarText.h"
#include "tabular/ScriitorCsv.h"
#include "tabular/ScriitorXlsx.h"
#include "widgets/TabStrip.h"
#include "widgets/XSimGrid.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

namespace tabelpagina {

std::string Antet(const CXSimGrid& grid, int iRanduriAntet, int iCol) {
    QString text;
    // Walks the header rows bottom up and stops at the first non-blank text. With 2 header rows
    // and row 1 blank for the column, row 0 is used. With no header rows, or all of them blank,
    // the header is empty.
    for (int r = iRanduriAntet - 1; r >= 0 && text.trimmed().isEmpty(); --r)
        text = grid.GetCellText(r, iCol);
    return text.replace(u'\n', u' ').trimmed().toStdString();
}

std::vector<int> ColoaneVizibile(const CXSimGrid& grid, int iPrima, int iUltima) {
    std::vector<int> out;
    for (int c = iPrima; c <= iUltima; ++c)
        if (grid.GetColWidth(c) > 0)
            out.push_back(c);
    return out;
}

Celula Valoare(const std::string& strText) {
    double f = 0;
    // Only a text that CitesteNumarText reads as Ok becomes a number; anything else is kept
    // unchanged as text.
    return CitesteNumarText(strText, f) == NumarCitit::Ok ? Celula::FromNumar(f)
                                                          : Celula::FromText(strText);
}

FoaieScrisa Foaie(const CXSimGrid& grid, int iRanduriAntet, const std::vector<int>& coloane,
                  int iRanduri, const std::function<Celula(int iRand, int iCol)>& valoare) {
    FoaieScrisa foaie;
    for (int c : coloane)
        foaie.antet.push_back(Antet(grid, iRanduriAntet, c));
    foaie.randuri.reserve(static_cast<std::size_t>(iRanduri));
    for (int i = 0; i < iRanduri; ++i) {
        std::vector<Celula> rand;
        rand.reserve(coloane.size());
        for (int c : coloane)
            rand.push_back(valoare(i, c));
        foaie.randuri.push_back(std::move(rand));
    }
    return foaie;
}

std::string NumeFisier(const std::string& strPagina, int iAn, int iLuna) {
    std::string nume;
    for (char c : strPagina) {
        // Trace for "Stat de Plata", 2024 and 3: a run of other characters becomes one "_", which
        // gives "Stat_de_Plata". Separators at the start are never added, and trailing ones are
        // trimmed below, so the result is "Stat_de_Plata_2024_03.xlsx".
        if (std::isalnum(static_cast<unsigned char>(c)))
            nume += c;
        else if (!nume.empty() && nume.back() != '_')
            nume += '_';
    }
    while (!nume.empty() && nume.back() == '_')
        nume.pop_back();
    char luna[16];
    std::snprintf(luna, sizeof luna, "_%04d_%02d", iAn, iLuna);
    return nume + luna + ".xlsx";
}

namespace {

bool Terminatie(const std::string& s, const char* szExt) {
    const std::string ext = szExt;
    if (s.size() < ext.size())
        return false;
    for (std::size_t i = 0; i < ext.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - ext.size() + i])) != ext[i])
            return false;
    return true;
}

} // namespace

void SalveazaTabelPagina(CVORTAPLDlg& dlg) {
    const month::Month* m = dlg.Month();
    const int iTab = dlg.TabStrip()->Current();
    // Nothing happens when no month is open, no tab is selected or the index is out of range.
    if (!m || iTab < 0 || iTab >= CVORTAPLDlg::TabCount)
        return;
    CTabPage* pagina = dlg.Page(iTab);
    // What is still being typed belongs in the file as on the screen.
    if (!pagina->CommitEdits())
        return;
    FoaieScrisa foaie;
    if (!pagina->Foaie(foaie)) {
        platform::ShowMessage(std::string("Pagina \"") + CVORTAPLDlg::TabTitle(iTab) +
                                  "\" nu are un tabel care sa poata fi salvat. Alegeti pagina "
                                  "tabelului (Pontaj, Stat de Plata, un tabel al legii sau "
                                  "centralizatorul).",
                              "VORTAPL", platform::Icon::Information);
        return;
    }
    const std::string strPropus =
        (std::filesystem::path(theApp().m_strDirector) /
         NumeFisier(CVORTAPLDlg::TabTitle(iTab), m->Key().iAn, m->Key().iLuna))
            .string();
    std::optional<std::string> cale = platform::GetSaveFileName(
        "Salveaza tabelul paginii", strPropus, "Registru XLSX (*.xlsx);;Fisier CSV (*.csv)");
    if (!cale || cale->empty())
        return;
    const bool bCsv = Terminatie(*cale, ".csv");
    // Any name not ending in ".csv" is written as a workbook; ".xlsx" is added only when there is
    // no extension at all, so "tabel.txt" is still written as XLSX under that name.
    if (!bCsv && std::filesystem::path(*cale).extension().empty())
        *cale += ".xlsx";
    std::string strEroare;
    const bool bScris =
        bCsv ? ScrieCsv(*cale, foaie, strEroare) : ScrieXlsx(*cale, foaie, strEroare);
    if (!bScris) {
        // The writer's own error text is what the user sees.
        platform::ShowMessage(strEroare, "VORTAPL", platform::Icon::Error);
        return;
    }
    platform::ShowMessage("Tabelul paginii \"" + std::string(CVORTAPLDlg::TabTitle(iTab)) +
                              "\" a fost salvat in\n" + *cale,
                          "VORTAPL", platform::Icon::Information);
}

} // namespace tabelpagina
