/*
 * Turns the attribute texts of one "asigurat" into the typed values bound to the insert, and
 * refuses values no real convention could have. ConvertCamp looks up the attribute's record in
 * kCampuriConventie, parses the text by its TipCamp and, only when that succeeds, applies its
 * Plauzibil check. ConvertConventie runs ConvertCamp over the columns in table order and stops at
 * the first refusal, with MesajAtribut naming the attribute. VerificaConventie adds the checks on
 * the row as a whole. Values are written in place, so after a refusal the earlier columns hold new
 * values and the later ones whatever they held before.
 */
#include "exchange/CampuriConventie.h"

#include "exchange/DataText.h"
#include "exchange/TextScurtat.h"
#include "platform/XmlText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <tuple>
#include <variant>

// The order must match the indices of namespace camp, because rows and values are indexed by both.
// BAZA_CALCUL_L116 is the only attribute whose column, SUMA_BAZA_CALCUL_L116, has another name.
// TIPCM and BAZA_CALCUL_L116 are the only fields stored as 0 when empty.
const std::array<CampConventie, kConventiiColCount> kCampuriConventie = {{
    {"CIF", "CIF", TipCamp::Text, 15, false, Plauzibil::Oricare},
    {"CNP", "CNP", TipCamp::Intreg64, 15, false, Plauzibil::Pozitiv},
    {"CNP_CORECT", "CNP_CORECT", TipCamp::Intreg64, 13, false, Plauzibil::Pozitiv},
    {"NUME", "NUME", TipCamp::Text, 55, false, Plauzibil::Oricare},
    {"PRENUME", "PRENUME", TipCamp::Text, 55, false, Plauzibil::Oricare},
    {"ID_PERS", "ID_PERS", TipCamp::Intreg64, 0, false, Plauzibil::Oricare},
    {"STARE_PERS", "STARE_PERS", TipCamp::Intreg, 0, false, Plauzibil::Oricare},
    {"DATA_STARE", "DATA_STARE", TipCamp::Data, 0, false, Plauzibil::AnPlauzibil},
    {"INFO_STARE", "INFO_STARE", TipCamp::Text, 255, false, Plauzibil::Oricare},
    {"DATA_PENS", "DATA_PENS", TipCamp::Data, 0, false, Plauzibil::AnPlauzibil},
    {"DATA_ANG", "DATA_ANG", TipCamp::Data, 0, false, Plauzibil::AnPlauzibil},
    {"CATEGORIE_PERS", "CATEGORIE_PERS", TipCamp::Text, 10, false, Plauzibil::Oricare},
    {"ID_MA", "ID_MA", TipCamp::Intreg64, 0, false, Plauzibil::Oricare},
    {"TIP_MA", "TIP_MA", TipCamp::Intreg, 0, false, Plauzibil::TipMasura},
    {"DATA_START", "DATA_START", TipCamp::Data, 0, false, Plauzibil::AnPlauzibil},
    {"DATA_SFARSIT", "DATA_SFARSIT", TipCamp::Data, 0, false, Plauzibil::AnPlauzibil},
    {"DOC_NR", "DOC_NR", TipCamp::Text, 50, false, Plauzibil::Oricare},
    {"DOC_DATA", "DOC_DATA", TipCamp::Data, 0, false, Plauzibil::AnPlauzibil},
    {"STARE_MA", "STARE_MA", TipCamp::Intreg, 0, false, Plauzibil::Oricare},
    {"DOC_NUME_PERS", "DOC_NUME_PERS", TipCamp::Text, 100, false, Plauzibil::Oricare},
    {"DOC_NUME_FUNCTIE", "DOC_NUME_FUNCTIE", TipCamp::Text, 100, false, Plauzibil::Oricare},
    {"TIPCM", "TIPCM", TipCamp::Intreg, 0, true, Plauzibil::Oricare},
    {"BAZA_CALCUL_L116", "SUMA_BAZA_CALCUL_L116", TipCamp::Suma, 0, true, Plauzibil::NeNegativ},
}};

