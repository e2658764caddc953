/*
 * Reads an import file whole into a byte string. It refuses a folder, a file that will not open,
 * one whose size cannot be found and one larger than kMaxFisierIntrare, each time leaving its
 * message in eroare.
 */
#include "tabular/FisierIntrare.h"

#include <filesystem>
#include <fstream>

std::string NumeFisier(const std::string& strCale) {
    return std::filesystem::path(strCale).filename().string();
}

// eroare is reset and given the file name before any check, so every failure below carries the
// name. bytes is emptied first, and again when the read fails, so a false result never leaves
// partial content. The size comes from seeking to the end and back.
bool CitesteFisierIntrare(const std::string& strCale, std::string& bytes, EroareTabel& eroare) {
    eroare = EroareTabel{};
    eroare.strFisier = NumeFisier(strCale);
    bytes.clear();
    std::error_code ec;
    if (std::filesystem::is_directory(strCale, ec)) {
        eroare.strMesaj = "este un dosar, nu un fisier";
        return false;
    }
    std::ifstream in(strCale, std::ios::binary);
    if (!in) {
        eroare.strMesaj = "nu poate fi deschis pentru citire";
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0) {
        eroare.strMesaj = "nu poate fi citit";
        return false;
    }
    if (static_cast<std::size_t>(size) > kMaxFisierIntrare) {
        eroare.strMesaj = "este prea mare pentru un tabel de import (peste " +
                          std::to_string(kMaxFisierIntrare >> 20) + " MB)";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    if (!in.read(bytes.data(), size)) {
        bytes.clear();
        eroare.strMesaj = "nu poate fi citit";
        return false;
    }
    return true;
}
