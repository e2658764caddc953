/*
 * Reads one sheet of an XLSX workbook. ArhivaZip opens the zip archive and unpacks single parts,
 * with a size cap and a checksum check. CitesteRegistru follows the package relationships to the
 * workbook part, and from there to the sheets, the shared strings and the styles. Deschide runs
 * these two steps in that order and is shared by both public functions. CitesteXlsx then picks the
 * sheet, turns the shared strings into a list and the styles into one date flag per style, and
 * hands the raw sheet XML with both to CitesteFoaieXml. Every part is read while the one ArhivaZip
 * is open, and the first failure ends the read with its message in eroare.
 */
#include "tabular/CititorXlsx.h"

#include "tabular/FisierIntrare.h"
#include "tabular/FoaieXlsx.h"

#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <zip.h>

namespace {

// No part of an import workbook comes near this once unpacked; an archive that claims more is
// refused before anything is unpacked (a few kilobytes can claim gigabytes).
constexpr zip_uint64_t kMaxParte = 128u << 20;

// Drops a namespace prefix, so "x:sheet" and "sheet" compare equal whether a part uses prefixes or
// a default namespace.
std::string_view NumeLocal(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Lowers ASCII letters only; the bytes of UTF-8 letters pass unchanged, so sheet names compare
// case-insensitively in their ASCII letters alone.
std::string Mici(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Returns the first child with that local name, or an empty node; an empty pugixml node has no
// children, so callers can chain .children() without a check.
pugi::xml_node Copil(pugi::xml_node n, std::string_view nume) {
    for (pugi::xml_node c : n.children())
        if (NumeLocal(c.name()) == nume)
            return c;
    return {};
}

// Owns the libzip handle, opened read-only with consistency checks and discarded in the
// destructor, so all parts must be read while the object lives.
class ArhivaZip {
public:
    ~ArhivaZip() {
        if (m_za)
            zip_discard(m_za);
    }

    bool Deschide(const std::string& strCale, EroareTabel& eroare) {
        int err = 0;
        m_za = zip_open(strCale.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
        if (m_za)
            return true;
        // Splits libzip's open errors three ways: the file cannot be read, it looks like a zip but
        // is broken, or anything else, reported with libzip's own text.
        if (err == ZIP_ER_NOENT || err == ZIP_ER_OPEN || err == ZIP_ER_READ) {
            eroare.strMesaj = "nu poate fi deschis pentru citire";
        } else if (err == ZIP_ER_NOZIP || err == ZIP_ER_INCONS) {
            // A workbook starts as a zip archive does; one that starts so but cannot be opened
            // lost its end (the archive's directory stands there).
            char head[4] = {};
            // A file shorter than four bytes leaves zeros in head and is reported as not being an
            // XLSX file.
            std::ifstream(strCale, std::ios::binary).read(head, 4);
            eroare.strMesaj = std::string(head, 4) == "PK\x03\x04"
                                  ? "este un fisier XLSX taiat sau deteriorat; salvati-l din nou "
                                    "din programul de salarizare"
                                  : "nu este un fisier XLSX (registru Excel); daca este un tabel "
                                    "CSV, deschideti-l ca CSV";
        } else {
            zip_error_t ze;
            zip_error_init_with_code(&ze, err);
            eroare.strMesaj =
                std::string("nu poate fi deschis ca fisier XLSX (") + zip_error_strerror(&ze) + ")";
            zip_error_fini(&ze);
        }
        return false;
    }

    // Looks names up ignoring letter case, just as Citeste does.
    bool Exista(const std::string& strNume) const {
        return zip_name_locate(m_za, strNume.c_str(), ZIP_FL_NOCASE) >= 0;
    }

    // The unpacked part; false with the reason (missing, too large, damaged).
    bool Citeste(const std::string& strNume, std::string& out, std::string& strMotiv) {
        out.clear();
        const zip_int64_t idx = zip_name_locate(m_za, strNume.c_str(), ZIP_FL_NOCASE);
        zip_stat_t st;
        // A name that is not found and an entry whose stat fails are both reported as a missing
        // part.
        if (idx < 0 || zip_stat_index(m_za, static_cast<zip_uint64_t>(idx), 0, &st) != 0) {
            strMotiv = "nu contine partea " + strNume + " a unui registru XLSX";
            return false;
        }
        // The size comes from the archive's directory; out is sized from it below, so this check
        // must stay before the resize.
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxParte) {
            strMotiv = "partea " + strNume + " este prea mare pentru un tabel de import";
            return false;
        }
        zip_file_t* f = zip_fopen_index(m_za, static_cast<zip_uint64_t>(idx), 0);
        if (!f) {
            strMotiv = "partea " + strNume + " nu poate fi citita: " + zip_strerror(m_za);
            return false;
        }
        out.resize(static_cast<std::size_t>(st.size));
        zip_int64_t got = 0;
        // zip_fread may return fewer bytes than asked, so the loop repeats; it stops on 0 or an
        // error and leaves got short of the size.
        while (static_cast<zip_uint64_t>(got) < st.size) {
            const zip_int64_t n =
                zip_fread(f, out.data() + got, st.size - static_cast<zip_uint64_t>(got));
            if (n <= 0)
                break;
            got += n;
        }
        // Reading past the end checks the part's checksum as well.
        char extra = 0;
        // got must equal the declared size, and one more read must return 0 (end). If it returns
        // -1, decompression or the checksum failed; if it returns 1, the part holds more than it
        // declared.
        const bool bOk = static_cast<zip_uint64_t>(got) == st.size && zip_fread(f, &extra, 1) == 0;
        zip_fclose(f);
        if (!bOk) {
            // Empties the text on failure, so no partial text reaches the XML parser.
            out.clear();
            strMotiv = "este deteriorat: partea " + strNume + " nu poate fi despachetata";
        }
        return bOk;
    }

private:
    zip_t* m_za = nullptr;
};

// A part of the workbook as an XML document.
bool CitesteParte(ArhivaZip& zip, const std::string& strNume, pugi::xml_document& doc,
                  EroareTabel& eroare) {
    std::string text;
    // Citeste writes its reason straight into eroare.strMesaj.
    if (!zip.Citeste(strNume, text, eroare.strMesaj))
        return false;
    const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
    if (!r) {
        eroare.strMesaj = "partea " + strNume + " a registrului nu este XML valid (" +
                          r.description() + "); fisierul pare deteriorat";
        return false;
    }
    return true;
}

// Joins a relationship target to the folder of the part that names it.
std::string CaleParte(const std::string& strDosar, std::string_view target) {
    // A target starting with '/' is taken from the archive root; any other is joined to strDosar.
    // For example, "xl/" with "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and
    // "/xl/styles.xml" gives "xl/styles.xml".
    std::string cale = !target.empty() && target[0] == '/' ? std::string(target.substr(1))
                                                           : strDosar + std::string(target);
    std::vector<std::string> parti;
    std::size_t i = 0;
    // The loop runs up to i equal to the size, so the last segment is also handled. Empty and "."
    // segments vanish, and a ".." with nothing left to remove is dropped: from "xl/worksheets/",
    // "../../a.xml" gives "a.xml".
    while (i <= cale.size()) {
        const std::size_t slash = std::min(cale.find('/', i), cale.size());
        const std::string p = cale.substr(i, slash - i);
        if (p == "..") {
            if (!parti.empty())
                parti.pop_back();
        } else if (!p.empty() && p != ".") {
            parti.push_back(p);
        }
        i = slash + 1;
    }
    std::string out;
    for (const std::string& p : parti)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

// Returns the folder with its trailing slash, e.g. "xl/workbook.xml" gives "xl/"; a part at the
// root gives an empty string.
std::string Dosar(const std::string& strCale) {
    const std::size_t slash = strCale.rfind('/');
    return slash == std::string::npos ? std::string() : strCale.substr(0, slash + 1);
}

// Relationships of a part: id -> (type, resolved target).
struct Relatie {
    std::string strTip, strCale;
};

std::map<std::string, Relatie> CitesteRelatii(ArhivaZip& zip, const std::string& strParte) {
    std::map<std::string, Relatie> rel;
    const std::string strDosar = Dosar(strParte);
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; the package itself, strParte "", gives
    // "_rels/.rels".
    const std::string strRels = strDosar + "_rels/" + strParte.substr(strDosar.size()) + ".rels";
    pugi::xml_document doc;
    EroareTabel ignorata;
    // A relationship part that is missing or not valid XML yields an empty map rather than an
    // error, so callers fall back to a default or report the missing part themselves.
    if (!zip.Exista(strRels) || !CitesteParte(zip, strRels, doc, ignorata))
        return rel;
    for (pugi::xml_node r : doc.document_element().children())
        if (NumeLocal(r.name()) == "Relationship")
            rel[r.attribute("Id").value()] = {r.attribute("Type").value(),
                                              CaleParte(strDosar, r.attribute("Target").value())};
    return rel;
}

// Whether a number format shows a date: the built-in date formats, or a format code that
// writes a day or a year (text between quotes, escaped characters and bracketed parts such as
// colours and locales aside).
bool EsteFormatData(int iNumFmt, std::string_view cod) {
    if (cod.empty())
        return (iNumFmt >= 14 && iNumFmt <= 17) || iNumFmt == 22 ||
               (iNumFmt >= 27 && iNumFmt <= 36) || (iNumFmt >= 50 && iNumFmt <= 58);
    // Skips quoted text, bracketed sections and the character after \, _ or *; an unclosed quote
    // or bracket counts as no date. "dd.mm.yyyy" returns true at its first 'd', "[Red]0.00"
    // returns false, and so does "h:mm", since only d and y count.
    for (std::size_t i = 0; i < cod.size(); ++i) {
        const char c = cod[i];
        if (c == '"') {
            const std::size_t end = cod.find('"', i + 1);
            if (end == std::string_view::npos)
                return false;
            i = end;
        } else if (c == '[') {
            const std::size_t end = cod.find(']', i + 1);
            if (end == std::string_view::npos)
                return false;
            i = end;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == 'd' || c == 'D' || c == 'y' || c == 'Y') {
            return true;
        }
    }
    return false;
}

// Produces one flag per xf of cellXfs, in the order in which a cell's style index counts them. An
// id with a code in numFmts is judged by that code; any other id falls back to the built-in list.
std::vector<bool> CitesteStiluriData(const pugi::xml_document& doc) {
    std::map<int, std::string> coduri;
    const pugi::xml_node root = doc.document_element();
    for (pugi::xml_node f : Copil(root, "numFmts").children())
        if (NumeLocal(f.name()) == "numFmt")
            coduri[f.attribute("numFmtId").as_int()] = f.attribute("formatCode").value();
    std::vector<bool> stiluri;
    for (pugi::xml_node xf : Copil(root, "cellXfs").children()) {
        if (NumeLocal(xf.name()) != "xf")
            continue;
        const int id = xf.attribute("numFmtId").as_int();
        const auto it = coduri.find(id);
        stiluri.push_back(EsteFormatData(id, it == coduri.end() ? "" : it->second));
    }
    return stiluri;
}

// Produces one string per si item, in order, so a shared-string index selects its text. The walk
// reaches every descendant, so the runs of rich text are joined into one string.
std::vector<std::string> CitesteTexteComune(const pugi::xml_document& doc) {
    std::vector<std::string> texte;
    for (pugi::xml_node si : doc.document_element().children()) {
        if (NumeLocal(si.name()) != "si")
            continue;
        std::string text;
        // The text runs of the item, without the phonetic runs of East Asian texts.
        struct Walker : pugi::xml_tree_walker {
            std::string* out;
            // Returning true keeps the walk going through the whole item.
            bool for_each(pugi::xml_node& n) override {
                if (NumeLocal(n.name()) == "t" && NumeLocal(n.parent().name()) != "rPh")
                    *out += n.text().get();
                return true;
            }
        } w;
        w.out = &text;
        si.traverse(w);
        texte.push_back(std::move(text));
    }
    return texte;
}

struct Foaie {
    std::string strNume, strCale;
    bool bVizibila = true;
};

struct Registru {
    std::vector<Foaie> foi;
    std::string strTexteComune, strStiluri;
    bool bSistem1904 = false;
};

bool CitesteRegistru(ArhivaZip& zip, Registru& reg, EroareTabel& eroare) {
    std::string strWorkbook = "xl/workbook.xml";
    // Starts from the usual workbook path; an officeDocument relationship of the package overrides
    // it, and the last one in Id order wins if there are several.
    for (const auto& [id, r] : CitesteRelatii(zip, ""))
        if (EndsWith(r.strTip, "/officeDocument"))
            strWorkbook = r.strCale;
    if (!zip.Exista(strWorkbook)) {
        eroare.strMesaj = "nu contine un registru XLSX (poate este un document al altui program)";
        return false;
    }
    pugi::xml_document doc;
    if (!CitesteParte(zip, strWorkbook, doc, eroare))
        return false;
    const std::map<std::string, Relatie> rel = CitesteRelatii(zip, strWorkbook);
    const pugi::xml_node root = doc.document_element();
    const pugi::xml_node pr = Copil(root, "workbookPr");
    // The 1904 date system changes how date serials convert, so the flag is passed on to the sheet
    // reader.
    reg.bSistem1904 = pr.attribute("date1904").as_bool();
    for (pugi::xml_node s : Copil(root, "sheets").children()) {
        if (NumeLocal(s.name()) != "sheet")
            continue;
        Foaie f;
        f.strNume = s.attribute("name").value();
        const std::string_view stare = s.attribute("state").value();
        f.bVizibila = stare != "hidden" && stare != "veryHidden";
        // The sheet's relationship id sits in a prefixed attribute such as r:id, so a bare "id" is
        // skipped. An id with no relationship leaves strCale empty, and CitesteXlsx later reports
        // that sheet as damaged.
        for (pugi::xml_attribute a : s.attributes()) {
            const std::string_view nume = a.name();
            if (nume != "id" && NumeLocal(nume) == "id" && rel.count(a.value()))
                f.strCale = rel.at(a.value()).strCale;
        }
        reg.foi.push_back(std::move(f));
    }
    // The shared strings and the styles are optional; an empty path makes CitesteXlsx skip that
    // part.
    for (const auto& [id, r] : rel) {
        if (EndsWith(r.strTip, "/sharedStrings"))
            reg.strTexteComune = r.strCale;
        else if (EndsWith(r.strTip, "/styles"))
            reg.strStiluri = r.strCale;
    }
    if (reg.foi.empty()) {
        eroare.strMesaj = "nu contine nicio foaie de calcul";
        return false;
    }
    return true;
}

bool Deschide(const std::string& strCale, ArhivaZip& zip, Registru& reg, EroareTabel& eroare) {
    // Resets eroare and sets the file name first, so every later message names the file; the &&
    // keeps the workbook from being read when the archive did not open.
    eroare = EroareTabel{};
    eroare.strFisier = NumeFisier(strCale);
    return zip.Deschide(strCale, eroare) && CitesteRegistru(zip, reg, eroare);
}

} // namespace

bool ListeazaFoiXlsx(const std::string& strCale, std::vector<std::string>& foi,
                     EroareTabel& eroare) {
    foi.clear();
    ArhivaZip zip;
    Registru reg;
    if (!Deschide(strCale, zip, reg, eroare))
        return false;
    for (const Foaie& f : reg.foi)
        foi.push_back(f.strNume);
    return true;
}

bool CitesteXlsx(const std::string& strCale, const std::string& strFoaie, Tabel& tabel,
                 EroareTabel& eroare) {
    tabel = Tabel{};
    tabel.strFisier = NumeFisier(strCale);
    ArhivaZip zip;
    Registru reg;
    if (!Deschide(strCale, zip, reg, eroare))
        return false;
    const Foaie* foaie = nullptr;
    for (const Foaie& f : reg.foi)
        if (strFoaie.empty() ? f.bVizibila : Mici(f.strNume) == Mici(strFoaie)) {
            foaie = &f;
            break;
        }
    if (!foaie) {
        eroare.strMesaj =
            strFoaie.empty() ? "nu are nicio foaie vizibila" : "nu are foaia \"" + strFoaie + "\"";
        return false;
    }
    // Names the sheet in eroare as well, so errors from here on say which sheet.
    tabel.strFoaie = eroare.strFoaie = foaie->strNume;

    std::vector<std::string> texte;
    std::vector<bool> stiluri;
    // One document serves both parts. load_buffer replaces the previous content, and reset frees
    // it before the sheet is read, since texte and stiluri hold their own strings.
    pugi::xml_document doc;
    if (!reg.strTexteComune.empty()) {
        if (!CitesteParte(zip, reg.strTexteComune, doc, eroare))
            return false;
        texte = CitesteTexteComune(doc);
    }
    if (!reg.strStiluri.empty()) {
        if (!CitesteParte(zip, reg.strStiluri, doc, eroare))
            return false;
        stiluri = CitesteStiluriData(doc);
    }
    doc.reset();

    std::string xml;
    // The sheet XML is passed as raw text to CitesteFoaieXml rather than being parsed here.
    if (foaie->strCale.empty() || !zip.Citeste(foaie->strCale, xml, eroare.strMesaj)) {
        if (foaie->strCale.empty())
            eroare.strMesaj = "foaia nu are o parte in registru; fisierul pare deteriorat";
        return false;
    }
    // ctx keeps pointers to texte and stiluri, which stay alive until this function returns.
    const ContextFoaie ctx{&texte, &stiluri, reg.bSistem1904};
    if (!CitesteFoaieXml(xml, ctx, tabel, eroare)) {
        // Clears the rows on failure, so callers never see half a sheet.
        tabel.randuri.clear();
        return false;
    }
    return true;
}
