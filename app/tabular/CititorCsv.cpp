/*
 * Reads CSV text into a Tabel of rows of text cells, reporting the first problem with its line and
 * field. DecodeazaText first turns the bytes into UTF-8, rejecting archives and bytes that are no
 * text. The separator then comes from a "sep=" first line or from DetecteazaSeparator, which
 * scores ';', tab and ',' by how evenly each splits the first 30 records. ParserCsv finally walks
 * the text once, field by field, keeping its line count for messages and stopping at the first
 * quoting or control-character fault; on any failure the table is emptied.
 */
#include "tabular/CititorCsv.h"

#include "platform/XmlText.h"
#include "tabular/FisierIntrare.h"

#include <array>
#include <map>

namespace {

// Thirty non-blank records are enough to tell a real separator from one that only turns up in some
// values.
constexpr int kLiniiProba = 30; // records looked at to choose the separator

bool StartsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

// The number of fields of the first records, split by sep (quotes honoured).
std::vector<int> CampuriPeRand(std::string_view s, char sep) {
    std::vector<int> counts;
    int n = 1;
    bool bInGhilimele = false, bGol = true;
    // A quote only toggles the quoted state, so a separator or line break inside quotes splits
    // nothing and a quoted line break does not end the record.
    for (std::size_t i = 0; i < s.size() && counts.size() < kLiniiProba; ++i) {
        const char c = s[i];
        if (c == '"') {
            bInGhilimele = !bInGhilimele;
            bGol = false;
        } else if (bInGhilimele) {
            continue;
        } else if (c == sep) {
            ++n;
        } else if (c == '\n' || c == '\r') {
            // Lines holding only spaces count for nothing, and the '\n' of "\r\n" finds the line
            // already counted, so each break is counted once.
            if (!bGol)
                counts.push_back(n);
            n = 1;
            bGol = true;
        } else if (c != ' ') {
            bGol = false;
        }
    }
    if (!bGol && counts.size() < kLiniiProba)
        counts.push_back(n);
    return counts;
}

// "sep=;" alone on the first line: the separator, and the length of that line with its break.
std::size_t LinieSeparator(std::string_view s, char& sep) {
    // The separator is the byte right after "sep="; a line "sep=" with nothing after it is not
    // taken.
    if (!StartsWith(s, "sep=") || s.size() < 5)
        return 0;
    std::size_t n = 5;
    if (n < s.size() && s[n] == '\r')
        ++n;
    if (n < s.size() && s[n] == '\n')
        ++n;
    // After "sep=;" comes either a line break or the end of the text; "sep=;x" is an ordinary
    // first line, and 0 means no separator line.
    if (n != s.size() && n == 5)
        return 0; // more text follows on that line
    sep = s[4];
    return n;
}

// Where byte offset iOffset of the text stands: its line and the number of its field.
Pozitie PozitieOffset(std::string_view s, std::size_t iOffset) {
    // The separator is chosen again from the text up to the offset, as it would be for that text,
    // so the field number matches what the user sees.
    const char sep = DetecteazaSeparator(s.substr(0, iOffset));
    Pozitie poz{1, 1};
    bool bInGhilimele = false;
    for (std::size_t i = 0; i < iOffset && i < s.size(); ++i) {
        const char c = s[i];
        // A lone '\r' is a break by itself, while in "\r\n" only the '\n' counts, so each break
        // adds one line.
        if (c == '\n' || (c == '\r' && (i + 1 >= s.size() || s[i + 1] != '\n'))) {
            ++poz.iLinie;
            // A break inside quotes still adds a line but the field goes on, so its column number
            // stays.
            if (!bInGhilimele)
                poz.iColoana = 1;
        } else if (c == '"') {
            bInGhilimele = !bInGhilimele;
        } else if (c == sep && !bInGhilimele) {
            ++poz.iColoana;
        }
    }
    return poz;
}

// Brings the bytes to UTF-8 (see the header): text is the UTF-8 text, either within bytes or,
// when they needed converting, in convertit. False with eroare set when they are no text.
bool DecodeazaText(std::string_view bytes, std::string& convertit, std::string_view& text,
                   EroareTabel& eroare) {
    std::size_t iPozitie = 0;
    const auto convert = [&](std::string_view b, const char* szCodificare) {
        const bool bOk = EncodingToUtf8(b, szCodificare, convertit, iPozitie);
        text = convertit;
        // On failure, text is what was converted before the fault, so its end is where the bad
        // bytes begin.
        if (bOk)
            return true;
        // What was converted before the fault stands in text: the fault comes right after it.
        eroare.poz = PozitieOffset(text, text.size());
        eroare.strMesaj = std::string("contine octeti care nu sunt text in codificarea ") +
                          szCodificare + "; salvati fisierul ca CSV UTF-8";
        return false;
    };
    // Zip archives start with these four bytes, which catches an XLSX saved under a .csv name
    // before it is read as text.
    if (StartsWith(bytes, "PK\x03\x04")) {
        eroare.strMesaj = "este o arhiva (de exemplu un fisier XLSX), nu un fisier CSV";
        return false;
    }
    if (StartsWith(bytes, "\xFF\xFE"))
        return convert(bytes.substr(2), "UTF-16LE");
    if (StartsWith(bytes, "\xFE\xFF"))
        return convert(bytes.substr(2), "UTF-16BE");
    const bool bBom = StartsWith(bytes, "\xEF\xBB\xBF");
    if (bBom)
        bytes.remove_prefix(3);
    const std::size_t iGresit = Utf8ErrorOffset(bytes);
    if (iGresit == std::string_view::npos) {
        // Valid UTF-8 is used where it lies, with no copy; convertit stays empty.
        text = bytes;
        return true;
    }
    // After a UTF-8 mark, bad bytes are an error instead of a cue to try Windows-1250.
    if (bBom) {
        eroare.poz = PozitieOffset(bytes, iGresit);
        eroare.strMesaj = "incepe ca text UTF-8, dar contine octeti care nu sunt UTF-8";
        return false;
    }
    return convert(bytes, "WINDOWS-1250");
}

class ParserCsv {
public:
    ParserCsv(std::string_view s, char sep, Tabel& tabel, EroareTabel& eroare)
        : m_s(s), m_sep(sep), m_tabel(tabel), m_eroare(eroare) {}

