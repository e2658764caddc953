/*
 * Composes the three printed extracts of a month for an employer: the timesheet, the payroll and
 * the subsidy summary. Each Compose function sets the font, flags and width on a fresh Document.
 * It then calls Cadru for the shared frame: the barcode line, header, footer and identity lines.
 * After that it draws a ruled table from the month's own rows via Timesheet(), Payroll() or
 * Summary(), and closes with signature lines. Values are printed as the month holds them, padded
 * into fixed-width cells whose widths match the head literals character for character.
 */
#include "print/Extrase.h"

#include "core/ValueFunctions.h"
#include "month/Month.h"

namespace extrase {

using tiparire::Angajator;
using tiparire::Document;
using tiparire::Format;

namespace {

// An employer's detail as the page shows it.
QString Date(const std::string& s) {
    // Every employer field in Cadru goes through this, so the field text is wrapped by
    // tiparire::Literal while the label before it is not.
    return tiparire::Literal(QString::fromStdString(s));
}

// The identity frame of the three extracts, up to the empty line before the table.
void Cadru(Document& doc, const Angajator& a, int iAn, int iLuna, const platform::DateTime& azi,
           const char* szSubsol, const char* szTitlu, bool bCodUnicInCorp) {
    // Pushed straight onto doc.linii rather than through Antet(), so the line can carry its third
    // field set to true. The payload combines the county code, CIF, year, month and unique code.
    doc.linii.push_back(
        {tiparire::BareCodePayload(a.strCodJudet, a.strCIF, iAn, iLuna, a.iCodUnic),
         tiparire::Antet, true});
    doc.Antet(Format(" @@R: VORTAPL: %d", a.iCodUnic));
    // The "Pagina: %d " part lies outside this Format call, so its %d stays in the text. Only
    // szSubsol is formatted, with day, month and year in that order; for example, day 5 and month
    // 3 print as "05-03-" followed by the year.
    doc.Add(QStringLiteral("Pagina: %d ") + Format(szSubsol, azi.day, azi.month, azi.year),
            tiparire::Subsol);
    // Three empty body lines open the body before the identity lines.
    doc.Corp({"", "", ""});
    // Only ComposeStatDePlata passes true, which gives the unique code its own body line above the
    // county.
    if (bCodUnicInCorp)
        doc.Corp(Format("%d", a.iCodUnic));
    doc.Corp("Judetul: " + Date(a.strJudet));
    // The extract's title rides on the same line as the fiscal code.
    doc.Corp("Cod Fiscal: " + Date(a.strCIF) + szTitlu);
    // Month and year are appended to the employer's name line, not printed on a line of their own.
    doc.Corp("Angajator: " + Date(a.strNume) + Format(" @@C: Luna %d Anul %d", iLuna, iAn));
    doc.Corp("Sediu/Adresa: " + Date(a.strAdresa));
    doc.Corp("Cont Banca: " + Date(a.strIBAN));
    doc.Corp("Telefon: " + Date(a.strTelefon));
    // The frame ends on an empty line; each caller starts its table with a rule right after it.
    doc.Corp("");
}

// A plain conversion without Literal. Row cells built with it are wrapped in Literal as a whole
// line once formatted.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// Takes year, month and day count from m.Luna(), while the other two extracts take year and month
// from m.Key().
Document ComposePontaj(const month::Month& m, const Angajator& a, const platform::DateTime& azi) {
    Document doc;
    doc.iFont = 12;
    doc.iFlags = 15;
    doc.iLatime = 136;
    const LunaLucru& luna = m.Luna();
    Cadru(doc, a, luna.iAn, luna.iLuna, azi,
          "@@C: EXTRAS DIN PONTAJ @@R: Data: %02d-%02d-%d", " @@C:EXTRAS DIN PONTAJ ", false);
    // The day count of the month decides how many day cells each person's two lines fill.
    const int D = luna.iZile;
    doc.Regula(134);
    doc.Corp(
        {"|   |               |                              |           Zile in perioada "
         "conventiei         | Max |     | ORE |     |     |     |",
         "| Nr|  Cod Numeric  |    Numele si prenumele       |-------------------------------"
         "----------------|  pe |NORMA|  IN | ORE | ORE | NOL |",
         "|crt|   Personal    |                              | 1| 2| 3| 4| 5| 6| 7| 8| 9|10|11|"
         "12|13|14|15|16| per |     | CONV| CBFS| CASS|     |",
         "|   |               |                              |17|18|19|20|21|22|23|24|25|26|27|"
         "28|29|30|   31| conv|     |     |     |     |     |"});
    doc.Regula(134);
    const month::Pontaj& p = m.Timesheet();
    for (int i = 0; i < p.Count(); ++i) {
        const month::RandPontaj& r = p.Rand(i);
        // First line of a person: number, personal code and name, in cells of 3, 15 and 30
        // characters, then days 1 to 16. A 28-day month still fills all 16 here.
        QString s = Format("|%3s| %13s |%-30s|", QString::number(i + 1), Q(r.strCnp), Q(r.strNume));
        for (int zi = 1; zi <= 16 && zi <= D; ++zi)
            s += Format("%2s|", Q(r.Zi(zi)));
        // Six totals, each right-aligned in 5 characters, in the order of the head's six 5-wide
        // columns: max per convention, norm, hours in convention, CBFS, CASS, NOL.
        for (const std::string& total : {month::Text(r.max), r.strNorma, month::Text(r.lucrate),
                                         month::Text(r.cbfs), month::Text(r.cass),
                                         month::Text(r.nol)})
            s += Format("%5s|", Q(total));
        doc.Corp(tiparire::Literal(s));
        // Fifty blanks span the three identity cells plus their two inner bars (3+1+15+1+30), so
        // the second line starts under day 1.
        s = Format("|%50s|", " ");
        for (int zi = 17; zi <= D; ++zi)
            s += Format("%2s|", Q(r.Zi(zi)));
        // Pads the second line to 16 day cells. With 30 days, days 17 to 30 give 14 cells and k
        // runs 14 to 15 for 2 blanks; with 28 days, 4 blanks are added.
        for (int k = D - 16; k < 16; ++k)
            s += QStringLiteral("  |");
        // Thirty-five blanks cover the six 5-wide total cells and their five inner bars.
        s += Format("%35s|", " ");
        doc.Corp(tiparire::Literal(s));
        doc.Regula(134);
    }
    doc.Corp({" ", "Reprezentant Legal angajator, @@R: Semnatura", " ", " ", " ",
              "Intocmit de, @@R: ----------------------", " ", " ", "Legenda",
              " X: Sambata/Duminica sau sarbatoare legala",
              " 0: Absent nemotivat sau nu este in perioada conventiei", "-1: Concediu de odihna",
              "-2: Concediu medical platit din FS", "-3: Concediu medical platit din CASS",
              "-4: Zile libere"});
    return doc;
}

// Passes true to Cadru so that the unique code gets its own line in this extract.
Document ComposeStatDePlata(const month::Month& m, const Angajator& a,
                            const platform::DateTime& azi) {
    Document doc;
    doc.iFont = 10;
    doc.iFlags = 14;
    doc.iLatime = 125;
    Cadru(doc, a, m.Key().iAn, m.Key().iLuna, azi,
          "@@C: EXTRAS DIN STATUL DE PLATA @@R: Data: %02d-%02d-%d",
          " @@C:EXTRAS DIN STATUL DE PLATA", true);
    doc.Regula(123);
    doc.Corp(
        {"|    |               |                              |Numar de |Numar de ore | Venit  "
         "|Venit brut |Venit brut   |            |",
         "| Nr.|  Cod Numeric  |    Numele si prenumele       |ore total|in perioada  |  brut  "
         "| aferent   |aferent CBFS | Observatii |",
         "|crt.|   Personal    |                              | lucrate |de acordare  |aferent "
         "| perioadei | in perioada |            |",
         "|    |               |                              |  (NOL)  |a conventiei |  NOL   "
         "| conventiei|  conventiei |            |"});
    doc.Regula(123);
    const month::StatDePlata& p = m.Payroll();
    for (int i = 0; i < p.Count(); ++i) {
        // The row format's cells are 4, 15, 30, 9, 13, 8, 11, 13 and 12 wide, the same as the head
        // lines above. The Observatii cell is filled from strSemnatura.
        const month::RandStat& r = p.Rand(i);
        // The payroll's rows carry no number of their own: the column is left blank.
        doc.Corp(tiparire::Literal(
            Format("|%4s| %13s |%-30s|   %-4s  |    %-5s    | %7s| %9s | %11s | %10s |", "",
                   Q(r.strCnp), Q(r.strNume), Q(month::Text(r.nol)), Q(month::Text(r.ore)),
                   Q(r.strVenit), Q(r.strVenitConventie), Q(r.strVenitCbfs),
                   Q(r.strSemnatura))));
        doc.Regula(123);
    }
    doc.Corp({" ", " ", " ", "Reprezentant Legal angajator, @@R: Semnatura", " ", " ", " ",
              "Intocmit de, @@R: ----------------------", " ", " "});
    return doc;
}

namespace {

// One block of the summary: the line above the amounts, the amounts' label, the line below
// (plain and numbered forms where they differ).
struct BlocCentralizator {
    const char* szSus;
    const char* szSusNumerotat;
    const char* szSume;
    const char* szSumeNumerotat;
    const char* szJos;
};

// Two blank 17-wide cells. They pad the label lines that carry no amounts to the width of the
// "%17s|%17s|" amount cells.
const char* const kCeluleGoale = "                 |                 |";

// Entry i pairs with Summary().randuri[i], so the order here must follow the summary's rows. The
// sixth block has only its label line, so it prints as a single line with amounts.
const BlocCentralizator kBlocuri[6] = {
    {"| Subventii conform Articolul 80 din Legea nr.     |",
     "| C5.1.Subventii conform Articolul 80 din Legea nr.|",
     "| 76/2002, cu modificarile si completarile         |", nullptr,
     "| ulterioare.                                      |"},
    {"|Scutire de la plata contributiei datorate de      |",
     "|C5.2.Scutire de la plata contributiei datorate de |",
     "|angajator, conform Art. 80 din Legea nr 76/2002   |", nullptr,
     "|cu modificarile si completarile ulterioare.       |"},
    {"| Subventii conform Articolul 85 din Legea nr.     |",
     "| C5.3.Subventii conform Articolul 85 din Legea nr.|",
     "| 76/2002, cu modificarile si completarile         |", nullptr,
     "| ulterioare.                                      |"},
    {"|Scutire de la plata contributiei datorate de      |",
     "|C5.4.Scutire de la plata contributiei datorate de |",
     "|angajator, conf. Art.85 alin(1) din Legea nr      |", nullptr,
     "|76/2002 cu modificarile si completarile ulterioare|"},
    {"|Subventii in baza Legii nr. 116/2002 si a         |",
     "|C5.6.Subventii in baza Legii nr. 116/2002 si a    |",
     "|Normelor metodologice aprobate prin Hotararea de  |", nullptr,
     "|Guvern nr. 1.149/2002.                            |"},
    {nullptr, nullptr, "|Subventii conform Art. 1 din Legea nr. 72/2007    |",
     "|C5.10.Subventii conform Art.1 din Legea nr.72/2007|", nullptr},
};

} // namespace

Document ComposeCentralizator(const month::Month& m, const Angajator& a,
                              const platform::DateTime& azi, bool bNewMA) {
    Document doc;
    doc.iFont = 12;
    doc.iFlags = 14;
    doc.iLatime = 95;
    Cadru(doc, a, m.Key().iAn, m.Key().iLuna, azi,
          "@@C: CENTRALIZATOR SUBVENTII @@R: Data: %02d-%02d-%d", " @@C:CENTRALIZATOR SUBVENTII ",
          false);
    // Numbered labels are used only for the county that EsteJudet21 accepts.
    const bool bNumerotat = tiparire::EsteJudet21(a.strCodJudet);
    doc.Regula(86);
    doc.Corp(
        {"|                                                  | Recuperata prin |  De restituit   |",
         "| Subventii si scutiri                             |  deducerea din  |  de la bugetul  |",
         "|                                                  |   contributia   | asigurarilor    |",
         "|                                                  |    datorata     |    de somaj     "
         "|"});
    doc.Regula(86);
    // Reads randuri[0] to randuri[5] without a bounds check, so the summary must hold at least six
    // rows.
    for (int r = 1; r <= 6; ++r) {
        const SumeRand& suma = m.Summary().randuri[static_cast<size_t>(r - 1)];
        const BlocCentralizator& b = kBlocuri[r - 1];
        const char* szSus = bNumerotat ? b.szSusNumerotat : b.szSus;
        // With numbered labels and bNewMA set, only the fifth block's top line changes to the Art.
        // 93^4 text; its label and bottom lines stay those of the fifth block.
        if (bNumerotat && r == 5 && bNewMA)
            szSus = "|C5.6.Subventii art. 93^4 din Legea 76/2002 si a   |";
        if (szSus)
            doc.Corp(QString::fromUtf8(szSus) + QString::fromUtf8(kCeluleGoale));
        const char* szSume = bNumerotat && b.szSumeNumerotat ? b.szSumeNumerotat : b.szSume;
        // Amounts recovered and amounts to refund go right-aligned into 17-wide cells under the
        // head's two columns, as TextSuma writes them.
        doc.Corp(QString::fromUtf8(szSume) +
                 tiparire::Literal(Format("%17s|%17s|", TextSuma(suma.fRecuperat),
                                          TextSuma(suma.fRestituit))));
        if (b.szJos)
            doc.Corp(QString::fromUtf8(b.szJos) + QString::fromUtf8(kCeluleGoale));
        doc.Regula(86);
    }
    doc.Corp({" ", " ", "Reprezentant Legal angajator, @@R: Semnatura", " ", " ",
              "Intocmit de, @@R: ----------------------"});
    return doc;
}

} // namespace extrase
