/*
 * Lays out the printed annexes of the unemployment-budget rules (Art. 80, Art. 85, Art. 93^4, Law
 * 116, Law 72) for one month as a Document of fixed-width text lines. Compose wraps the month's
 * law table in a Tabel, which maps 1-based row numbers to the table's 0-based ones, and passes it
 * to the composer of the chosen annex. Each composer sets the page width, writes the employer's
 * identity into the page head, calls Deschidere for titles and convention lines and Cap for the
 * table head, then prints one row per qualifying person, the total lines, the signature block and
 * the notes. The person counter in Anexa numbers the rows, and Compose reports FaraPersoane when
 * it stays at zero.
 */
#include "print/Anexe.h"

#include "core/ConventiiCache.h"
#include "core/Lists.h"
#include "month/Month.h"
#include "print/AnexeTexte.h"

namespace anexe {

using tiparire::Angajator;
using tiparire::Document;
using tiparire::Format;

namespace {

using tiparire::Literal;

// An employer's detail as the page shows it.
QString Date(const std::string& s) {
    // Literal is applied to the data only; the fixed head texts around it, with their "@@R:" and
    // "@@C:" markers, are joined without it.
    return Literal(QString::fromStdString(s));
}

// The test compares text, not value: "" and "0" count as empty, while "12" or "0.00" count as
// filled.
bool Completat(const QString& s) {
    return !s.isEmpty() && s != QLatin1String("0");
}

// Note lines print in list order, each wrapped in Literal as the employer data is.
void Note(Document& doc, const std::vector<const char*>& note) {
    for (const char* sz : note)
        doc.Corp(Literal(QString::fromUtf8(sz)));
}

// The table head: a rule, four head lines, a rule ending in "|", the column numbers, a rule.
void Cap(Document& doc, int iRegula, const std::vector<const char*>& cap,
         const char* szCap2 = nullptr, const char* szCap3 = nullptr) {
    doc.Regula(iRegula);
    doc.Corp(cap[0]);
    doc.Corp(szCap2 ? szCap2 : cap[1]);
    doc.Corp(szCap3 ? szCap3 : cap[2]);
    doc.Corp(cap[3]);
    doc.Regula(iRegula, true, true);
    doc.Corp(cap[4]);
    doc.Regula(iRegula);
}

// The table as the annex reads it: person rows 1..P by role, then its total rows.
struct Tabel {
    // Both members are references, so a Tabel must not outlive the Month it was built from; t is
    // the law table that Month returns for the chosen annex.
    const month::Month& m;
    const month::TabelLege& t;
    // Number of person rows, read once at construction; every loop over persons runs r from 1 up
    // to it.
    int iPersoane;