    bool Run(std::size_t iStart, int iLinieStart) {
        m_i = iStart;
        m_iLinie = iLinieStart;
        std::size_t latime = 0; // rows of a table are as wide as the one before them
        while (m_i < m_s.size()) {
            RandTabel rand;
            rand.iLinie = m_iLinie;
            // The row's cells are reserved to the width of the last kept row, a guess of its size.
            rand.celule.reserve(latime);
            if (!Rand(rand))
                return false;
            // Empty cells at the end of a row are dropped, so "a;b;;" becomes two cells; a row
            // that ends up empty, such as a blank line, is not kept at all.
            while (!rand.celule.empty() && rand.celule.back().Goala())
                rand.celule.pop_back();
            if (!rand.celule.empty()) {
                latime = rand.celule.size();
                m_tabel.randuri.push_back(std::move(rand));
            }
        }
        return true;
    }

private:
    bool Fail(Pozitie poz, std::string strMesaj) {
        m_eroare.poz = poz;
        m_eroare.strMesaj = std::move(strMesaj);
        return false;
    }

    bool Control(char c) const {
        // Bytes below 0x20 other than tab, CR and LF; bytes of 0x80 and above pass, being parts of
        // UTF-8 letters.
        return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n';
    }

    bool FailControl(Pozitie poz, char c) {
        return Fail(poz, "contine caracterul de control cu codul " +
                             std::to_string(static_cast<unsigned char>(c)) +
                             "; nu pare un fisier text CSV");
    }

    // Consumes a line break at m_i, if any.
    bool LinieNoua() {
        if (m_i < m_s.size() && (m_s[m_i] == '\r' || m_s[m_i] == '\n')) {
            if (m_s[m_i] == '\r' && m_i + 1 < m_s.size() && m_s[m_i + 1] == '\n')
                ++m_i;
            ++m_i;
            ++m_iLinie;
            return true;
        }
        return false;
    }

    // One record, up to and including its line break.
    bool Rand(RandTabel& rand) {
        int iCamp = 1;
        for (;;) {
            const Pozitie poz{m_iLinie, iCamp};
            std::string text;
            // Blanks before an opening quote are no part of the field.
            std::size_t k = m_i;
            // A tab is a blank only when it is not the separator, or tab-separated fields would
            // lose their empty cells.
            while (k < m_s.size() && (m_s[k] == ' ' || (m_s[k] == '\t' && m_sep != '\t')))
                ++k;
            if (k < m_s.size() && m_s[k] == '"') {
                m_i = k;
                if (!CampGhilimele(poz, text))
                    return false;
            } else if (!CampSimplu(poz, text)) {
                return false;
            }
            rand.celule.push_back(Celula::FromText(std::move(text), poz));
            // After a field comes its separator, a line break or the end of the text: the field
            // readers stop at nothing else, so each turn of the loop moves forward.
            if (m_i < m_s.size() && m_s[m_i] == m_sep) {
                ++m_i;
                ++iCamp;
                continue;
            }
            LinieNoua();
            return true;
        }
    }

