/*
 * Judges typed numbers against the digit counts of an edit mask. FormatDinMasca counts the mask's
 * places on each side of its point. CitesteNumarTastat splits the trimmed text at its first
 * separator, checks both counts, and returns either the normalised digits or a message from
 * described.
 */
#include "widgets/NumarTastat.h"

namespace {

bool isDigitPlace(QChar ch) {
    return ch == u'#' || ch == u'0' || ch == u'9';
}

bool isAsciiDigit(QChar ch) {
    return ch >= u'0' && ch <= u'9';
}

QString count(int n, const char* singular, const char* plural) {
    return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? singular : plural);
}

// What the field takes, in the words of its message.
QString described(const FormatNumar& format) {
    if (format.iZecimale == 0)
        return QStringLiteral("un numar intreg, fara semn, fara zecimale si fara separator de mii, "
                              "de cel mult ") +
               count(format.iIntregi, "cifra", "cifre");
    return QStringLiteral("un numar fara semn, de cel mult ") +
           count(format.iIntregi, "cifra intreaga", "cifre intregi") + " si cel mult " +
           count(format.iZecimale, "zecimala", "zecimale") +
           ", cu virgula sau punct inainte de zecimale";
}

} // namespace

bool EsteMasca(const QString& strMasca) {
    for (QChar ch : strMasca)
        if (isDigitPlace(ch))
            return true;
    return false;
}

FormatNumar FormatDinMasca(const QString& strMasca) {
    FormatNumar format;
    bool afterPoint = false;
    for (QChar ch : strMasca) {
        if (ch == u'.')
            afterPoint = true;
        else if (isDigitPlace(ch))
            ++(afterPoint ? format.iZecimale : format.iIntregi);
    }
    return format;
}

NumarTastat CitesteNumarTastat(const QString& strText, const FormatNumar& format) {
    const QString text = strText.trimmed();
    NumarTastat result;
    if (text.isEmpty()) {
        result.bAcceptat = true;
        return result;
    }
    QString whole, decimals;
    bool separator = false, valid = true;
    for (QChar ch : text) {
        if (isAsciiDigit(ch))
            (separator ? decimals : whole).append(ch);
        else if ((ch == u',' || ch == u'.') && !separator && format.iZecimale > 0)
            separator = true;
        else
            valid = false;
    }
    valid = valid && !(whole.isEmpty() && decimals.isEmpty()) && whole.size() <= format.iIntregi &&
            decimals.size() <= format.iZecimale;
    if (!valid) {
        result.strMesaj = QStringLiteral("Valoarea \"") + text +
                          "\" nu a fost preluata.\nCampul primeste " + described(format) + ".";
        return result;
    }
    result.bAcceptat = true;
    // An empty integer part is stored as 0, and the point is written only when decimals follow:
    // ",5" keeps "0.5" and "12." keeps "12".
    result.strText = (whole.isEmpty() ? QStringLiteral("0") : whole) +
                     (decimals.isEmpty() ? QString() : u'.' + decimals);
    return result;
}