namespace {

// Returns an empty view when the text is all blanks. For example, "  12 \r" gives "12".
std::string_view TrimBlanks(std::string_view s) {
    const std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// An empty view fails, so a lone "-" or "+" is refused by ParseWhole.
bool AllDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Optional sign, then digits only; value within [lo, hi] and at most iDigits digits (0: any).
bool ParseWhole(std::string_view s, int iDigits, std::int64_t lo, std::int64_t hi,
                std::int64_t& value) {
    // The sign is stripped so that from_chars only reads digits. A sign is accepted whichever
    // field it is.
    std::string_view digits = s;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    if (!AllDigits(digits))
        return false;
    // Leading zeros do not count towards the digit limit, and an all-zero text counts as one
    // digit. For example, "0001234567890123" has 13 significant digits, so it passes a limit of
    // 13.
    const std::size_t firstNonZero = digits.find_first_not_of('0');
    const std::size_t significant =
        firstNonZero == std::string_view::npos ? 1 : digits.size() - firstNonZero;
    if (iDigits > 0 && significant > static_cast<std::size_t>(iDigits))
        return false;
    std::int64_t v = 0;
    // A magnitude above INT64_MAX gives result_out_of_range and is refused. The most negative
    // value reachable is therefore -INT64_MAX, which is why the Intreg64 lower bound is min()+1.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec != std::errc() || end != digits.data() + digits.size())
        return false;
    // s cannot be empty here, because digits passed AllDigits. "-0" gives 0.
    if (s.front() == '-')
        v = -v;
    if (v < lo || v > hi)
        return false;
    value = v;
    return true;
}

// NUMERIC(18,2): sign, up to 16 digits, a point and up to 2 decimals. Held as hundredths so
// the double handed to the driver is the nearest to the exact amount.
bool ParseAmount(std::string_view s, double& value) {
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // "12.5" splits into whole "12" and frac "5". ".5" and "5." are accepted, but "." and a bare
    // sign are not. "1.2.3" fails because its frac "2.3" is not all digits.
    const std::size_t dot = s.find('.');
    std::string_view whole = s.substr(0, dot);
    std::string_view frac = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
    if (whole.empty() && frac.empty())
        return false;
    if ((!whole.empty() && !AllDigits(whole)) || (!frac.empty() && !AllDigits(frac)))
        return false;
    if (frac.size() > 2)
        return false;
    // At most 16 significant whole digits plus 2 decimals make 18 digits, which fits in int64
    // without overflow. Leading zeros leave cents at 0, so they cost nothing.
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    if (firstNonZero != std::string_view::npos && whole.size() - firstNonZero > 16)
        return false;
    std::int64_t cents = 0;
    for (char c : whole)
        cents = cents * 10 + (c - '0');
    // Missing decimals are padded with zeros. "12.5" becomes 1 -> 12 -> 125 -> 1250 cents, that is
    // 12.50.
    for (std::size_t i = 0; i < 2; ++i)
        cents = cents * 10 + (i < frac.size() ? frac[i] - '0' : 0);
    value = static_cast<double>(negative ? -cents : cents) / 100.0;
    return true;
}

// Why a value its column can hold is still no value of a real convention; "" when it is one.
std::string MotivNeplauzibil(Plauzibil plauzibil, const core::Value& v) {
    // Each std::get assumes the type its field's TipCamp produces. This holds because ConvertCamp
    // only calls this after a successful conversion of a non-empty value.
    switch (plauzibil) {
    case Plauzibil::Oricare:
        return {};
    case Plauzibil::Pozitiv:
        return std::get<std::int64_t>(v) > 0 ? std::string()
                                             : "nu poate fi un cod numeric personal";
    case Plauzibil::NeNegativ:
        return std::get<double>(v) >= 0 ? std::string() : "este o suma negativa";
    case Plauzibil::TipMasura: {
        const std::int64_t tip = std::get<std::int64_t>(v);
        // The list shown is built from kTipuriMasura. With {13, 14, 22, 23} it reads "13, 14, 22
        // sau 23".
        if (std::find(kTipuriMasura.begin(), kTipuriMasura.end(), tip) != kTipuriMasura.end())
            return {};
        std::string known;
        for (std::size_t i = 0; i < kTipuriMasura.size(); ++i)
            known += (i == 0                          ? ""
                      : i + 1 == kTipuriMasura.size() ? " sau "
                                                      : ", ") +
                     std::to_string(kTipuriMasura[i]);
        return "nu este un tip de masura cunoscut (" + known + ")";
    }
    case Plauzibil::AnPlauzibil:
        return std::get<core::Date>(v).year >= kPrimulAnPlauzibil
                   ? std::string()
                   : "este o data dinaintea anului " + std::to_string(kPrimulAnPlauzibil);
    }
    return {};
}

// The quoted value is passed through Scurtat with kCaractereCitate. For example: atributul CNP are
// valoarea "abc", care nu este un numar intreg valid.
std::string MesajAtribut(std::size_t iCamp, const std::string& strText, const std::string& strWhy) {
    return std::string("atributul ") + kCampuriConventie[iCamp].szAtribut + " are valoarea \"" +
           Scurtat(strText, kCaractereCitate) + "\", care " + strWhy;
}

} // namespace

bool ConvertCamp(std::size_t iCamp, const std::string& strText, core::Value& v,
                 std::string& strWhy) {
    // iCamp is not range-checked; it must be below kConventiiColCount.
    const CampConventie& camp = kCampuriConventie[iCamp];
    const std::string_view trimmed = TrimBlanks(strText);
    strWhy.clear();
    // A text field is empty only when it has no characters at all; a text of blanks is kept and
    // stored as it stands. Number and date fields count an all-blank text as empty.
    if (camp.tip == TipCamp::Text ? strText.empty() : trimmed.empty()) {
        // Empty fields never get a plausibility check. Example: an empty TIPCM becomes int64 0, an
        // empty BAZA_CALCUL_L116 becomes 0.0, and an empty DATA_START becomes Null.
        v = camp.bZeroCandGol
                ? (camp.tip == TipCamp::Suma ? core::Value(0.0) : core::Value(std::int64_t(0)))
                : core::Value(core::Null{});
        return true;
    }
    switch (camp.tip) {
    case TipCamp::Text:
        // The text kept is the untrimmed one. Its limit counts UTF-8 characters, not bytes. On
        // refusal v is left unchanged.
        if (!IsValidUtf8(strText))
            strWhy = "nu este un text valid";
        else if (Utf8Length(strText) > static_cast<std::size_t>(camp.iMarime))
            strWhy = "are " + std::to_string(Utf8Length(strText)) + " caractere, iar cel mult " +
                     std::to_string(camp.iMarime) + " sunt permise";
        else
            v = strText;
        break;
    case TipCamp::Intreg64:
    case TipCamp::Intreg: {
        // INTEGER columns take the int32 range. Their iMarime of 0 means ParseWhole applies no
        // digit limit.
        const bool bInt = camp.tip == TipCamp::Intreg;
        const std::int64_t lo = bInt ? std::numeric_limits<std::int32_t>::min()
                                     : std::numeric_limits<std::int64_t>::min() + 1;
        const std::int64_t hi = bInt ? std::numeric_limits<std::int32_t>::max()
                                     : std::numeric_limits<std::int64_t>::max();
        std::int64_t n = 0;
        if (ParseWhole(trimmed, camp.iMarime, lo, hi, n))
            v = n;
        else if (camp.iMarime > 0)
            strWhy =
                "nu este un numar intreg de cel mult " + std::to_string(camp.iMarime) + " cifre";
        else
            strWhy = "nu este un numar intreg valid";
        break;
    }
    case TipCamp::Data: {
        core::Date d;
        if (ParseDataText(trimmed, d))
            v = d;
        else
            strWhy = "nu este o data calendaristica valida";
        break;
    }
    case TipCamp::Suma: {
        double f = 0;
        if (ParseAmount(trimmed, f))
            v = f;
        else
            strWhy = "nu este o suma valida (cel mult 16 cifre si 2 zecimale)";
        break;
    }
    }
    // Plausibility is judged only on a value that converted, so one refusal reason never replaces
    // another.
    if (strWhy.empty())
        strWhy = MotivNeplauzibil(camp.plauzibil, v);
    return strWhy.empty();
}

// Stops at the first attribute that fails, in table order, so the user learns of one fault at a
// time.
bool ConvertConventie(const ConventieRow& row, ConventieValori& values, std::string& strError) {
    strError.clear();
    std::string strWhy;
    for (std::size_t c = 0; c < kCampuriConventie.size(); ++c) {
        if (!ConvertCamp(c, row[c], values[c], strWhy)) {
            strError = MesajAtribut(c, row[c], strWhy);
            return false;
        }
    }
    return true;
}

bool VerificaConventie(const ConventieRow& row, ConventieValori& values, std::string& strError) {
    if (!ConvertConventie(row, values, strError))
        return false;
    // Everything the program does with a convention goes by the person's code.
    if (std::holds_alternative<core::Null>(values[camp::CNP])) {
        strError = "atributul CNP lipseste";
        return false;
    }
    // get_if gives null when either date was empty, and then the order is not checked.
    const auto* start = std::get_if<core::Date>(&values[camp::DATA_START]);
    const auto* end = std::get_if<core::Date>(&values[camp::DATA_SFARSIT]);
    // The dates are compared as (year, month, day), so equal start and end dates pass.
    if (start && end &&
        std::tie(start->year, start->month, start->day) >
            std::tie(end->year, end->month, end->day)) {
        strError = MesajAtribut(camp::DATA_START, row[camp::DATA_START],
                                "este dupa DATA_SFARSIT (\"" +
                                    Scurtat(row[camp::DATA_SFARSIT], kCaractereCitate) + "\")");
        return false;
    }
    return true;
}
