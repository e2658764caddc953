/*
 * Builds three outputs from a loaded month: a plain text summary, a JSON document of its stored
 * rows, and a report of its checks. TextLuna writes a header line, person counts and fund totals,
 * then the six summary rows in fixed-width columns, then one line per law table. JsonLuna puts the
 * month's own row plus its key fields under ATO_RAPORTARE, and puts the timesheet, pay-slip and
 * law-table rows as arrays beside it. TextVerificari runs Check() once and turns its messages into
 * prefixed lines, reporting through bOprit whether any of them blocks the month. The helpers turn
 * core::Value rows into JSON objects.
 */
#include "Iesiri.h"

#include "core/Database.h"
#include "core/ValueFunctions.h"
#include "month/Month.h"
#include "month/MonthStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sstream>

namespace {

// Indexed by summary row r, so the labels must stay in the same order as the entries of
// Summary().randuri.
const char* const kRanduriSumar[RandCount] = {
    "Subventii Art. 80", "Scutire Art. 80",  "Subventii Art. 85",
    "Scutire Art. 85",   "Subventii Legea 116 si Art. 93^4", "Subventii Legea 72"};

// Any table other than the four named here falls to the default label.
const char* NumeTabel(lawrules::Tabel t) {
    switch (t) {
    case lawrules::Tabel::Art80:
        return "Tabel Articol 80";
    case lawrules::Tabel::Art85:
        return "Tabel Articol 85";
    case lawrules::Tabel::L116:
        return "Tabel Legea 116";
    case lawrules::Tabel::L72:
        return "Tabel Legea 72";
    default:
        return "Tabel Art. 93^4";
    }
}

// Each kind the variant can hold maps to the matching JSON kind; any other alternative is written
// as a string through core::SqlLiteral.
QJsonValue Json(const core::Value& v) {
    if (std::holds_alternative<std::int64_t>(v))
        return QJsonValue(static_cast<qint64>(std::get<std::int64_t>(v)));
    if (std::holds_alternative<double>(v))
        return QJsonValue(std::get<double>(v));
    if (std::holds_alternative<std::string>(v))
        return QJsonValue(QString::fromStdString(std::get<std::string>(v)));
    if (std::holds_alternative<core::Null>(v))
        return QJsonValue(QJsonValue::Null);
    return QJsonValue(QString::fromStdString(core::SqlLiteral(v)));
}

// One key per column; QJsonObject::insert replaces an existing key, so a column name that repeats
// keeps its last value.
QJsonObject Obiect(const month::MonthStore::RandStocat& rand) {
    QJsonObject o;
    for (const auto& [coloana, valoare] : rand)
        o.insert(QString::fromStdString(coloana), Json(valoare));
    return o;
}

QJsonArray Tabel(const std::vector<month::MonthStore::RandStocat>& randuri) {
    QJsonArray a;
    for (const auto& rand : randuri)
        a.append(Obiect(rand));
    return a;
}

} // namespace

