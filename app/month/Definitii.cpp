/*
 * Describes the five law tables as data. Each definition opens with the three person columns
 * (hidden long key, personal code, name), then adds its own columns, total rows, database table,
 * per-person sheet fields, layout lists and pointers to the MonthTotals fields that take its
 * exemption and subsidy. Art. 80 and Art. 85 share Scutire, driven by a DateScutire holding what
 * differs, while Art. 93^4 and Law 116 share BazaSMN; Law 72 is built on its own. Each accessor
 * builds its definition on its first call as a function-local static and returns that same object
 * afterwards, so callers may keep the reference.
 */
#include "month/Definitii.h"

#include "core/ConventiiCache.h"

namespace lawtable {
namespace {

// Header of the hours column in the Art. 80, Art. 85 and BazaSMN tables; Law 72 words its own.
const char* const kOreConventie = "Nr. Ore Lucrate in perioada de acordare a conventie";
// Help for those same hours columns; "\r\n" breaks lines as in every help text here.
const char* const kHelpOre =
    "Se preia din Pontaj\r\n(Nr. ore efectiv lucrate in perioada de acordare a conventiei)";
// Category help naming A, B and C, shared by the Scutire and BazaSMN tables.
const char* const kHelpCategorie = "Categoria persoanei beneficiare de subventie.\r\nIn functie de "
                                   "subventie poate avea una din valorile: A, B, C.";
// Help of the ID MA column, shared by the four tables that show ID_MA.
const char* const kHelpIdMA = "Numarul intern KRENO pentru conventia in care este persoana";

// The columns every table opens with: the hidden long key, the personal code and the name.
std::vector<Coloana> Persoana(const char* szAntetCheie) {
    // The hidden key column has no help and reads slot CNP, the visible CNP column reads slot
    // CNP_CORECT, and the name comes from Sursa::Nume with slot -1, the value used below for every
    // column that reads no slot.
    return {
        {szAntetCheie, "", Rol::CnpLung, Sursa::Slot, slot::CNP, "CNP", Tip::Numar},
        {"CNP", "Codul Numeric Personal", Rol::Cnp, Sursa::Slot, slot::CNP_CORECT, "CNP_CORECT",
         Tip::Numar},
        {"Nume", "Numele persoanei", Rol::Nume, Sursa::Nume, -1, "NUME", Tip::Text}};
}

// Common start of every definition: identity fields plus the three person columns, after which
// each caller appends its own.
Definitie Tabel(const char* szClasa, const char* szTitlu, lawrules::Tabel tabel, Schema schema,
                const char* szAntetCheie) {
    Definitie d;
    d.szClasa = szClasa;
    d.szTitlu = szTitlu;
    d.tabel = tabel;
    d.schema = schema;
    d.coloane = Persoana(szAntetCheie);
    return d;
}

// TASCA help with the article number spliced in: value 1 when the employer has no
// unemployment-fund exemption under that article, 2 when it has one under OUG 13/2010.
std::string HelpTasca(const char* szArticol) {
    return std::string("Se completeaza cu valoarea 1 daca agentul economic ") +
           "NU beneficiaza de scutirea contributiei datorate " +
           "la fondul de somaj potrivit art." + szArticol + " din Legea 76/2002.\r\n" +
           "Se completeaza cu valoarea 2 daca agentul economic " +
           "beneficiaza de scutirea contributiei datorate " +
           "la fondul de somaj pentru persoana in cauza " + "in conformitate cu OUG 13/2010.\r\n";
}

// What differs between the Art. 80 and the Art. 85 tables.
struct DateScutire {
    const char* szClasa;
    const char* szTitlu;
    lawrules::Tabel tabel;
    Schema schema;
    // Header of the hidden key column: Art. 80 passes "CNP LUNG", Art. 85 "CNP_LUNG".
    const char* szAntetCheie;
    const char* szArticol;           // the article the exemption help names
    const char* szHelpNr;            // help of the convention number and date
    const char* szHelpData;
    const char* szEtichetaScutire;   // label of the exemption's total row
    // Database table that stores this table's rows.
    const char* szTabelaDB;
    const char* szTotaluri;          // prefix of the four totals of the settlement row
    // Pointers to the MonthTotals fields that take this table's exemption and subsidy: E80 and S80
    // for Art. 80, E85 and S85 for Art. 85.
    double MonthTotals::*pScutire;
    double MonthTotals::*pSubventie;
};

// Art. 80 and Art. 85: the twelve columns, the three total rows, the exemption.
Definitie Scutire(const DateScutire& x) {
    // Nine columns follow the three person columns, twelve in all; the centred and locked lists
    // that Art80 and Art85 set go up to 12, matching this count.
    Definitie d = Tabel(x.szClasa, x.szTitlu, x.tabel, x.schema, x.szAntetCheie);
    // TASCA gets a help built per article and its value from Sursa::Tasca; the convention number
    // reads slot DOC_NR while the date comes from Sursa::DataDoc, both typed Tip::Alaturat.
    d.coloane.insert(
        d.coloane.end(),
        {{"Categorie", kHelpCategorie, Rol::Categorie, Sursa::Slot, slot::CATEGORIE_PERS, "CATEGORIE",
          Tip::Text},
         {kOreConventie, kHelpOre, Rol::Ore, Sursa::Gol, -1, "ORE_IN_CONVENTIE", Tip::Intreg},
         {"Suma Conventie", "Suma calculata in functie de categoria si pontajul persoanei.",
          Rol::Suma, Sursa::Gol, -1, "SUMA_CONVENTIE", Tip::Suma},
         {"Sume Platite", "Salarul brut realizat.\r\n", Rol::Platit, Sursa::Gol, -1, "SUMA_PLATITA",
          Tip::Suma},
         {"Observatie", "Observatii", Rol::Observatie, Sursa::Gol, -1, "OBSERVATIE", Tip::TextSauNull},
         {"ID MA", kHelpIdMA, Rol::IdMa, Sursa::Slot, slot::ID_MA, "ID_MA", Tip::Numar},
         {"TASCA", HelpTasca(x.szArticol), Rol::Tasca, Sursa::Tasca, -1, "TASCA", Tip::Intreg},
         {"Nr. conventie", x.szHelpNr, Rol::DocNr, Sursa::Slot, slot::DOC_NR, "DOC_NR", Tip::Alaturat},
         {"Data conventie", x.szHelpData, Rol::DocData, Sursa::DataDoc, -1, "DOC_DATA", Tip::Alaturat}});
    // Three total rows: a general total, the exemption total whose label each article supplies,
    // and the paid sums.
    d.totaluri = {{"TOTAL", 5}, {x.szEtichetaScutire, 6}, {"TOTAL SUME PLATITE", 6}};
    d.szTabelaDB = x.szTabelaDB;
    // These two tables join the conventions; BazaSMN leaves this flag to its callers.
    d.bJoinConventii = true;
    // Prefix of the four settlement totals, "ART80" or "ART85".
    d.szTotaluriDecont = x.szTotaluri;
    // The per-person sheet reads ID_PERS from its slot; Law 72 also reads ID_MA.
    d.fisa = {{"ID_PERS", slot::ID_PERS}};
    // Only the widths are common here; centred and locked columns differ between the articles and
    // are set in Art80 and Art85.
    d.format.latimi = {{1, 0}, {10, 0}};
    d.pScutire = x.pScutire;
    d.pSubventie = x.pSubventie;
    return d;
}

// Art. 93^4 and Law 116: base and amount from SMN and the convention salary.
Definitie BazaSMN(const char* szClasa, const char* szTitlu, lawrules::Tabel tabel,
                  const char* szTabelaDB, double MonthTotals::*pScutire,
                  double MonthTotals::*pSubventie) {
    // Both tables take the header "CNP LUNG" and Schema::BazaSMN, so only the class, title, law
    // table, database table and totals pointers tell Art. 93^4 from Law 116.
    Definitie d = Tabel(szClasa, szTitlu, tabel, Schema::BazaSMN, "CNP LUNG");
    // Six columns follow the person columns; base and due sum start empty (Sursa::Gol) and are
    // computed later, the base being the lower of the convention salary and three quarters of SMN
    // rounded, as SumaBazaSMN does.
    d.coloane.insert(
        d.coloane.end(),
        {{"Categorie de persoana", kHelpCategorie, Rol::Categorie, Sursa::Slot, slot::CATEGORIE_PERS,
          "CATEGORIE", Tip::Text},
         {"Suma reprez. baza de calcul",
          "Suma reprezentand baza de calcul.\r\nSe calculeaza conform formulei: MIN(Salariul din "
          "conventie,75% din salariul mediu net pe tara)",
          Rol::Baza, Sursa::Gol, -1, "SUMA_BC", Tip::Suma},
         {kOreConventie, kHelpOre, Rol::Ore, Sursa::Gol, -1, "ORE_IN_CONVENTIE", Tip::Intreg},
         {"Sume Cuvenita",
          "Suma cuvenita.\r\nSe calculeaza conform formulei: SUMA reprez baza de calcul * nr ore "
          "lucrate in luna respctiva din perioada convetiei / NOL",
          Rol::Suma, Sursa::Gol, -1, "SUMA_CONVENTIE", Tip::Suma},
         {"Observatie", "Observatii", Rol::Observatie, Sursa::Gol, -1, "OBSERVATIE", Tip::TextSauNull},
         {"ID MA", kHelpIdMA, Rol::IdMa, Sursa::Slot, slot::ID_MA, "ID_MA", Tip::Numar}});
    d.szTabelaDB = szTabelaDB;
    // These tables carry no settlement totals prefix.
    d.szTotaluriDecont = nullptr;
    d.fisa = {{"ID_PERS", slot::ID_PERS}};
    // Marks these tables for the SMN check.
    d.bVerificaSMN = true;
    d.format.iInaltimeAntet = 80;
    // Layout shared by both tables; Art. 93^4 extends the locked list after this returns.
    d.format.latimi = {{1, 0}, {6, 75}};
    d.format.centrate = {4, 5, 6, 7, 9};
    d.format.blocate = {1, 2, 3, 4, 5, 6, 7, 9};
    d.format.bBlocareDoarCuRanduri = true;
    d.pScutire = pScutire;
    d.pSubventie = pSubventie;
    return d;
}

} // namespace

// Built once on first call; after Scutire only the centred and locked lists are set, Art. 80
// centring and locking both 11 and 12.
const Definitie& Art80() {
    static const Definitie d = [] {
        Definitie d = Scutire({"CArt80Dlg", "Tabel Persoane Articol 80 ...",
                               lawrules::Tabel::Art80, Schema::Art80, "CNP LUNG", "80",
                               "Numarul conventiei incheiate cu KRENO/DAVRO ",
                               "Data conventiei incheiate cu KRENO/DAVRO ",
                               "SUMA REPREZENTAND SCUTIREA", "ATO_RAPORTARE_ART80", "ART80",
                               &MonthTotals::E80, &MonthTotals::S80});
        d.format.centrate = {4, 5, 6, 7, 9, 11, 12};
        d.format.blocate = {1, 2, 3, 4, 5, 6, 7, 9, 11, 12};
        return d;
    }();
    return d;
}

// Art. 85 centres only 12 of the last columns but locks 10, 11 and 12, and its exemption label
// limits the exemption to categories A and B.
const Definitie& Art85() {
    static const Definitie d = [] {
        Definitie d = Scutire({"CArt85Dlg", "Tabel Persoane Articol 85 ...",
                               lawrules::Tabel::Art85, Schema::Art85, "CNP_LUNG", "85",
                               "Nr. conventiei incheiate cu KRENO/DAVRO",
                               "Data conventiei incheiate cu KRENO/DAVRO",
                               "SUMA REPREZENTAND SCUTIREA (Se aplica la categ. A si B)",
                               "ATO_RAPORTARE_ART85", "ART85", &MonthTotals::E85,
                               &MonthTotals::S85});
        d.format.centrate = {4, 5, 6, 7, 9, 12};
        d.format.blocate = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12};
        return d;
    }();
    return d;
}

