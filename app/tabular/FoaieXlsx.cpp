/*
 * Reads the cells of one worksheet in a single forward pass over its XML text. Each tag goes to a
 * state machine that tracks whether it is inside sheetData, a row, a cell, a value or an inline
 * string, and character data is gathered only while a value or text element is open. When a cell
 * closes, TermineCelula turns its type attribute, raw value and style into a Celula and appends it
 * to the current row. When a row closes, its trailing empty cells are dropped and a non-empty row
 * joins the table. The first problem stops the pass, with the row and column being read at that
 * moment.
 */
#include "tabular/FoaieXlsx.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// Chooses one to four bytes by the code point's range. For example, 0x219 is below 0x800, so it
// becomes two bytes: 0xC0|(0x219>>6) = 0xC8 and 0x80|0x19 = 0x99.
void AppendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Appends character data with its references resolved; false on a reference XML does not know.
bool AppendDecodat(std::string& out, std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t amp = s.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(s.substr(i));
            return true;
        }
        out.append(s.substr(i, amp - i));
        const std::size_t semi = s.find(';', amp);
        // A name longer than eleven characters is refused, so a lone '&' cannot pair with a ';'
        // far ahead in the text.
        if (semi == std::string_view::npos || semi - amp > 12)
            return false;
        const std::string_view name = s.substr(amp + 1, semi - amp - 1);
        if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "amp")
            out += '&';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (name.size() >= 2 && name[0] == '#') {
            // Both "&#x219;" (base 16) and "&#537;" (base 10) give code point 0x219. Empty digits,
            // trailing junk, zero, surrogates and values past 0x10FFFF all fail, so AppendUtf8
            // only ever sees valid code points.
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            std::uint32_t c = 0;
            const auto r =
                std::from_chars(digits.data(), digits.data() + digits.size(), c, hex ? 16 : 10);
            if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size() ||
                c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
                return false;
            AppendUtf8(out, c);
        } else {
            return false;
        }
        i = semi + 1;
    }
    return true;
}

// Drops a namespace prefix, so "x:row" and "row" are handled alike.
std::string_view NumeLocal(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// A cell reference such as "AB12": its column (1-based); 0 when it is not one.
int ColoanaDinReferinta(std::string_view ref) {
    // Reads the letters as bijective base 26. For "AB12", A gives 1 and B gives 1*26+2 = 28, then
    // the digits must run to the end. "AB", "12" and "ab1" give 0, as does any column past 16384.
    int col = 0;
    std::size_t i = 0;
    for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z'; ++i) {
        col = col * 26 + (ref[i] - 'A' + 1);
        if (col > 16384)
            return 0;
    }
    if (i == 0 || i == ref.size())
        return 0;
    for (; i < ref.size(); ++i)
        if (ref[i] < '0' || ref[i] > '9')
            return 0;
    return col;
}

