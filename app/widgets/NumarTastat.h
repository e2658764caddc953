#pragma once
// A number as the user typed it into a field, judged whole. It is taken only when the field can
// hold it exactly as typed; otherwise it is refused with a message that says what the field
// takes. Nothing is ever put together from the characters that happen to pass: "4050,50" typed
// into a field of whole lei is refused, not read as 405050, and "-5" is refused, not read as 5.
// Qt Core only, so any field (a grid cell, a line edit) judges the same way.

#include <QString>

// What a field holds: at most iIntregi digits before the decimal separator and at most
// iZecimale after it (0: whole numbers only). No sign.
struct FormatNumar {
    int iIntregi = 0;
    int iZecimale = 0;
};

struct NumarTastat {
    bool bAcceptat = false;
    QString strText;  // what the field keeps: the digits, a point before the decimals
    QString strMesaj; // why the text was refused, for the user
};

// An edit mask holds a digit place for each '#' (or '0' or '9'); a '.' parts the integer places
// from the decimal places: "######" holds six digits, "#####.##" five and two decimals.
bool EsteMasca(const QString& strMasca);
FormatNumar FormatDinMasca(const QString& strMasca);

// Blanks around the text are dropped and an empty text is taken as empty (the field cleared).
// Where the format has decimals, one comma or point parts them ("4050,5" keeps "4050.5"; a
// separator with nothing after it is dropped). A sign, an exponent, a blank or separator inside
// the digits, too many digits on either side, or any other character refuses the whole text.
NumarTastat CitesteNumarTastat(const QString& strText, const FormatNumar& format);