// Appends the convention number and date after the nine BazaSMN columns, sets one total row, joins
// the conventions and adds 10 and 11 to the locked list.
const Definitie& Art93_4() {
    static const Definitie d = [] {
        Definitie d =
            BazaSMN("CArt93_4Dlg", "Tabel Persoane Art. 93^4 ...", lawrules::Tabel::Art93_4,
                    "ATO_RAPORTARE_ART93_4", &MonthTotals::E934, &MonthTotals::S934);
        d.coloane.insert(d.coloane.end(),
                         {{"Nr. conventie", "Nr. conventiei incheiate cu KRENO/DAVRO", Rol::DocNr,
                           Sursa::Slot, slot::DOC_NR, "DOC_NR", Tip::Alaturat},
                          {"Data conventiei", "Data conventiei incheiate cu KRENO/DAVRO",
                           Rol::DocData, Sursa::DataDoc, -1, "DOC_DATA", Tip::Alaturat}});
        d.totaluri = {{"TOTAL SUME CUVENITE \n potrivit art. 93^4 din Legea nr. 76/2002, cu "
                       "modificarile si completarile ulterioare",
                       6}};
        d.bJoinConventii = true;
        d.format.blocate.insert(d.format.blocate.end(), {10, 11});
        return d;
    }();
    return d;
}

