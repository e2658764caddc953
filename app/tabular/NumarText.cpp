/*
 * Turns the text of a cell into a number by rebuilding it in the form std::from_chars reads (a '-'
 * sign, digits and a '.'). While rebuilding, it counts the integer digits, the decimal digits and
 * the separators, so that grouped or ambiguous amounts are told apart from plain ones before any
 * value is given. MotivNumar turns each refusal into the user's sentence.
 */
#include "tabular/NumarText.h"

#include <charconv>

namespace {

bool Cifra(char c) {
    return c >= '0' && c <= '9';
}

bool Blank(char c) {
    return c == ' ' || c == '\t';
}

// A no-break space (U+00A0) or a narrow one (U+202F), as spreadsheets group thousands with.
std::size_t SpatiuUnicode(std::string_view s, std::size_t i) {
    if (s.substr(i, 2) == "\xC2\xA0")
        return 2;
    if (s.substr(i, 3) == "\xE2\x80\xAF")
        return 3;
    return 0;
}

} // namespace

NumarCitit CitesteNumarText(std::string_view text, double& fValoare) {
    fValoare = 0;
    std::size_t a = 0, b = text.size();
    while (a < b && Blank(text[a]))
        ++a;
    while (b > a && Blank(text[b - 1]))
        --b;
    const std::string_view s = text.substr(a, b - a);
    if (s.empty())
        return NumarCitit::Gol;

    std::string cifre; // the number as std::from_chars reads it
    std::size_t i = 0;
    // A '+' is passed over and not copied, since from_chars does not take it: "+5" is read from
    // "5".
    if (s[0] == '-' || s[0] == '+') {
        if (s[0] == '-')
            cifre += '-';
        ++i;
    }
    int iCifreIntregi = 0, iCifreZecimale = 0, iSeparatoare = 0;
    bool bGrupare = false, bVirgula = false, bPunct = false;
    // Stays true while every integer digit is '0', so "0,500" is read as 0.5 rather than refused
    // as grouped.
    bool bIntregNul = true;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (Cifra(c)) {
            cifre += c;
            if (iSeparatoare == 0) {
                ++iCifreIntregi;
                bIntregNul = bIntregNul && c == '0';
            } else {
                ++iCifreZecimale;
            }
        } else if (c == ',' || c == '.') {
            if (iSeparatoare == 0 && iCifreIntregi == 0)
                cifre += '0'; // ",5"
            (c == ',' ? bVirgula : bPunct) = true;
            ++iSeparatoare;
            cifre += '.';
        } else if (Blank(c) || c == '\'' || SpatiuUnicode(s, i) > 0) {
            // Blanks or apostrophes inside the number group its digits.
            const std::size_t n = c == '\'' || Blank(c) ? 1 : SpatiuUnicode(s, i);
            // A grouping mark must stand between two digits: "1 234" counts as grouping, while "1
            // ,5" is no number.
            if (i == 0 || i + n >= s.size() || !Cifra(s[i - 1]) || !Cifra(s[i + n]))
                return NumarCitit::Invalid;
            bGrupare = true;
            // Steps past the rest of a multi-byte space; the loop's own increment takes its last
            // byte.
            i += n - 1;
        } else {
            return NumarCitit::Invalid;
        }
    }
    if (iCifreIntregi + iCifreZecimale == 0)
        return NumarCitit::Invalid;
    if (bGrupare || (bVirgula && bPunct) || iSeparatoare > 1) {
        // Only grouping makes sense of these; a text such as "1.2.3" is no number at all.
        for (std::size_t k = 0; k + 1 < s.size(); ++k)
            if ((s[k] == ',' || s[k] == '.') && !Cifra(s[k + 1]))
                return NumarCitit::Invalid;
        return NumarCitit::SeparatorMii;
    }
    if (iSeparatoare == 1 && iCifreZecimale == 0)
        return NumarCitit::Invalid; // "12," or "12."
    // Example: "1.500" has one integer digit, three decimals and a nonzero integer part, so it is
    // refused, while "0.500" and "1.5000" are read as 0.5 and 1.5.
    if (iSeparatoare == 1 && iCifreZecimale == 3 && iCifreIntregi >= 1 && iCifreIntregi <= 3 &&
        !bIntregNul)
        return NumarCitit::SeparatorMii;
    // The whole rebuilt text must be consumed; a value beyond the range of double also comes back
    // as Invalid.
    const auto r = std::from_chars(cifre.data(), cifre.data() + cifre.size(), fValoare);
    if (r.ec != std::errc() || r.ptr != cifre.data() + cifre.size())
        return NumarCitit::Invalid;
    if (fValoare == 0)
        fValoare = 0; // no negative zero
    return NumarCitit::Ok;
}

std::string MotivNumar(NumarCitit rezultat, std::string_view text) {
    const std::string t(text);
    switch (rezultat) {
    case NumarCitit::Ok:
        return {};
    case NumarCitit::Gol:
        return "lipseste valoarea";
    case NumarCitit::Invalid:
        return "valoarea \"" + t + "\" nu este un numar";
    case NumarCitit::SeparatorMii:
        return "valoarea \"" + t +
               "\" pare scrisa cu separator de mii; scrieti numarul fara separator de mii "
               "(de exemplu 1234,50)";
    }
    return {};
}
