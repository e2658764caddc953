/*
 * Reads a D112 declaration from XML bytes: its month and year and, for each insured person, the
 * summed income, hours and norm of their B1 rows. The text is first decoded to UTF-8 and checked
 * for well-formed XML, so that a truncated file can be told apart; pugixml then parses it and
 * CititorD112 walks the root's children. Element and attribute names come from a NumeD112,
 * elements are matched without their namespace prefix and attributes without letter case. Every
 * failure gives a message and a line and column, and leaves the list of persons empty.
 */
#include "tabular/CititorD112.h"

#include "platform/XmlText.h"
#include "tabular/FisierIntrare.h"

#include <charconv>
#include <cmath>
#include <map>
#include <pugixml.hpp>
#include <strings.h>

namespace {

std::string_view NumeLocal(std::string_view name) {
    // Drops a namespace prefix, so "ns:Asigurat" matches "Asigurat".
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Line and column (characters counted from 1) of a byte offset of UTF-8 text; an element's
// offset (its name) is taken back to the '<' that opens it.
Pozitie PozitieText(std::string_view text, std::ptrdiff_t offset) {
    Pozitie poz{1, 1};
    // A negative offset counts as the start, and one past the end is clamped to the text's length.
    std::size_t end = offset < 0 ? 0 : std::min(text.size(), std::size_t(offset));
    if (end > 0 && end < text.size() && text[end - 1] == '<')
        --end;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++poz.iLinie;
            poz.iColoana = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++poz.iColoana;
        }
    }
    return poz;
}

std::string Trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r' || s[a] == '\n'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r' || s[b - 1] == '\n'))
        --b;
    return std::string(s.substr(a, b - a));
}

class CititorD112 {
public:
    CititorD112(std::string_view text, const NumeD112& nume, EroareTabel& eroare)
        : m_text(text), m_nume(nume), m_eroare(eroare) {}

    bool Run(DeclaratieD112& decl) {
        pugi::xml_document doc;
        const pugi::xml_parse_result r =
            doc.load_buffer(m_text.data(), m_text.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!r)
            return Fail(r.offset, std::string("nu este XML valid (") + r.description() + ")");
        const pugi::xml_node root = doc.document_element();
        if (NumeLocal(root.name()) != m_nume.szDocument)
            return Fail(root.offset_debug(), "nu este o declaratie D112 (documentul este <" +
                                                 std::string(root.name()) + ">, nu <" +
                                                 m_nume.szDocument + ">)");
        double f = 0;
        if (!Numar(root, m_nume.szLuna, f))
            return false;
        // A missing month or year reads as 0; a fractional value is truncated by the cast.
        decl.iLuna = static_cast<int>(f);
        if (!Numar(root, m_nume.szAn, f))
            return false;
        decl.iAn = static_cast<int>(f);

        std::map<std::string, std::size_t> index;
        for (pugi::xml_node a : root.children()) {
            if (NumeLocal(a.name()) != m_nume.szAsigurat)
                continue;
            AsiguratD112 p;
            p.strCnp = Trim(Atribut(a, m_nume.szCnp).value());
            p.poz = PozitieText(m_text, a.offset_debug());
            // The CNP is what persons are merged by, so a person without one stops the whole read.
            if (p.strCnp.empty())
                return Fail(a.offset_debug(),
                            std::string("un asigurat nu are atributul ") + m_nume.szCnp);
            p.strNume = Trim(Atribut(a, m_nume.szNume).value());
            const std::string strPrenume = Trim(Atribut(a, m_nume.szPrenume).value());
            if (!strPrenume.empty())
                p.strNume += (p.strNume.empty() ? "" : " ") + strPrenume;
            for (pugi::xml_node b : a.children()) {
                if (NumeLocal(b.name()) != m_nume.szRandB1)
                    continue;
                double venit = 0, ore = 0, norma = 0;
                if (!Numar(b, m_nume.szVenit, venit) || !Numar(b, m_nume.szOre, ore) ||
                    !Numar(b, m_nume.szNorma, norma))
                    return false;
                p.fVenit += venit;
                p.fOre += ore;
                p.fNorma += norma;
                ++p.iRanduri;
            }
            // A CNP seen before is merged into its first entry: two elements with the same CNP and
            // incomes of 1000 and 500 give one person with 1500, keeping the first one's name and
            // position.
            const auto [it, bNou] = index.emplace(p.strCnp, decl.asigurati.size());
            if (bNou) {
                decl.asigurati.push_back(std::move(p));
            } else {
                AsiguratD112& q = decl.asigurati[it->second];
                q.fVenit += p.fVenit;
                q.fOre += p.fOre;
                q.fNorma += p.fNorma;
                q.iRanduri += p.iRanduri;
            }
        }
        // A document whose root matches but that holds no person is rejected.
        if (decl.asigurati.empty())
            return Fail(root.offset_debug(), "declaratia nu contine niciun asigurat");
        return true;
    }

private:
    bool Fail(std::ptrdiff_t offset, std::string strMesaj) {
        m_eroare.poz = PozitieText(m_text, offset);
        m_eroare.strMesaj = std::move(strMesaj);
        return false;
    }

