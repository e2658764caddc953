#pragma once
// Who did what to a settlement, and whether the month stored is still the one that was opened.
//
// The settlement row counts its changes (MODIFICARI) and records who saved, finalized and
// reopened it and when. The count read when a month is opened is the month's version: a save
// compares it with the stored one in its own transaction and is refused when another
// accountant saved, finalized or reopened the month meanwhile, instead of overwriting that
// work unseen.

#include "core/DbValue.h"

#include <cstdint>
#include <optional>
#include <string>

namespace core {

class Database;
class Transaction;

struct IstoricDecont {
    bool bExista = false;       // the settlement row exists
    std::int64_t iVersiune = 0; // its changes so far
    int iStare = 0;             // STARE: 0 in construction, 1 finalized
    std::string strSalvatDe, strFinalizatDe, strRedeschisDe;
    std::optional<Timestamp> salvatLa, finalizatLa, redeschisLa;
};

enum class ActiuneDecont { Salvare, Finalizare, Redeschidere };

// The settlement of (iAn, iLuna) of strCIF as stored; throws DbError.
IstoricDecont CitesteIstoricDecont(Transaction& tr, const std::string& strCIF, int iAn, int iLuna);
IstoricDecont CitesteIstoricDecont(Database& db, const std::string& strCIF, int iAn, int iLuna);

// A save refused because the month changed after it was opened; what() says who changed it.
class DecontModificat : public DbError {
public:
    using DbError::DbError;
};

// In the save's transaction, before the month's row is deleted: throws DecontModificat when
// the stored settlement is no longer the one read at opening (deschis); returns it as stored,
// for ConsemneazaActiune to keep what it records.
IstoricDecont VerificaDecontNeschimbat(Transaction& tr, const std::string& strCIF, int iAn,
                                       int iLuna, const IstoricDecont& deschis);

// In the transaction of a save or finalization (after the row is written again) or of a
// reopening: counts the change and records strCine and the time; keeps from anterior what
// this action does not replace. Throws DbError when the row is missing. Writes the trace line.
void ConsemneazaActiune(Transaction& tr, const std::string& strCIF, int iAn, int iLuna,
                        ActiuneDecont actiune, const std::string& strCine,
                        const IstoricDecont& anterior);

// The line the main window's header shows: "Salvat de ANA la 12.05.2024 10:33; ..." (empty
// when nothing is recorded).
std::string TextIstoric(const IstoricDecont& istoric);

} // namespace core
