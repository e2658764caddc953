/*
 * Writes a table as a one-sheet workbook with libxlsxwriter. NumeFoaie makes the sheet name
 * acceptable. Scrie writes the header row and then each row in increasing order, as
 * constant-memory mode needs, and widens each column to what it holds. ScrieXlsx runs Scrie
 * through ScrieInLoc, so the workbook takes the path only once it has closed without error.
 */
#include "tabular/ScriitorXlsx.h"

#include "tabular/ScriereFisier.h"

#include <algorithm>
#include <xlsxwriter.h>

namespace {

constexpr std::size_t kMaxNumeFoaie = 31; // characters
constexpr double kLatimeMaxima = 50;

std::string NumeFoaie(const std::string& strNume) {
    std::string out;
    std::size_t caractere = 0;
    for (std::size_t i = 0; i < strNume.size() && caractere < kMaxNumeFoaie; ++i) {
        const char c = strNume[i];
        // Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) do not start a new
        // one.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++caractere;
        if (caractere > kMaxNumeFoaie)
            break;
        out += std::string_view("[]:*?/\\").find(c) == std::string_view::npos ? c : '_';
    }
    // A multi-byte letter cut at the limit would leave its lead byte alone.
    while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0xC0)
        out.pop_back();
    // Apostrophes are stripped at both ends, where a sheet name may not have them; a name left
    // empty becomes "Foaie1".
    while (!out.empty() && out.front() == '\'')
        out.erase(0, 1);
    while (!out.empty() && out.back() == '\'')
        out.pop_back();
    return out.empty() ? "Foaie1" : out;
}

// The width of a column from the longest line of its texts, in characters.
double Latime(const std::string& text) {
    double latime = 0, linie = 0;
    for (char c : text) {
        if (c == '\n') {
            latime = std::max(latime, linie);
            linie = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++linie;
        }
    }
    // Adds two characters of margin: a longest line of 10 characters gives 12, and one of 60 gives
    // the cap of 50.
    return std::min(kLatimeMaxima, std::max(latime, linie) + 2);
}

std::string Scrie(const std::string& strTemp, const FoaieScrisa& foaie, const OptiuniXlsx& opt) {
    lxw_workbook_options wo = {};
    wo.constant_memory = opt.bMemorieConstanta ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* wb = workbook_new_opt(strTemp.c_str(), &wo);
    if (!wb)
        return "registrul nu a putut fi creat";
    const std::string strFoaie = NumeFoaie(foaie.strNume);
    lxw_worksheet* ws = workbook_add_worksheet(wb, strFoaie.c_str());
    lxw_format* antet = workbook_add_format(wb);
    format_set_bold(antet);
    format_set_text_wrap(antet);
    format_set_align(antet, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(antet, LXW_BORDER_THIN);
    lxw_format* data = workbook_add_format(wb);
    format_set_num_format(data, "dd.mm.yyyy");

    lxw_error err = LXW_NO_ERROR;
    // Keeps the first error met and tells whether this call succeeded; later errors do not replace
    // the first.
    const auto ok = [&](lxw_error e) {
        if (err == LXW_NO_ERROR)
            err = e;
        return e == LXW_NO_ERROR;
    };
    // Every column starts at a width of 8 and only grows; rows wider than the header extend the
    // list.
    std::vector<double> latimi(foaie.antet.size(), 8);
    for (std::size_t c = 0; c < foaie.antet.size(); ++c) {
        ok(worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), foaie.antet[c].c_str(), antet));
        latimi[c] = std::max(latimi[c], Latime(foaie.antet[c]));
    }
    // Rows stop at the first error, but the workbook is still closed below, which frees it.
    for (std::size_t r = 0; r < foaie.randuri.size() && err == LXW_NO_ERROR; ++r) {
        const auto row = static_cast<lxw_row_t>(r + 1);
        const std::vector<Celula>& rand = foaie.randuri[r];
        if (latimi.size() < rand.size())
            latimi.resize(rand.size(), 8);
        for (std::size_t c = 0; c < rand.size(); ++c) {
            const Celula& cel = rand[c];
            const auto col = static_cast<lxw_col_t>(c);
            switch (cel.tip) {
            case Celula::Tip::Gol:
                break;
            case Celula::Tip::Text:
                // An empty text is left as no cell at all, the same as an empty cell.
                if (!cel.strText.empty())
                    ok(worksheet_write_string(ws, row, col, cel.strText.c_str(), nullptr));
                break;
            case Celula::Tip::Numar:
                ok(worksheet_write_number(ws, row, col, cel.fNumar, nullptr));
                break;
            case Celula::Tip::Data:
                // A date is written as its 1900-system serial with the dd.mm.yyyy format, so the
                // spreadsheet shows it as a date.
                ok(worksheet_write_number(ws, row, col, SerialDinData(cel.iData), data));
                break;
            }
            latimi[c] = std::max(latimi[c], Latime(cel.Afisare()));
        }
    }
    for (std::size_t c = 0; c < latimi.size(); ++c)
        worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), latimi[c],
                             nullptr);
    worksheet_freeze_panes(ws, 1, 0);
    const lxw_error errClose = workbook_close(wb);
    // An error from writing is reported before one from closing.
    if (err != LXW_NO_ERROR)
        return lxw_strerror(err);
    return errClose == LXW_NO_ERROR ? "" : lxw_strerror(errClose);
}

} // namespace

bool ScrieXlsx(const std::string& strCale, const FoaieScrisa& foaie, std::string& strEroare,
               const OptiuniXlsx& optiuni) {
    return ScrieInLoc(
        strCale, [&](const std::string& strTemp) { return Scrie(strTemp, foaie, optiuni); },
        strEroare);
}
