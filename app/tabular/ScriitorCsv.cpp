/*
 * Builds the whole CSV text in memory, header row first, then each row, and hands the finished
 * bytes to ScrieInLoc. Numbers are written by NumarCuVirgula and other cells by their displayed
 * text. Each row gets as many fields as it has, with none padded to the header's width.
 */
#include "tabular/ScriitorCsv.h"

#include "tabular/ScriereFisier.h"

#include <fstream>

namespace {

void AdaugaCamp(std::string& out, const std::string& text) {
    // Example: the field a"b is written as "a""b"; a field with no such character is written as it
    // stands.
    const bool bGhilimele = text.find_first_of(";\"\r\n") != std::string::npos ||
                            (!text.empty() && (text.front() == ' ' || text.back() == ' ' ||
                                               text.front() == '\t' || text.back() == '\t'));
    if (!bGhilimele) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

std::string TextCamp(const Celula& c) {
    return c.tip == Celula::Tip::Numar ? NumarCuVirgula(c.fNumar) : c.Afisare();
}

} // namespace

std::string NumarCuVirgula(double fNumar) {
    // Example: 1234.5 is shown as "1234.5" and comes out as "1234,5".
    std::string s = Celula::FromNumar(fNumar).Afisare();
    for (char& c : s)
        if (c == '.')
            c = ',';
    return s;
}

std::string TextCsv(const FoaieScrisa& foaie) {
    std::string out = "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < foaie.antet.size(); ++i) {
        if (i)
            out += ';';
        AdaugaCamp(out, foaie.antet[i]);
    }
    out += "\r\n";
    for (const std::vector<Celula>& rand : foaie.randuri) {
        for (std::size_t i = 0; i < rand.size(); ++i) {
            if (i)
                out += ';';
            AdaugaCamp(out, TextCamp(rand[i]));
        }
        out += "\r\n";
    }
    return out;
}

bool ScrieCsv(const std::string& strCale, const FoaieScrisa& foaie, std::string& strEroare) {
    const std::string text = TextCsv(foaie);
    return ScrieInLoc(
        strCale,
        [&](const std::string& strTemp) -> std::string {
            // Binary mode keeps the CR LF line ends unchanged; the stream's state is read after
            // close, so a failure while flushing is caught too.
            std::ofstream out(strTemp, std::ios::binary | std::ios::trunc);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            out.close();
            return out ? "" : "scrierea pe disc a esuat";
        },
        strEroare);
}
