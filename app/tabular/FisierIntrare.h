#pragma once
// Reading a file the user chose to import, whole, with the message the readers share when it
// cannot be read. No import file comes near the size limit; it only keeps a wrong choice (a
// disk image, a video) from filling the memory.

#include "tabular/Tabel.h"

#include <cstddef>
#include <string>

inline constexpr std::size_t kMaxFisierIntrare = 256u << 20;

// The name messages give a file: its file name without the folders.
std::string NumeFisier(const std::string& strCale);

// eroare.strFisier receives NumeFisier(strCale); false with the reason when the file cannot be
// read whole.
bool CitesteFisierIntrare(const std::string& strCale, std::string& bytes, EroareTabel& eroare);
