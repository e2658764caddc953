/*
 * Reads the change count and the who and when columns of one month's settlement row for a CIF. It
 * also checks, inside a save's transaction, that the count has not moved since the month was
 * opened, and records an action by raising the count and rewriting those columns. The
 * IstoricDecont read at opening is passed to VerificaDecontNeschimbat at save. What that returns
 * is passed to ConsemneazaActiune as the earlier state, so columns the action does not replace are
 * written back as stored. TextIstoric and the conflict message word the same columns for the user.
 */
#include "core/IstoricDecont.h"

#include "core/Database.h"
#include "core/TraceLog.h"
#include "core/ValueFunctions.h"

#include <cctype>
#include <tuple>
#include <vector>

namespace core {
namespace {

std::optional<Timestamp> ReadTime(const Statement& st, const char* column) {
    // A NULL time column becomes an empty optional, never a timestamp.
    if (st.IsNull(column))
        return std::nullopt;
    return st.GetTimestamp(column);
}

Value TimeValue(const std::optional<Timestamp>& t) {
    return t ? Value(*t) : Value(Null{});
}

Value TextValue(const std::string& s) {
    // An empty text is written back as NULL.
    return s.empty() ? Value(Null{}) : Value(s);
}

std::string Cand(const Timestamp& t) {
    // Two-digit day, month, hour and minute, a full year, no seconds.
    return Format("%02d.%02d.%d %02d:%02d", t.day, t.month, t.year, t.hour, t.minute);
}

std::string LunaDecont(int iAn, int iLuna) {
    return Format("Decontul lunii %02d.%d", iLuna, iAn);
}

// The latest thing done to the settlement, as "salvat de ANA la 12.05.2024 10:33".
std::string UltimaActiune(const IstoricDecont& ist) {
    // The action with the latest time present wins, compared field by field from year down to
    // milliseconds. Because of <=, a later entry with an equal time wins, so a save and a
    // finalization at the same instant read as "finalizat". With no time recorded, the text is
    // just "modificat".
    std::tuple<const std::optional<Timestamp>*, const std::string*, const char*> actiuni[] = {
        {&ist.salvatLa, &ist.strSalvatDe, "salvat"},
        {&ist.finalizatLa, &ist.strFinalizatDe, "finalizat"},
        {&ist.redeschisLa, &ist.strRedeschisDe, "redeschis"}};
    const std::optional<Timestamp>* cand = nullptr;
    std::string text = "modificat";
    auto key = [](const Timestamp& t) {
        return std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second, t.msec);
    };
    for (const auto& [la, de, verb] : actiuni)
        if (*la && (!cand || key(**cand) <= key(**la))) {
            cand = la;
            // A missing name reads as "alt utilizator".
            text = std::string(verb) + " de " + (de->empty() ? "alt utilizator" : *de);
        }
    return cand ? text + " la " + Cand(**cand) : text;
}

} // namespace

IstoricDecont CitesteIstoricDecont(Transaction& tr, const std::string& strCIF, int iAn, int iLuna) {
    IstoricDecont ist;
    Statement st(tr);
    st.Execute("SELECT STARE, MODIFICARI, SALVAT_DE, SALVAT_LA, FINALIZAT_DE, FINALIZAT_LA, "
               "REDESCHIS_DE, REDESCHIS_LA FROM ATO_RAPORTARE WHERE AN = ? AND LN = ? AND CIF = ?",
               {std::int64_t(iAn), std::int64_t(iLuna), strCIF});
    // With no row, bExista stays false and the version 0, which is what VerificaDecontNeschimbat
    // compares against.
    if (!st.Fetch())
        return ist;
    ist.bExista = true;
    ist.iStare = st.GetInt("STARE");
    ist.iVersiune = st.GetInt64("MODIFICARI"); // a row older than the count reads 0
    ist.strSalvatDe = st.GetText("SALVAT_DE");
    ist.strFinalizatDe = st.GetText("FINALIZAT_DE");
    ist.strRedeschisDe = st.GetText("REDESCHIS_DE");
    ist.salvatLa = ReadTime(st, "SALVAT_LA");
    ist.finalizatLa = ReadTime(st, "FINALIZAT_LA");
    ist.redeschisLa = ReadTime(st, "REDESCHIS_LA");
    return ist;
}

IstoricDecont CitesteIstoricDecont(Database& db, const std::string& strCIF, int iAn, int iLuna) {
    // Its own read-only transaction, committed right after the read, for use outside a save.
    Transaction tr(db, TransactionMode::ReadOnly);
    tr.Start();
    IstoricDecont ist = CitesteIstoricDecont(tr, strCIF, iAn, iLuna);
    tr.Commit();
    return ist;
}

