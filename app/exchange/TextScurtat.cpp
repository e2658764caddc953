/*
 * Cuts a UTF-8 text to a number of characters, appending "..." only when something was dropped.
 */
#include "exchange/TextScurtat.h"

std::string Scurtat(std::string_view text, std::size_t iMaxCaractere) {
    const auto continuare = [&](std::size_t i) {
        // A byte of the form 10xxxxxx continues the character before it.
        return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    };
    std::size_t bytes = 0, chars = 0;
    while (bytes < text.size() && chars < iMaxCaractere) {
        ++bytes;
        while (bytes < text.size() && continuare(bytes))
            ++bytes;
        ++chars;
    }
    if (bytes == text.size())
        return std::string(text);
    return std::string(text.substr(0, bytes)) + "...";
}
