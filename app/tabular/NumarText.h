#pragma once
// Numbers written as text by a payroll program or a spreadsheet saved as CSV: a decimal comma
// (as Romanian settings write it) or a decimal point, never both. A thousands separator is
// refused rather than guessed at: "1.234" is one thousand two hundred thirty-four to a Romanian
// spreadsheet and one point two three four to an English one, and taking the wrong one would
// change the money claimed by a factor of a thousand.

#include <string>
#include <string_view>

enum class NumarCitit {
    Ok,
    Gol,          // nothing but blanks
    Invalid,      // not a number
    SeparatorMii, // digits grouped by thousands (or a separator that may mean that)
};

// Reads an optional sign, digits and at most one decimal separator (',' or '.'), blanks around
// it allowed. Refused as SeparatorMii: both separators, a separator twice, blanks or
// apostrophes between digits, and a single separator followed by exactly three digits after a
// nonzero integer part of one to three digits ("1.500", "12,000"), which reads both ways.
NumarCitit CitesteNumarText(std::string_view text, double& fValoare);

// The user's sentence for a refusal of CitesteNumarText.
std::string MotivNumar(NumarCitit rezultat, std::string_view text);