IstoricDecont VerificaDecontNeschimbat(Transaction& tr, const std::string& strCIF, int iAn,
                                       int iLuna, const IstoricDecont& deschis) {
    IstoricDecont acum = CitesteIstoricDecont(tr, strCIF, iAn, iLuna);
    // Only existence and change count are compared, not names or times: opened at version 4 and
    // stored now at 5 is refused.
    if (acum.bExista == deschis.bExista && acum.iVersiune == deschis.iVersiune)
        return acum;
    std::string ce;
    if (!acum.bExista)
        ce = "a fost sters intre timp";
    else if (!deschis.bExista)
        ce = "a fost adaugat intre timp si " + UltimaActiune(acum);
    else
        ce = "a fost " + UltimaActiune(acum) + ", dupa ce l-ati deschis";
    throw DecontModificat(LunaDecont(iAn, iLuna) + " " + ce +
                          ".\nSalvarea a fost oprita, ca sa nu inlocuiasca acele date. Renuntati "
                          "la luna si deschideti-o din nou ca sa lucrati pe datele actuale.\n"
                          "Ce ati introdus ramane afisat pana renuntati: il puteti pastra cu "
                          "Export > Salveaza tabelul paginii (pe paginile Pontaj si Stat de "
                          "Plata) si prelua apoi cu Import > Import pontaj si stat de plata din "
                          "fisiere.");
}

// The new count is anterior's plus one, bound as a value rather than raised in SQL, so anterior
// must be the row read in this same transaction. Version 4 becomes 5.
void ConsemneazaActiune(Transaction& tr, const std::string& strCIF, int iAn, int iLuna,
                        ActiuneDecont actiune, const std::string& strCine,
                        const IstoricDecont& anterior) {
    // A finalization is also the last save of the month.
    const bool bSalvat = actiune != ActiuneDecont::Redeschidere;
    const bool bFinalizat = actiune == ActiuneDecont::Finalizare;
    const bool bRedeschis = actiune == ActiuneDecont::Redeschidere;
    std::string sql = "UPDATE ATO_RAPORTARE SET MODIFICARI = ?";
    std::vector<Value> values{std::int64_t(anterior.iVersiune + 1)};
    // The action's own pair takes strCine and the server's time, binding one value. Any other pair
    // rebinds its earlier name and time, so values stays in placeholder order.
    auto column = [&](const char* de, const char* la, bool bAcum, const std::string& strDe,
                      const std::optional<Timestamp>& tLa) {
        sql += std::string(", ") + de + " = ?, " + la + (bAcum ? " = CURRENT_TIMESTAMP" : " = ?");
        values.push_back(bAcum ? Value(strCine) : TextValue(strDe));
        if (!bAcum)
            values.push_back(TimeValue(tLa));
    };
    column("SALVAT_DE", "SALVAT_LA", bSalvat, anterior.strSalvatDe, anterior.salvatLa);
    column("FINALIZAT_DE", "FINALIZAT_LA", bFinalizat, anterior.strFinalizatDe,
           anterior.finalizatLa);
    column("REDESCHIS_DE", "REDESCHIS_LA", bRedeschis, anterior.strRedeschisDe,
           anterior.redeschisLa);
    sql += " WHERE AN = ? AND LN = ? AND CIF = ?";
    values.insert(values.end(), {std::int64_t(iAn), std::int64_t(iLuna), strCIF});
    Statement st(tr);
    st.Execute(sql, values);
    // No row updated means the row is missing; the throw comes before the trace line is written.
    if (st.RowsAffected() < 1)
        throw DbError(LunaDecont(iAn, iLuna) + " nu exista in baza de date.");
    const char* verb = bFinalizat ? "finalizat" : bRedeschis ? "redeschis" : "salvat";
    WriteLog(LunaDecont(iAn, iLuna) + ", CIF " + strCIF + ": " + verb + " de " + strCine +
             Format(" (modificarea %lld)", static_cast<long long>(anterior.iVersiune + 1)));
}

// Joins the recorded actions in a fixed order (saved, finalized, reopened), with the first verb
// capitalized and "; " between them. A pair with neither name nor time is left out, and a pair
// with only one of them shows only that part.
std::string TextIstoric(const IstoricDecont& ist) {
    std::string out;
    auto add = [&](const char* verb, const std::string& de, const std::optional<Timestamp>& la) {
        if (de.empty() && !la)
            return;
        out += (out.empty() ? std::string(1, static_cast<char>(std::toupper(*verb))) + (verb + 1)
                            : std::string("; ") + verb);
        if (!de.empty())
            out += " de " + de;
        if (la)
            out += " la " + Cand(*la);
    };
    add("salvat", ist.strSalvatDe, ist.salvatLa);
    add("finalizat", ist.strFinalizatDe, ist.finalizatLa);
    add("redeschis", ist.strRedeschisDe, ist.redeschisLa);
    return out;
}

} // namespace core