// The plain BazaSMN definition: no document columns and no total rows of its own, and it leaves
// bJoinConventii at whatever Definitie holds by default.
const Definitie& L116() {
    static const Definitie d =
        BazaSMN("CL116Dlg", "Tabel Persoane Legea 116 ...", lawrules::Tabel::L116,
                "ATO_RAPORTARE_L116", &MonthTotals::E116, &MonthTotals::S116);
    return d;
}

// Law 72 is built apart from the shared helpers: its own hours wording, contract type and working
// days.
const Definitie& L72() {
    static const Definitie d = [] {
        // The contract types of the labour-contract column's help.
        const char* const kTipuriCM[] = {
            "\u00ab1\u00bb - pentru toate raporturile de munca/serviciu cu durata normala a "
            "timpului de munca/lucru cu norma intreaga, unde timpul normal de lucru este de 8 ore "
            "\r\n",
            "\u00ab10\u00bb - pentru toate raporturile de munca/serviciu cu durata normala a "
            "timpului de munca/lucru cu norma intreaga, unde timpul normal de lucru este de 7 ore "
            "\r\n",
            "\u00ab11\u00bb - pentru toate raporturile de munca/serviciu cu durata normala a "
            "timpului de munca/lucru cu norma intreaga, unde timpul normal de lucru este de 6 ore "
            "\r\n",
            "\u00ab2\u00bb - pentru contractul individual de munca cu timp partial de lucru, unde "
            "timpul normal de lucru este de 8 ore \r\n",
            "\u00ab3\u00bb - pentru contractul individual de munca cu timp partial de lucru, unde "
            "timpul normal de lucru este de 7 ore \r\n",
            "\u00ab4\u00bb - pentru contractul individual de munca cu timp partial de lucru, unde "
            "timpul normal de lucru este de 6 ore \r\n",
            "\u00ab5\u00bb - pentru contractul de munca temporara cu durata normala a timpului de "
            "munca/lucru cu norma intreaga, unde timpul normal de lucru este de 8 ore \r\n",
            "\u00ab50\u00bb - pentru contractul de munca temporara cu durata normala a timpului de "
            "munca/lucru cu norma intreaga, unde timpul normal de lucru este de 7 ore \r\n",
            "\u00ab51\u00bb - pentru contractul de munca temporara cu durata normala a timpului de "
            "munca/lucru cu norma intreaga, unde timpul normal de lucru este de 6 ore \r\n",
            "\u00ab6\u00bb - pentru contractul de munca temporara cu timp partial de lucru, unde "
            "timpul normal de lucru este de 8 ore \r\n",
            "\u00ab7\u00bb - pentru contractul de munca temporara cu timp partial de lucru, unde "
            "timpul normal de lucru este de 7 ore \r\n",
            "\u00ab8\u00bb - pentru contractul de munca temporara cu timp partial de lucru, unde "
            "timpul normal de lucru este de 6 ore \r\n",
            "\u00ab9\u00bb - pentru toate raporturile de munca/serviciu ale angajatilor militari "
            "cu "
            "durata normala a timpului de munca/lucru cu norma intreaga, unde timpul normal de "
            "lucru este de 8 ore \r\n",
            "\u00ab90\u00bb - pentru toate raporturile de munca/serviciu ale angajatilor militari "
            "cu durata normala a timpului de munca/lucru cu norma intreaga, unde timpul normal de "
            "lucru este de 7 ore \r\n",
            "\u00ab91\u00bb - pentru toate raporturile de munca/serviciu ale angajatilor militari "
            "cu durata normala a timpului de munca/lucru cu norma intreaga, unde timpul normal de "
            "lucru este de 6 ore \r\n",
            "\u00ab98\u00bb - pentru contractele de drepturi de autor si drepturi conexe \r\n",
            "\u00ab99\u00bb - pentru contractele/conventiile incheiate potrivit Codului civil. "};
        // The help starts with one heading line and appends the seventeen contract-type lines in
        // array order.
        std::string strHelpCM = "Tipul contractului de munca.\r\n";
        for (const char* sz : kTipuriCM)
            strHelpCM += sz;

        Definitie d =
            Tabel("CL72Dlg", "Legea 72 ...", lawrules::Tabel::L72, Schema::L72, "CNP LUNG");
        // Seven columns after the person columns: category, contract type from slot TIPCM, hours,
        // due sum, working days, remarks and validity interval.
        d.coloane.insert(
            d.coloane.end(),
            {{"Categoria de persoane", "Categoria de persoana: ELEV sau STUDENT", Rol::Categorie,
              Sursa::Slot, slot::CATEGORIE_PERS, "CATEGORIE", Tip::Text},
             {"Tip CM", strHelpCM, Rol::TipCm, Sursa::Slot, slot::TIPCM, "TIP_CM", Tip::Intreg},
             {"Nr. Ore in perioada de acordare a conventie",
              "Se preia din Pontaj\r\n(Nr. ore totale lunare lucreate in perioada de acordare a "
              "conventiei si admise pentru deducere)",
              Rol::Ore, Sursa::Gol, -1, "ORE_IN_CONVENTIE", Tip::Intreg},
             {"Suma cuvenita pentru orele lucrate",
              "ISR din luna pentru care se face plata / NOL *  Numarul de ore total lucrate in "
              "per. De acordare a conventiei (coloana D) * 50%",
              Rol::Suma, Sursa::Gol, -1, "SUMA_CUVENITA", Tip::Suma},
             {"Numarul de zile lucratoare in luna,\npentru care se acorda, in conditiile "
              "legii,\nstimulentul financiar",
              "Numarul de zile lucrate in perioada conventiei", Rol::Zile, Sursa::Gol, -1, "NZL",
              Tip::Intreg},
             {"Observatii", "Observatii", Rol::Observatie, Sursa::Gol, -1, "OBSERVATIE",
              Tip::TextSauNull},
             {"Valabil in intervalul", "-", Rol::Valabil, Sursa::Gol, -1, "VALABIL",
              Tip::TextSauNull}});
        d.szTabelaDB = "ATO_RAPORTARE_L72";
        // No join with the conventions, no settlement totals prefix, and no total rows assigned.
        d.bJoinConventii = false;
        d.szTotaluriDecont = nullptr;
        // The sheet reads both ID_MA and ID_PERS from their slots.
        d.fisa = {{"ID_MA", slot::ID_MA}, {"ID_PERS", slot::ID_PERS}};
        d.bRecalcLaVenituri = false;
        d.format.latimi = {{1, 0}};
        d.format.centrate = {4, 5, 6, 7, 8};
        d.format.blocate = {1, 2, 3, 4, 5, 6, 7, 8};
        d.format.bBlocareDoarCuRanduri = true;
        d.pScutire = &MonthTotals::E72;
        d.pSubventie = &MonthTotals::S72;
        return d;
    }();
    return d;
}

} // namespace lawtable