bool CitesteIntreg(std::string_view s, int& v) {
    // The whole text must be the number: "12x" and "" fail even though from_chars reads a prefix.
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// An ISO 8601 day ("2024-03-01", perhaps followed by a time) as YYYYMMDD; 0 when not one.
int DataIso(std::string_view s) {
    // "2024-03-01T10:00" gives 20240301. The day is checked only against 1..31, not against the
    // month's length.
    int y = 0, m = 0, d = 0;
    if (s.size() < 10 || s[4] != '-' || s[7] != '-' || !CitesteIntreg(s.substr(0, 4), y) ||
        !CitesteIntreg(s.substr(5, 2), m) || !CitesteIntreg(s.substr(8, 2), d))
        return 0;
    if (m < 1 || m > 12 || d < 1 || d > 31)
        return 0;
    return y * 10000 + m * 100 + d;
}

// Views into the sheet text, valid only while that text lives; a missing attribute stays empty.
struct Atribute {
    std::string_view r, t, s;
};

class ScanerFoaie {
public:
    ScanerFoaie(std::string_view xml, const ContextFoaie& ctx, Tabel& tabel, EroareTabel& eroare)
        : m_s(xml), m_ctx(ctx), m_tabel(tabel), m_eroare(eroare) {}

    // Text between tags is decoded only while a value or text element is collecting; otherwise it
    // is skipped. Comments and processing instructions are passed over. CDATA is kept only while
    // collecting, and any other "<!" construct is refused.
    bool Run() {
        std::size_t i = 0;
        while (i < m_s.size()) {
            const std::size_t lt = m_s.find('<', i);
            if (lt == std::string_view::npos)
                break;
            if (m_bColecteaza && !AppendDecodat(m_text, m_s.substr(i, lt - i)))
                return Fail("contine o referinta de caracter necunoscuta");
            i = lt;
            const std::string_view rest = m_s.substr(i);
            if (rest.substr(0, 4) == "<!--") {
                if (!SariPana(i, "-->"))
                    return Taiat();
            } else if (rest.substr(0, 9) == "<![CDATA[") {
                const std::size_t end = m_s.find("]]>", i + 9);
                if (end == std::string_view::npos)
                    return Taiat();
                // CDATA content is appended as it stands, without resolving references.
                if (m_bColecteaza)
                    m_text.append(m_s.substr(i + 9, end - i - 9));
                i = end + 3;
            } else if (rest.substr(0, 2) == "<?") {
                if (!SariPana(i, "?>"))
                    return Taiat();
            } else if (rest.substr(0, 2) == "<!") {
                return Fail(
                    "contine o declaratie de tip de document, pe care o foaie XLSX nu o are");
            } else {
                const std::size_t gt = SfarsitEticheta(i);
                if (gt == std::string_view::npos)
                    return Taiat();
                if (!Eticheta(m_s.substr(i + 1, gt - i - 1)))
                    return false;
                i = gt + 1;
                // Success comes only at the close of sheetData; anything after it is not read.
                if (m_bGata)
                    return true;
            }
        }
        // Reaching the end of the text means sheetData never closed. Whether it ever opened
        // decides between "not a sheet" and "cut short".
        if (!m_bDate)
            return Fail("nu contine datele unei foi de calcul; fisierul pare taiat sau partea "
                        "aleasa nu este o foaie de calcul");
        return Taiat();
    }

private:
    // The position is the last row and column seen, so the message points at the cell being read,
    // or at row 0 before any row.
    bool Fail(std::string strMesaj) {
        m_eroare.poz = Pozitie{m_iRand, m_iColoana};
        m_eroare.strMesaj = std::move(strMesaj);
        return false;
    }

    bool Taiat() {
        return Fail("foaia de calcul se termina inainte de sfarsitul datelor ei; "
                    "fisierul pare taiat sau deteriorat");
    }

    bool SariPana(std::size_t& i, std::string_view end) {
        const std::size_t f = m_s.find(end, i);
        if (f == std::string_view::npos)
            return false;
        i = f + end.size();
        return true;
    }

    // The '>' that closes the tag opened at i, quotes honoured.
    std::size_t SfarsitEticheta(std::size_t i) const {
        // A '>' inside a quoted attribute value does not end the tag. A '<' outside quotes gives
        // npos, which Run reports as a cut-short sheet.
        char quote = 0;
        for (std::size_t k = i + 1; k < m_s.size(); ++k) {
            const char c = m_s[k];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return k;
            } else if (c == '<') {
                return std::string_view::npos;
            }
        }
        return std::string_view::npos;
    }

    // The attributes r, t and s of a tag's inside (after its name).
    static bool CitesteAtribute(std::string_view in, Atribute& a) {
        // Whitespace and '/' between attributes are skipped, so a self-closing tag's trailing
        // slash is harmless. Each attribute needs name=, then a quoted value. Only r, t and s are
        // kept, as raw views with no reference decoding.
        std::size_t i = 0;
        while (i < in.size()) {
            while (i < in.size() && (in[i] == ' ' || in[i] == '\t' || in[i] == '\r' ||
                                     in[i] == '\n' || in[i] == '/'))
                ++i;
            if (i >= in.size())
                break;
            const std::size_t eq = in.find('=', i);
            if (eq == std::string_view::npos)
                return false;
            std::string_view name = in.substr(i, eq - i);
            while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
                name.remove_suffix(1);
            std::size_t q = eq + 1;
            while (q < in.size() && (in[q] == ' ' || in[q] == '\t'))
                ++q;
            if (q >= in.size() || (in[q] != '"' && in[q] != '\''))
                return false;
            const std::size_t close = in.find(in[q], q + 1);
            if (close == std::string_view::npos)
                return false;
            const std::string_view value = in.substr(q + 1, close - q - 1);
            if (name == "r")
                a.r = value;
            else if (name == "t")
                a.t = value;
            else if (name == "s")
                a.s = value;
            i = close + 1;
        }
        return true;
    }

    bool Eticheta(std::string_view in) {
        // A tag that ends in '/' runs both Inceput and Sfarsit, so `<c r="B2"/>` acts as an opened
        // and closed cell with no value.
        const bool bSfarsit = !in.empty() && in[0] == '/';
        if (bSfarsit)
            in.remove_prefix(1);
        const bool bGol = !in.empty() && in.back() == '/';
        std::size_t n = 0;
        while (n < in.size() && in[n] != ' ' && in[n] != '\t' && in[n] != '\r' && in[n] != '\n' &&
               in[n] != '/')
            ++n;
        const std::string_view nume = NumeLocal(in.substr(0, n));
        if (bSfarsit)
            return Sfarsit(nume);
        Atribute a;
        if (!CitesteAtribute(in.substr(n), a))
            return Fail("contine o eticheta XML care nu poate fi citita");
        if (!Inceput(nume, a))
            return false;
        return !bGol || Sfarsit(nume);
    }

    bool Inceput(std::string_view nume, const Atribute& a) {
        // Every tag before sheetData is ignored, and only its opening switches the scanner into
        // data mode.
        if (nume == "sheetData") {
            m_bDate = true;
        } else if (!m_bDate) {
            return true;
        } else if (nume == "row") {
            int r = 0;
            // A row without r takes the previous number plus one. A non-number or a value of 0 or
            // less becomes -1 and is refused.
            m_iRand = a.r.empty() ? m_iRand + 1 : (CitesteIntreg(a.r, r) && r > 0 ? r : -1);
            if (m_iRand < 0)
                return Fail("un rand are numarul \"" + std::string(a.r) + "\"");
            m_iColoana = 0;
            m_rand = RandTabel{};
            m_rand.iLinie = m_iRand;
            m_rand.celule.reserve(m_latime); // rows of a table are as wide as the one before
        } else if (nume == "c") {
            // A cell without r takes the column after the previous cell, so after C5 it is column
            // 4.
            const int col = a.r.empty() ? m_iColoana + 1 : ColoanaDinReferinta(a.r);
            if (col <= 0)
                return Fail("o celula are referinta \"" + std::string(a.r) + "\"");
            m_iColoana = col;
            m_tip = a.t;
            int stil = 0;
            // A missing style is 0 and an unreadable one -1; TermineCelula treats both as no date
            // format, since it needs a style above 0.
            m_iStil = a.s.empty() ? 0 : (CitesteIntreg(a.s, stil) ? stil : -1);
            m_valoare.clear();
            m_text.clear();
            // Starts false, so a cell with neither a value nor an inline string (a styled blank)
            // produces no Celula.
            m_bAreValoare = false;
            m_bInCelula = true;
        } else if (m_bInCelula && nume == "v") {
            m_bColecteaza = true;
            m_text.clear();
        } else if (m_bInCelula && nume == "is") {
            m_bInIs = true;
            m_bAreValoare = true;
        } else if (m_bInIs && nume == "rPh") {
            m_bFonetic = true;
        } else if (m_bInIs && !m_bFonetic && nume == "t") {
            m_bColecteaza = true;
        }
        return true;
    }

    bool Sfarsit(std::string_view nume) {
        if (!m_bDate)
            return true;
        if (nume == "sheetData") {
            m_bGata = true;
        } else if (nume == "row") {
            // Trailing empty cells are dropped, and a row left with none is not stored. m_latime
            // follows only stored rows.
            while (!m_rand.celule.empty() && m_rand.celule.back().Goala())
                m_rand.celule.pop_back();
            if (!m_rand.celule.empty()) {
                m_latime = m_rand.celule.size();
                m_tabel.randuri.push_back(std::move(m_rand));
            }
            m_rand = RandTabel{};
        } else if (nume == "v" && m_bColecteaza) {
            m_valoare = std::move(m_text);
            m_text.clear();
            m_bColecteaza = false;
            m_bAreValoare = true;
        } else if (nume == "t" && m_bInIs) {
            // Text is kept here, so several rich-text runs of one inline string join into one
            // value when the string closes.
            m_bColecteaza = false; // the runs of an inline string add up in m_text
        } else if (nume == "rPh") {
            m_bFonetic = false;
        } else if (nume == "is") {
            m_valoare = std::move(m_text);
            m_text.clear();
            m_bInIs = false;
        } else if (nume == "c" && m_bInCelula) {
            m_bInCelula = false;
            // A cell becomes a Celula only if a value or inline string was seen inside it.
            return m_bAreValoare ? TermineCelula() : true;
        }
        return true;
    }

    bool TermineCelula() {
        const Pozitie poz{m_iRand, m_iColoana};
        Celula c;
        // The index must fall within the workbook's shared strings; a missing list fails the same
        // way.
        if (m_tip == "s") {
            int idx = -1;
            if (!CitesteIntreg(m_valoare, idx) || !m_ctx.sharedStrings || idx < 0 ||
                idx >= static_cast<int>(m_ctx.sharedStrings->size()))
                return Fail("celula trimite la textul comun \"" + m_valoare +
                            "\", care nu exista in registru");
            c = Celula::FromText((*m_ctx.sharedStrings)[static_cast<std::size_t>(idx)], poz);
        } else if (m_tip == "inlineStr" || m_tip == "str" || m_tip == "e") {
            c = Celula::FromText(std::move(m_valoare), poz);
        } else if (m_tip == "d") {
            // A cell of date type holding something other than an ISO day is kept as its text.
            const int iData = DataIso(m_valoare);
            c = iData ? Celula::FromData(iData, poz) : Celula::FromText(m_valoare, poz);
        } else if (m_tip.empty() || m_tip == "n" || m_tip == "b") {
            // A number or boolean cell with an empty value adds nothing.
            if (m_valoare.empty())
                return true;
            double f = 0;
            const char* end = m_valoare.data() + m_valoare.size();
            const auto r = std::from_chars(m_valoare.data(), end, f);
            if (r.ec != std::errc() || r.ptr != end || !std::isfinite(f))
                return Fail("celula numerica are valoarea \"" + m_valoare +
                            "\", care nu este un numar");
            // A number is read as a date only when the cell is not boolean, its style is above 0,
            // that style index lies within stiluriData and its flag is set. If DataDinSerial gives
            // 0, the cell stays a number; either way fNumar keeps the raw value.
            const bool bData = m_tip != "b" && m_iStil > 0 && m_ctx.stiluriData &&
                               m_iStil < static_cast<int>(m_ctx.stiluriData->size()) &&
                               (*m_ctx.stiluriData)[static_cast<std::size_t>(m_iStil)];
            const int iData = bData ? DataDinSerial(f, m_ctx.bSistem1904) : 0;
            c = iData ? Celula::FromData(iData, poz) : Celula::FromNumar(f, poz);
            c.fNumar = f;
        } else {
            return Fail("celula are tipul necunoscut \"" + std::string(m_tip) + "\"");
        }
        // Empty results add no cell, so nothing is padded out for them and the column limit does
        // not apply to them.
        if (c.Goala())
            return true;
        if (m_iColoana > kMaxColoaneFoaie)
            return Fail("are o valoare dincolo de coloana " + std::to_string(kMaxColoaneFoaie) +
                        "; un tabel de import nu are atatea coloane");
        // Cells must arrive in rising column order. With three cells already in the row, a cell at
        // column 3 or lower is refused.
        if (static_cast<int>(m_rand.celule.size()) >= m_iColoana)
            return Fail("celula apare de doua ori sau nu este in ordine in randul ei");
        // Columns the row leaves out stand as empty cells, each at its own place.
        for (int k = static_cast<int>(m_rand.celule.size()) + 1; k < m_iColoana; ++k)
            m_rand.celule.push_back(Celula{Celula::Tip::Gol, {}, 0, 0, Pozitie{m_iRand, k}});
        m_rand.celule.push_back(std::move(c));
        return true;
    }

    std::string_view m_s;
    const ContextFoaie& m_ctx;
    Tabel& m_tabel;
    EroareTabel& m_eroare;

    // m_bDate: sheetData has opened; m_bGata: it has closed and Run stops.
    bool m_bDate = false, m_bGata = false;
    RandTabel m_rand;
    int m_iRand = 0, m_iColoana = 0, m_iStil = 0;
    // Width of the last stored row, used to reserve space for the next one.
    std::size_t m_latime = 0;
    // The current cell's t attribute, a view into the sheet text.
    std::string_view m_tip;
    // m_valoare holds the current cell's finished raw value; m_text holds character data still
    // being gathered.
    std::string m_valoare, m_text;
    bool m_bInCelula = false, m_bInIs = false, m_bFonetic = false, m_bColecteaza = false,
         m_bAreValoare = false;
};

} // namespace

bool CitesteFoaieXml(std::string_view xml, const ContextFoaie& ctx, Tabel& tabel,
                     EroareTabel& eroare) {
    // Rows stored before a failure stay in tabel; they are not removed when the function returns
    // false.
    ScanerFoaie scaner(xml, ctx, tabel, eroare);
    return scaner.Run();
}