    Tabel(const month::Month& luna, lawrules::Tabel tabel)
        : m(luna), t(luna.LawTable(tabel)), iPersoane(t.Count()) {}
    // r is 1-based, as in the printed numbering, so row 1 reads the table's row 0.
    QString Cell(int r, lawtable::Rol rol) const {
        return QString::fromStdString(t.Celula(r - 1, rol));
    }
    // Total row k (1 = the first), at the column of the role; empty without such a row.
    QString Total(int k, lawtable::Rol rol) const {
        // The table indexes total rows from 0, and the column comes from the table definition's
        // role mapping, so Total(1, Rol::Suma) reads total row 0 at the Suma column.
        return QString::fromStdString(t.TextTotal(k - 1, t.Def().Col(rol)));
    }
    // Null when the row has no convention record behind it; ComposeScutire and ComposeL72 skip
    // such rows, while the Baza-based annexes never look at it.
    const __tagDATECONVENTIIANGAJATOR* Record(int r) const { return t.Rand(r - 1).pRecord; }
};

using lawtable::Rol;

// The convention list of the tables whose persons come from the conventions: the ID_MA of every
// record with a gross income for the convention period.
void ListaDinCache(const Tabel& t, CListaUnica& lista) {
    // A row enters the list when its record exists and its VENIT_BRUT_IN_CONVENTIE slot is filled
    // in the Completat sense, whether or not the row is printed later.
    for (int r = 1; r <= t.iPersoane; ++r)
        if (const auto* p = t.Record(r))
            if (Completat(QString::fromStdString((*p)[slot::VENIT_BRUT_IN_CONVENTIE])))
                lista.Add((*p)[slot::ID_MA]);
}

// The convention list of the tables with a base amount: the ID_MA of the rows that have one.
void ListaDinTabel(const Tabel& t, CListaUnica& lista) {
    // The list takes the IdMa text of the table cell, not a record slot, so rows without a record
    // still contribute when their base is filled.
    for (int r = 1; r <= t.iPersoane; ++r)
        if (Completat(t.Cell(r, Rol::Baza)))
            lista.Add(t.Cell(r, Rol::IdMa).toStdString());
}

// What every annex prints between the employer's identity and its table head: the footer of
// each page, the nominal-table titles, the month, one line per convention, two blank lines.
void Deschidere(Document& doc, const Tabel& t, const Angajator& a, const platform::DateTime& azi,
                std::initializer_list<const char*> titluri, const QString& strLuna,
                const CListaUnica& lista) {
    // The footer is added before any body line and carries the employer's unique code and the date
    // passed in.
    doc.Add(tiparire::SubsolAnexa(a.iCodUnic, azi), tiparire::Subsol);
    doc.Corp("");
    doc.Corp("@@C: TABEL NOMINAL");
    doc.Corp(titluri);
    doc.Corp(strLuna);
    // The convention lines are matched from the list against the month's conventions, so callers
    // must fill the list before calling Deschidere.
    tiparire::LiniiConventii(doc, lista, t.m.Conventii());
    doc.Corp({"", ""});
}

// Art. 80 and Art. 85: the same frame, rows, widths and cells, worded for each article.
struct Scutire {
    // Texts of the wide layout, used when EsteJudet21 holds for the employer's county code; a null
    // szCap2Lat or szCap3Lat keeps the head line from kCap80Lat.
    const char* szAnexaLat;
    const char* szTitlu;
    const char* szCap2Lat;
    const char* szCap3Lat;
    // The exemption text printed left of the C1 amount in the wide layout; the third line carries
    // the C1 figure.
    const char* szScutireLat[4];
    const char* szTotalLat;
    const std::vector<const char*>& noteLat;
    // In the narrow page the annex name is appended to the CIF and CAEN lines of the head, from
    // these two texts.
    const char* szAnexaIngust2;
    const char* szAnexaIngust3;
    const char* szCap3Ingust;
    // Five lines in the narrow layout, one more than the wide one, because the text column narrows
    // from 106 to 82 characters.
    const char* szScutireIngust[5];
    const char* szTotalIngust;
    const std::vector<const char*>& noteIngust;
};

// Art. 80 keeps every head line of the common lists: all three overrides are null.
const Scutire kArt80 = {
    "Anexa nr. 16 la Normele metodologice",
    "@@C: cu absolventii institutiilor de invatamant incadrati in munca, conform prevederilor "
    "art. 80 din Legea nr 76/2002",
    nullptr,
    nullptr,
    {"Suma reprezentand scutirea de la plata contributiei datorate de angajator la bugetul "
     "asigurarilor pentru",
     "somaj aferenta absolventilor incadrati in conditiile art. 80 din Legea 76/2002 privind "
     "sistemul asigura-",
     "rilor pentru somaj si stimularea ocuparii fortei de munca, cu modificarile si completarile "
     "ulterioare",
     " (<cota contributie angajator> %% X Total B1)"},
    "TOTAL SUME CUVENITE potrivit art. 80 din Legea 76/2002, cu modificarile si completarile "
    "ulterioare",
    texte::kNote80Lat,
    "@@R: Anexa nr.16 la Normele metodologice",
    " @@R: de aplicare a Legii nr 76/2002",
    nullptr,
    {"Suma reprezentand scutirea de la plata contributiei datorate de",
     "angajator BAS aferenta absolventilor incadrati in conditiile",
     "art. 80 din Legea nr. 76/2002 privind sistemul asigurarilor",
     "pentru somaj si stimularea fortei de munca, cu modificarile si",
     "completarile ulterioare (<cota contributie angajator> %%X Total B1)"},
    "TOTAL SUME CUVENITE potrivit art. 80 din Legea 76/2002,",
    texte::kNote80Ingust,
};

// Art. 85 replaces the second and third head lines of the wide layout and the third of the narrow
// one.
const Scutire kArt85 = {
    "Anexa nr. 20 la Normele metodologice",
    "@@C: cu persoanele incadrate in munca, conform prevederilor art. 85 din Legea nr 76/2002",
    "| Nr.|Conventia   |   Data   |    Numele si prenumele       |  Cod Numeric  |    de    | "
    "efectiv| pt timp  |  Sume    |     Obs.      |",
    "|crt.|numarul     |conventiei|                              |   Personal    |absolventi|"
    "lucrate | efectiv  |  platite |               |",
    {"Suma reprezentand scutirea de la plata contributiei datorate de angajator la bugetul "
     "asigurarilor",
     "pentru somaj aferenta absolventilor incadrati in conditiile art. 85 alin. (1) din Legea "
     "76/2002",
     "privind sistemul asigurarilor pentru somaj si stimularea ocuparii fortei de munca,",
     "cu modificarile si  completarile ulterioare (<cota contributie angajator> %% X Total B1)"},
    "TOTAL SUME CUVENITE potrivit art. 85 din Legea 76/2002, cu modificarile si completarile "
    "ulterioare",
    texte::kNote85Lat,
    "@@R: Anexa 6 (Anexa nr.20 la Normele metodologice",
    " @@R: de aplicare a Legii nr 76/2002)",
    "|crt.|                              |   Personal    |  pers.   |lucrate | efectiv  |          "
    "|    *****)     |",
    {"Suma reprezentand scutirea de la plata contributiei datorate de",
     "angajator BAS aferenta personelor prevazute la",
     "art. 85 alin (1) din Legea nr. 76/2002 privind sistemul asigurarilor",
     "pentru somaj si stimularea fortei de munca, cu modificarile si",
     "completarile ulterioare (<cota contributie angajator> %%X Total B1)"},
    "TOTAL SUME CUVENITE potrivit art. 85 din Legea 76/2002,",
    texte::kNote85Ingust,
};

// Shared by both Scutire annexes, printed after the article-specific title.
const char* const kTitluri7680[] = {
    "@@C: privind sistemul asigurarilor pentru somaj si stimularea ocuparii fortei de munca,",
    "@@C: cu modificarile si completarile ulterioare, pentru stabilirea sumelor cuvenite "
    "angajatorilor",
    "@@C: din bugetul asigurarilor de somaj"};

// Builds the Art. 80 or the Art. 85 annex with the same code; s supplies every article-specific
// text, and x.iPersoane grows by one per printed person.
void ComposeScutire(Anexa& x, const Tabel& t, const Scutire& s, const Angajator& a,
                    const platform::DateTime& azi, int iAn, int iLuna) {
    Document& doc = x.doc;
    // The county decides the whole layout: width 138 and rule 133 when EsteJudet21 holds, 115 and
    // 109 otherwise, along with the head lines, row format and notes used.
    const bool bLat = tiparire::EsteJudet21(a.strCodJudet);
    doc.iLatime = bLat ? 138 : 115;
    CListaUnica lista;
    // The list is built from the records, not from the printed rows, so a convention can be listed
    // even when none of its rows passes the row filter below.
    ListaDinCache(t, lista);
    if (bLat) {
        doc.Antet(s.szAnexaLat);
        doc.Antet("");
        doc.Antet(" DATE DE IDENTIFICARE A ANGAJATORULUI ");
        doc.Antet("");
        // The wide head pairs two details per line, the second pushed right with "@@R:"; the
        // narrow head gives each detail its own line and adds the postal code.
        doc.Antet("Angajatorul (denumirea/numele): " + Date(a.strNume) +
                  "@@R: Sediu/Adresa: " + Date(a.strAdresa));
        doc.Antet("Codul de identificare fiscala: " + Date(a.strCIF) +
                  "@@R: Contul IBAN/Banca: " + Date(a.strIBAN));
        doc.Antet("Cod CAEN: " + Date(a.strCAEN) + " @@R: Telefon/Fax:" + Date(a.strTelefon));
        doc.Antet("Judetul: " + Date(a.strJudet) +
                  "@@R: Email/Pagina de internet: " + Date(a.strEmail));
    } else {
        doc.Antet("Angajatorul (denumirea/numele): " + Date(a.strNume));
        doc.Antet("Codul de identificare fiscala: " + Date(a.strCIF) + s.szAnexaIngust2);
        doc.Antet("Cod CAEN: " + Date(a.strCAEN) + s.szAnexaIngust3);
        doc.Antet("Judetul: " + Date(a.strJudet));
        doc.Antet("Sediu/Adresa: " + Date(a.strAdresa));
        doc.Antet("Cod Postal: " + Date(a.strCodPostal));
        doc.Antet("Contul IBAN/Banca: " + Date(a.strIBAN));
        doc.Antet("Telefon/Fax: " + Date(a.strTelefon));
        doc.Antet("Email/Pagina de internet: " + Date(a.strEmail));
    }
    // Between the two layouts the month line differs only in "anul" versus "Anul".
    Deschidere(doc, t, a, azi, {s.szTitlu, kTitluri7680[0], kTitluri7680[1], kTitluri7680[2]},
               Format(bLat ? "@@C: Luna %d anul %d" : "@@C: Luna %d Anul %d", iLuna, iAn), lista);
    const int iRegula = bLat ? 133 : 109;
    if (bLat)
        Cap(doc, iRegula, texte::kCap80Lat, s.szCap2Lat, s.szCap3Lat);
    else
        Cap(doc, iRegula, texte::kCap80Ingust, nullptr, s.szCap3Ingust);
    // Skipped rows do not stop the loop or consume a number, so the printed numbering runs 1, 2, 3
    // without gaps.
    for (int r = 1; r <= t.iPersoane; ++r) {
        // A person paid in the month prints even without an amount of the scheme: what was
        // paid is the base of the exemption the annex claims.
        if (!t.Record(r) || !(Completat(t.Cell(r, Rol::Suma)) || Completat(t.Cell(r, Rol::Platit))))
            continue;
        // Pre-increment: the first printed person gets "1", and the same counter later tells
        // Compose whether anything was printed.
        const QString nr = QString::number(++x.iPersoane);
        if (bLat) {
            // Only the wide row has the convention number and date columns; its field widths add
            // up to 1 + 4 + 1 + 12 + 1 + 10 + 1 + 30 + 1 + 15 + 1 + 10 + 1 + 8 + 1 + 10 + 1 + 10 +
            // 1 + 15 + 1 = 135 characters, matching the wide TOTAL line: 1 + 6 + 89 + 1 + 10 + 1 +
            // 10 + 1 + 15 + 1 = 135.
            doc.Corp(Literal(Format("|%3s |%-12s|%10s|%-30s| %13s |    %1s     |%8s|%10s|%10s|%-15s|",
                                    nr, t.Cell(r, Rol::DocNr), t.Cell(r, Rol::DocData),
                                    t.Cell(r, Rol::Nume), t.Cell(r, Rol::Cnp),
                                    t.Cell(r, Rol::Categorie), t.Cell(r, Rol::Ore),
                                    t.Cell(r, Rol::Suma), t.Cell(r, Rol::Platit),
                                    t.Cell(r, Rol::Observatie))));
            doc.Regula(131);
        } else {
            doc.Corp(Literal(Format("|%3s |%-30s| %13s |    %1s     |%8s|%10s|%10s|%-15s|", nr,
                                    t.Cell(r, Rol::Nume), t.Cell(r, Rol::Cnp),
                                    t.Cell(r, Rol::Categorie), t.Cell(r, Rol::Ore),
                                    t.Cell(r, Rol::Suma), t.Cell(r, Rol::Platit),
                                    t.Cell(r, Rol::Observatie))));
            doc.Regula(109);
        }
    }
    if (bLat) {
        // A1 and B1 are not summed here: they come from the table's first total row, at the Suma
        // and Platit columns.
        doc.Corp(Format("|TOTAL:%89s|A1%8s|B1%8s|%15s|", " ", t.Total(1, Rol::Suma), t.Total(1, Rol::Platit), " "));
        doc.Regula(133);
        doc.Corp(Format("|%-106s|%10s|%15s|", s.szScutireLat[0], " ", " "));
        doc.Corp(Format("|%-106s|%10s|%15s|", s.szScutireLat[1], " ", " "));
        // C1 comes from the second total row and the grand total from the third, both at the
        // Platit column; "(Total A1+Total C1)" labels a figure the table computed, not one added
        // here.
        doc.Corp(Format("|%-106s|C1%8s|%15s|", s.szScutireLat[2], t.Total(2, Rol::Platit), " "));
        doc.Corp(Format("|%-107s|%10s|%15s|", s.szScutireLat[3], " ", " "));
        doc.Regula(133);
        doc.Corp(Format("|%-106s|%10s|%15s|", s.szTotalLat, " ", " "));
        doc.Corp(Format("|%-106s|%10s|%15s|", " (Total A1+Total C1)", t.Total(3, Rol::Platit), " "));
        doc.Regula(133);
        doc.Corp({" ", " ", "@@C: Angajatorul .....................",
                  "            (denumirea/numele)", " ",
                  "@@C: Director general sau alta persoana autorizata,", " ", " ",
                  "@@C: .............................................", " ", " "});
        doc.Regula(18, false);
        Note(doc, s.noteLat);
    } else {
        // The narrow totals read the same total rows; this line spans 1 + 6 + 65 + 1 + 10 + 1 + 10
        // + 1 + 15 + 1 = 111 characters, like the narrow person row.
        doc.Corp(Format("|TOTAL:%65s|A1%8s|B1%8s|%15s|", " ", t.Total(1, Rol::Suma), t.Total(1, Rol::Platit), " "));
        doc.Regula(109);
        doc.Corp(Format("|%-82s|%10s|%15s|", s.szScutireIngust[0], " ", " "));
        doc.Corp(Format("|%-82s|%10s|%15s|", s.szScutireIngust[1], " ", " "));
        doc.Corp(Format("|%-82s|C1%8s|%15s|", s.szScutireIngust[2], t.Total(2, Rol::Platit), " "));
        doc.Corp(Format("|%-82s|%10s|%15s|", s.szScutireIngust[3], " ", " "));
        doc.Corp(Format("|%-83s|%10s|%15s|", s.szScutireIngust[4], " ", " "));
        doc.Regula(109);
        doc.Corp(Format("|%-82s|%10s|%15s|", s.szTotalIngust, " ", " "));
        doc.Corp(Format("|%-82s|%10s|%15s|", "si completarile ulterioare (Total A1+Total C1)",
                        t.Total(3, Rol::Platit), " "));
        doc.Regula(109);
        doc.Corp({" ", " ", "@@C: Angajatorul", " ", " ",
                  "@@C: Director general sau alta persoana autorizata,", " ", " ",
                  "@@C: ----------------------", " ", " "});
        doc.Regula(18, false);
        Note(doc, s.noteIngust);
    }
}

// The identity block of the Art. 93^4 and Law 116 annexes.
void IdentitateBaza(Document& doc, const Angajator& a, const char* szAnexa) {
    // szAnexa goes on the county line, and the CIF line below continues it with "la normele
    // metodologice".
    doc.Antet("Judetul: " + Date(a.strJudet) + szAnexa);
    doc.Antet("Cod Fiscal: " + Date(a.strCIF) + "@@R: la normele metodologice");
    doc.Antet("Angajator: " + Date(a.strNume));
    doc.Antet("Sediu/Adresa: " + Date(a.strAdresa));
    doc.Antet("Cont Banca: " + Date(a.strIBAN));
    doc.Antet("Telefon: " + Date(a.strTelefon));
}

// Reached only for employers where EsteJudet21 holds, since Compose turns the other counties away
// first.
void ComposeArt93_4(Anexa& x, const Tabel& t, const Angajator& a, const platform::DateTime& azi,
                    int iAn, int iLuna) {
    Document& doc = x.doc;
    doc.iLatime = 135;
    CListaUnica lista;
    // The convention list and the printed rows use the same test, a filled Baza cell, so every
    // listed ID_MA belongs to at least one printed row.
    ListaDinTabel(t, lista);
    IdentitateBaza(doc, a, "@@R: ANEXA 29");
    // The fourth title is a bare centred marker, which keeps the block at four lines like the
    // other annexes.
    Deschidere(doc, t, a, azi,
               {"@@C: cu tineri cu risc de marginalizare sociala incadrati in munca conform "
                "prevederilor art. 93^4 din Legea nr. 76/2002",
                "@@C: privind sistemul asigurarilor pentru somaj si stimularea ocuparii fortei "
                "de munca, cu modificarile si completarile",
                "@@C: ulterioare, pentru stabilirea sumelor cuvenite angajatorilor din bugetul "
                "asigurarilor pentru somaj",
                "@@C: "},
               Format("@@C: Luna %d Anul %d", iLuna, iAn), lista);
    // No overrides: kCap93_4 supplies all five head lines.
    Cap(doc, 132, texte::kCap93_4);
    for (int r = 1; r <= t.iPersoane; ++r) {
        // There is no Record check here: a row with a base but no convention record still prints.
        if (!Completat(t.Cell(r, Rol::Baza)))
            continue;
        doc.Corp(Literal(Format("|%4s|%12s|%10s|%-30s| %13s |    %1s     |%10s|%8s|%10s|%-15s|",
                                QString::number(++x.iPersoane), t.Cell(r, Rol::DocNr),
                                t.Cell(r, Rol::DocData), t.Cell(r, Rol::Nume), t.Cell(r, Rol::Cnp),
                                t.Cell(r, Rol::Categorie), t.Cell(r, Rol::Baza),
                                t.Cell(r, Rol::Ore), t.Cell(r, Rol::Suma),
                                t.Cell(r, Rol::Observatie))));
        doc.Regula(131);
    }
    // Only the first total row's Suma figure is printed; this annex has no A1/B1/C1 breakdown.
    doc.Corp(Format("|%-105s|%10s|%-15s|",
                    "TOTAL SUME CUVENITE potrivit art. 93^4 din Legea 76/2002, cu modificarile si "
                    "completarile ulterioare",
                    t.Total(1, Rol::Suma), " "));
    doc.Regula(133);
    doc.Corp({" ", " ", " ", "@@C: Angajatorul (denumirea/numele) ................................",
              " ", " ", " ", "@@C: Director general sau alta persoana autorizata,",
              "@@C: .............................................", " ", " ", " "});
    Note(doc, texte::kNote93_4);
}

void ComposeL116(Anexa& x, const Tabel& t, const Angajator& a, const platform::DateTime& azi,
                 int iAn, int iLuna) {
    Document& doc = x.doc;
    doc.iLatime = 111;
    CListaUnica lista;
    ListaDinTabel(t, lista);
    IdentitateBaza(doc, a, "@@R: ANEXA 3");
    Deschidere(doc, t, a, azi,
               {"@@C: cu persoanele incadrate in munca, conform prevederilor",
                "@@C: art.8 din Legea nr. 116/2002 privind prevenirea si combaterea",
                "@@C: marginalizarii sociale, pentru stabilirea sumelor",
                "@@C: subventionate din bugetul asigurarilor de somaj"},
               Format("@@C: Luna %d Anul %d", iLuna, iAn), lista);
    Cap(doc, 109, texte::kCap116);
    for (int r = 1; r <= t.iPersoane; ++r) {
        if (!Completat(t.Cell(r, Rol::Baza)))
            continue;
        doc.Corp(Literal(Format("|%3s |%-30s| %13s |    %1s     |%10s|%8s|%10s|%-15s|",
                                QString::number(++x.iPersoane), t.Cell(r, Rol::Nume),
                                t.Cell(r, Rol::Cnp), t.Cell(r, Rol::Categorie),
                                t.Cell(r, Rol::Baza), t.Cell(r, Rol::Ore), t.Cell(r, Rol::Suma),
                                t.Cell(r, Rol::Observatie))));
        doc.Regula(109);
    }
    // No total line follows the person rows; the table goes straight to the signature block.
    doc.Corp({" ", " ", " ", "Angajator, @@R: Semnatura", " ", " ", " ", " ",
              "Persoana juridica sau fizica, @@R: ----------------------", " ", " ", " ", " "});
    doc.Regula(18, false);
    Note(doc, texte::kNote116);
}

void ComposeL72(Anexa& x, const Tabel& t, const Angajator& a, const platform::DateTime& azi,
                int iAn, int iLuna) {
    Document& doc = x.doc;
    doc.iLatime = 120;
    // Only this composer sets iFlags; the others leave it as the Document starts it.
    doc.iFlags = 15;
    CListaUnica lista;
    // The list is filled from the records' gross income, while rows print on their Ore cell, so
    // the two tests can select different rows.
    ListaDinCache(t, lista);
    doc.Antet("Judetul: " + Date(a.strJudet) + "@@R: ANEXA 2");
    doc.Antet("Cod Fiscal: " + Date(a.strCIF));
    doc.Antet("Angajator: " + Date(a.strNume));
    doc.Antet("Cont IBAN: " + Date(a.strIBAN));
    doc.Antet("Sediu/Adresa: " + Date(a.strAdresa));
    doc.Antet("Cod Postal: " + Date(a.strCodPostal));
    doc.Antet("Telefon: " + Date(a.strTelefon));
    Deschidere(
        doc, t, a, azi,
        {"@@C: cu elevii si/sau studentii incadrati in munca in conditiile Legii nr. 72/2007",
         "@@C: privind stimularea incadrarii in munca a elevilor si studentilor,",
         "@@C: pentru stabilirea sumelor cuvenite angajatorilor din bugetul asigurarilor "
         "pentru somaj",
         "@@C: subventionate din bugetul asigurarilor de somaj"},
        Format("@@C: Luna %d Anul %d", iLuna, iAn), lista);
    Cap(doc, 118, texte::kCap72);
    // Unlike the other annexes, the total is summed from the printed rows here rather than read
    // from a total row of the table.
    double fSuma = 0;
    for (int r = 1; r <= t.iPersoane; ++r) {
        // A row prints only when it has both a record and a filled Ore cell.
        if (!t.Record(r) || !Completat(t.Cell(r, Rol::Ore)))
            continue;
        doc.Corp(Literal(Format("|%3s |%-30s| %13s |%-10s|   %1s    |%8s|%10s|%10s|%-15s|",
                                QString::number(++x.iPersoane), t.Cell(r, Rol::Nume),
                                t.Cell(r, Rol::Cnp), t.Cell(r, Rol::Categorie),
                                t.Cell(r, Rol::TipCm), t.Cell(r, Rol::Ore), t.Cell(r, Rol::Suma),
                                t.Cell(r, Rol::Zile), t.Cell(r, Rol::Observatie))));
        doc.Regula(118);
        fSuma += t.Cell(r, Rol::Suma).toDouble();
    }
    // The .0f field drops the decimals, so a sum of 1551.1 prints as 1551, right-aligned in ten
    // characters.
    doc.Corp(Format("|Total suma cuvenita in conditiile legii 72/2007 %32s|%10.0f|%26s|", " ",
                    fSuma, " "));
    doc.Regula(118);
    doc.Corp({" ", " ", "@@R: Angajator, Director general sau alta persoana autorizata,", " ", " ",
              " ", "@@R: ----------------------", " ", " ", " "});
    doc.Regula(18, false);
    Note(doc, texte::kNote72);
}

} // namespace

Anexa Compose(const month::Month& m, lawrules::Tabel tabel, const Angajator& a,
              const platform::DateTime& azi) {
    Anexa x;
    // The county check runs before the table is read; the Anexa comes back with only rezultat set
    // and no person counted.
    if (tabel == lawrules::Tabel::Art93_4 && !tiparire::EsteJudet21(a.strCodJudet)) {
        x.rezultat = Rezultat::AltJudet;
        return x;
    }
    const Tabel t(m, tabel);
    // Year and month come from the month's key and feed only the month line of the page.
    const int iAn = m.Key().iAn, iLuna = m.Key().iLuna;
    switch (tabel) {
    case lawrules::Tabel::Art80:
        ComposeScutire(x, t, kArt80, a, azi, iAn, iLuna);
        break;
    case lawrules::Tabel::Art85:
        ComposeScutire(x, t, kArt85, a, azi, iAn, iLuna);
        break;
    case lawrules::Tabel::Art93_4:
        ComposeArt93_4(x, t, a, azi, iAn, iLuna);
        break;
    case lawrules::Tabel::L116:
        ComposeL116(x, t, a, azi, iAn, iLuna);
        break;
    case lawrules::Tabel::L72:
        ComposeL72(x, t, a, azi, iAn, iLuna);
        break;
    // Niciunul composes nothing, so the counter stays at 0 and the check below yields
    // FaraPersoane.
    case lawrules::Tabel::Niciunul:
        break;
    }
    // Runs after every composer, so an annex whose filter kept no row is reported even though its
    // head, titles and notes were already written into x.doc.
    if (x.iPersoane == 0)
        x.rezultat = Rezultat::FaraPersoane;
    return x;
}

// Turns a result into the Romanian text shown to the user; Rezultat::Document gets no message.
std::string Mesaj(Rezultat rezultat) {
    switch (rezultat) {
    case Rezultat::AltJudet:
        return "Anexa Art. 93^4 se tipareste numai pentru angajatorii din judetul cu codul 21.";
    case Rezultat::FaraPersoane:
        return "Tabelul nu are nicio persoana de tiparit in anexa.";
    case Rezultat::Document:
        break;
    }
    // Reached for Document and for any value outside the listed cases, both of which yield an
    // empty string.
    return {};
}

} // namespace anexe