    // The attribute of that name, the letter case of the name aside.
    static pugi::xml_attribute Atribut(pugi::xml_node n, const char* szNume) {
        for (pugi::xml_attribute a : n.attributes())
            if (strcasecmp(a.name(), szNume) == 0)
                return a;
        // A name not found gives a null attribute, whose value() is an empty string.
        return {};
    }

    // A numeric attribute, 0 when absent; false (with the message) when it holds no number.
    bool Numar(pugi::xml_node n, const char* szNume, double& f) {
        f = 0;
        const pugi::xml_attribute a = Atribut(n, szNume);
        const std::string v = Trim(a.value());
        if (v.empty())
            return true;
        const auto r = std::from_chars(v.data(), v.data() + v.size(), f);
        // The whole trimmed value must be a finite number in from_chars' form: "12.5" passes,
        // while "12,5" or "1e999" fails with the message below.
        if (r.ec == std::errc() && r.ptr == v.data() + v.size() && std::isfinite(f))
            return true;
        return Fail(n.offset_debug(), std::string("atributul ") + szNume + " al elementului <" +
                                          NumeLocal(n.name()).data() + "> are valoarea \"" + v +
                                          "\", care nu este un numar");
    }

    std::string_view m_text;
    const NumeD112& m_nume;
    EroareTabel& m_eroare;
};

} // namespace

bool CitesteD112Text(std::string_view bytes, const std::string& strFisier, DeclaratieD112& decl,
                     EroareTabel& eroare, const NumeD112& nume) {
    decl = DeclaratieD112{};
    eroare = EroareTabel{};
    eroare.strFisier = strFisier;
    std::string text, strEroare;
    if (!DecodeXmlText(bytes, text, strEroare)) {
        // The decoder's sentences open with "Fisierul XML"; here the file is named already.
        const std::string prefix = "Fisierul XML ";
        // The decoder's "Fisierul XML" opening and a final '!' are removed so the text reads on
        // after the file name.
        eroare.strMesaj =
            strEroare.rfind(prefix, 0) == 0 ? strEroare.substr(prefix.size()) : strEroare;
        if (!eroare.strMesaj.empty() && eroare.strMesaj.back() == '!')
            eroare.strMesaj.pop_back();
        return false;
    }
    std::size_t iPozitie = 0;
    // Well-formedness is checked here, before pugixml, so that its fault offset can show whether
    // the document stops early.
    if (!EsteXmlBineFormat(text, iPozitie)) {
        eroare.poz = PozitieText(text, static_cast<std::ptrdiff_t>(iPozitie));
        // A document that stops inside a tag, or before its elements close, was cut short.
        const bool bTaiat = text.find('>', iPozitie) == std::string::npos;
        eroare.strMesaj = bTaiat
                              ? "documentul XML se termina inainte de sfarsit; fisierul pare taiat"
                              : "nu este XML corect format";
        return false;
    }
    CititorD112 cititor(text, nume, eroare);
    if (!cititor.Run(decl)) {
        // Persons read before a failure are dropped so the caller never takes a half-read
        // declaration.
        decl.asigurati.clear();
        return false;
    }
    return true;
}

bool CitesteD112(const std::string& strCale, DeclaratieD112& decl, EroareTabel& eroare,
                 const NumeD112& nume) {
    std::string bytes;
    if (!CitesteFisierIntrare(strCale, bytes, eroare)) {
        decl = DeclaratieD112{};
        return false;
    }
    const std::string strFisier = eroare.strFisier; // CitesteD112Text starts eroare anew
    return CitesteD112Text(bytes, strFisier, decl, eroare, nume);
}