std::string TextLuna(const month::Month& m) {
    std::ostringstream out;
    out << "Decontul lunii " << m.Key().Text() << " al CIF " << m.Key().strCIF << ": "
        << (m.Finalizata() ? "FINALIZATA" : "IN CONSTRUCTIE");
    if (m.CodUnic())
        out << " (cod unic " << m.CodUnic() << ")";
    out << "\n";
    out << "Persoane in conventii: " << m.Conventii().Count()
        << ", in pontaj: " << m.Timesheet().Count() << "\n";
    out << "Fondul de salarii: " << TextSuma(m.FS()) << ", TCAD: " << TextSuma(m.TCAD()) << "\n";
    // Labels are left-aligned in 34 characters and both sums are right-aligned in 15, so the rows
    // written by the loop line up under this header.
    out << core::Format("%-34s %15s %15s\n", "Centralizator", "Dedus", "De restituit");
    for (int r = 0; r < RandCount; ++r) {
        const SumeRand& s = m.Summary().randuri[static_cast<size_t>(r)];
        out << core::Format("%-34s %15s %15s\n", kRanduriSumar[r], TextSuma(s.fRecuperat).c_str(),
                            TextSuma(s.fRestituit).c_str());
    }
    for (lawrules::Tabel t : month::kTabele) {
        const month::TabelLege& tabel = m.LawTable(t);
        out << NumeTabel(t) << ": " << tabel.Count() << " persoane";
        const month::TotaluriLege& tot = tabel.Totaluri();
        // A total that is absent is printed as 0.
        auto suma = [](const std::optional<double>& f) { return TextSuma(f.value_or(0)); };
        // Tables with an exemption print their four stored totals; the others add up the Suma cell
        // of each row, e.g. rows of 100 and 250.5 print a total of 350.5.
        if (tabel.Def().CuScutire())
            out << ", total A1 " << suma(tot.A1) << ", sume platite " << suma(tot.platit)
                << ", scutire C1 " << suma(tot.C1) << ", total " << suma(tot.total);
        else {
            double fSuma = 0;
            for (int i = 0; i < tabel.Count(); ++i)
                fSuma += lawrules::CitesteDouble(tabel.Celula(i, lawtable::Rol::Suma));
            out << ", total " << TextSuma(fSuma);
        }
        out << "\n";
    }
    return out.str();
}

std::string JsonLuna(const month::Month& m) {
    // The key fields are inserted after the stored row, so they replace any column of the same
    // name that the row held.
    QJsonObject decont = Obiect(month::MonthStore::ValoriDecont(m));
    decont.insert("CIF", QString::fromStdString(m.Key().strCIF));
    decont.insert("AN", m.Key().iAn);
    decont.insert("LN", m.Key().iLuna);
    decont.insert("STARE", m.Finalizata() ? 1 : 0);
    decont.insert("COD_UNIC", m.CodUnic());
    QJsonObject o;
    o.insert("ATO_RAPORTARE", decont);
    o.insert("ATO_RAPORTARE_PONTAJ", Tabel(month::MonthStore::ValoriPontaj(m)));
    o.insert("ATO_RAPORTARE_STATDEPLATA", Tabel(month::MonthStore::ValoriStat(m)));
    for (lawrules::Tabel t : month::kTabele) {
        const month::TabelLege& tabel = m.LawTable(t);
        // Each law table is keyed by its database table name; two tables sharing that name would
        // leave only the last one.
        o.insert(QString::fromUtf8(tabel.Def().szTabelaDB),
                 Tabel(month::MonthStore::ValoriTabel(tabel)));
    }
    return QJsonDocument(o).toJson(QJsonDocument::Indented).toStdString();
}

std::string TextVerificari(const month::Month& m, bool& bOprit) {
    const RezultatValidare rez = m.Check();
    std::string out;
    auto linii = [&out](const std::string& prefix, const std::string& text) {
        std::istringstream in(text);
        for (std::string linie; std::getline(in, linie);)
            if (!linie.empty())
                out += prefix + linie + "\n";
    };
    // Warnings alone never set bOprit; only a stop, an error or a wage-fund message does.
    bOprit = !rez.strOprire.empty() || !rez.strErori.empty() || !rez.strFondSalarii.empty();
    // The stop is one message over several lines: it is printed as one line.
    std::string oprire = rez.strOprire;
    for (char& c : oprire)
        if (c == '\n')
            c = ' ';
    if (!oprire.empty())
        out += "Eroare: " + oprire + "\n";
    linii("Eroare: ", rez.strErori);
    if (!rez.strFondSalarii.empty()) {
        std::string fond = rez.strFondSalarii;
        for (char& c : fond)
            if (c == '\n')
                c = ' ';
        out += "Eroare: " + fond + "\n";
    }
    linii("Avertisment: ", rez.strAvertizari);
    // With no message of any kind, a single fixed line still tells the reader the checks ran.
    if (out.empty())
        out = "Luna poate fi salvata: nicio verificare nu o opreste.\n";
    return out;
}
