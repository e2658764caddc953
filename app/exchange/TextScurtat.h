#pragma once
// Texts quoted in messages (a value of a file, what a server answered) cut to a length a
// message box can show.

#include <cstddef>
#include <string>
#include <string_view>

// A UTF-8 text as it is when it has at most iMaxCaractere characters, else its first
// iMaxCaractere characters followed by "..." (never cut inside a character).
std::string Scurtat(std::string_view text, std::size_t iMaxCaractere);
