#pragma once
// A printout written straight into a PDF file, without a preview or a printer: the pages the
// preview's "Salveaza PDF" writes when no printer is installed. Needs a QGuiApplication (the
// offscreen platform is enough).

#include "print/Tiparire.h"

#include <string>

namespace tiparire {

// False with the reason (the file named) when the PDF could not be written.
bool ScriePdf(const Document& doc, const std::string& strCale, std::string& strEroare);

} // namespace tiparire