    bool CampSimplu(Pozitie poz, std::string& text) {
        const std::size_t a = m_i;
        while (m_i < m_s.size() && m_s[m_i] != m_sep && m_s[m_i] != '\r' && m_s[m_i] != '\n') {
            if (Control(m_s[m_i]))
                return FailControl(poz, m_s[m_i]);
            ++m_i;
        }
        std::size_t b = m_i, s = a;
        const auto blank = [&](char c) { return c == ' ' || (c == '\t' && m_sep != '\t'); };
        // Blanks around an unquoted field are trimmed on both sides; blanks inside it stay.
        while (s < b && blank(m_s[s]))
            ++s;
        while (b > s && blank(m_s[b - 1]))
            --b;
        text.assign(m_s.substr(s, b - s));
        return true;
    }

    bool CampGhilimele(Pozitie poz, std::string& text) {
        ++m_i;
        for (;;) {
            if (m_i >= m_s.size())
                return Fail(poz, "ghilimelele deschise aici nu se mai inchid");
            const char c = m_s[m_i];
            if (c == '"') {
                // A doubled quote inside a quoted field stands for one quote character: "a""b"
                // gives a"b.
                if (m_i + 1 < m_s.size() && m_s[m_i + 1] == '"') {
                    text += '"';
                    m_i += 2;
                    continue;
                }
                ++m_i;
                break;
            }
            // A quoted line break is kept as written ("\r\n" stays two bytes) and still moves the
            // line count on for later messages.
            if (c == '\r' || c == '\n') {
                const std::size_t a = m_i;
                LinieNoua();
                text.append(m_s.substr(a, m_i - a));
                continue;
            }
            if (Control(c))
                return FailControl(Pozitie{m_iLinie, poz.iColoana}, c);
            text += c;
            ++m_i;
        }
        // Blanks after the closing quote are allowed; anything else before the separator or line
        // end is an error.
        while (m_i < m_s.size() && (m_s[m_i] == ' ' || (m_s[m_i] == '\t' && m_sep != '\t')))
            ++m_i;
        if (m_i < m_s.size() && m_s[m_i] != m_sep && m_s[m_i] != '\r' && m_s[m_i] != '\n')
            return Fail(Pozitie{m_iLinie, poz.iColoana},
                        "dupa ghilimelele care inchid campul urmeaza alt text; "
                        "ghilimelele din interiorul unui camp se scriu dublate (\"\")");
        return true;
    }

    std::string_view m_s;
    char m_sep;
    Tabel& m_tabel;
    EroareTabel& m_eroare;
    std::size_t m_i = 0;
    int m_iLinie = 1;
};

} // namespace

char DetecteazaSeparator(std::string_view utf8) {
    char sep = 0;
    if (LinieSeparator(utf8, sep) > 0)
        return sep;
    char best = ';';
    long bestScore = 0;
    // The candidates are tried in this order and only a strictly higher score replaces the best,
    // so ';' wins ties and is returned when no candidate splits any record.
    for (const char c : {';', '\t', ','}) {
        const std::vector<int> counts = CampuriPeRand(utf8, c);
        std::map<int, int> frecventa;
        for (int n : counts)
            ++frecventa[n];
        long score = 0;
        // Each field count above one scores how many records share it, times 1000, plus the count
        // itself. Ten records of 5 fields by ';' score 10005; if ',' gives 6 records of 3 fields
        // and 4 of 2, it scores 6003, and ';' wins.
        for (const auto& [n, f] : frecventa)
            if (n > 1)
                score = std::max(score, static_cast<long>(f) * 1000 + n);
        if (score > bestScore) {
            bestScore = score;
            best = c;
        }
    }
    return best;
}

bool CitesteCsvText(std::string_view bytes, const std::string& strFisier, Tabel& tabel,
                    EroareTabel& eroare) {
    tabel = Tabel{};
    tabel.strFisier = strFisier;
    eroare = EroareTabel{};
    eroare.strFisier = strFisier;
    std::string convertit;
    std::string_view text;
    if (!DecodeazaText(bytes, convertit, text, eroare))
        return false;
    char sep = 0;
    const std::size_t iSari = LinieSeparator(text, sep);
    if (iSari == 0)
        sep = DetecteazaSeparator(text);
    ParserCsv parser(text, sep, tabel, eroare);
    if (!parser.Run(iSari, iSari > 0 ? 2 : 1)) {
        // A failed parse leaves no partial rows for the caller to take as the table.
        tabel.randuri.clear();
        return false;
    }
    return true;
}

bool CitesteCsv(const std::string& strCale, Tabel& tabel, EroareTabel& eroare) {
    std::string bytes;
    if (!CitesteFisierIntrare(strCale, bytes, eroare)) {
        tabel = Tabel{};
        return false;
    }
    const std::string strFisier = eroare.strFisier; // CitesteCsvText starts eroare anew
    return CitesteCsvText(bytes, strFisier, tabel, eroare);
}
