/*
 * Gets the PINs out of a PIN transfer file. CitestePinuri deciphers it to a plain file, reads that
 * back whole, deletes it, and passes the text to ExtractPinuri. ExtractPinuri cuts the text into
 * blocks of kPinBlockSize and builds each PIN from the characters at four fixed offsets.
 */
#include "exchange/FisierPIN.h"

#include "exchange/TransferFile.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

std::vector<std::string> ExtractPinuri(std::string_view fileBytes) {
    std::string text;
    text.reserve(fileBytes.size());
    for (std::size_t i = 0; i < fileBytes.size(); ++i) {
        const char c = fileBytes[i];
        // A Ctrl-Z ends the text, and CRLF becomes LF, so the block offsets count the same
        // whichever line ends the file has.
        if (c == '\x1A')
            break;
        if (c == '\r' && i + 1 < fileBytes.size() && fileBytes[i + 1] == '\n')
            continue;
        text += c;
    }
    static constexpr std::array<std::size_t, 4> kPositions = {189, 17, 171, 87};
    std::vector<std::string> pins;
    // A trailing partial block gives no PIN. Each offset must stay below kPinBlockSize for
    // text[block + p] to remain inside the block.
    for (std::size_t block = 0; block + kPinBlockSize <= text.size(); block += kPinBlockSize) {
        std::string pin;
        for (std::size_t p : kPositions)
            pin += text[block + p];
        pins.push_back(pin);
    }
    return pins;
}

bool CitestePinuri(const std::string& strCrypt, std::vector<std::string>& pinuri,
                   std::string& strError) {
    pinuri.clear();
    std::string strPlain;
    // "txt" is passed along for the deciphered plain file, whose path comes back in strPlain.
    if (!DecryptTransferFile(strCrypt, "txt", strPlain, strError))
        return false;
    std::ifstream in(strPlain, std::ios::binary);
    if (!in) {
        strError = "A aparut o eroare la verificarea codului PIN![fisier]\n";
        return false;
    }
    const std::string strText((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    in.close();
    // The PINs in clear stay on disk no longer than it takes to read them.
    std::remove(strPlain.c_str());
    pinuri = ExtractPinuri(strText);
    return true;
}
