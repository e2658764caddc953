#pragma once
// The preview of a printout: the document handed to the print library, shown in its preview,
// from which the user prints or saves a PDF.

#include "print/Tiparire.h"

#include <functional>

class MorPrint;

namespace tiparire {

// Gives the document to the print library and opens its preview: false, with the printer
// message, when the library finds no usable printer.
bool Afiseaza(const Document& doc);

// What happens to a filled document instead of the preview (tests: read its pages or save it);
// an empty hook restores the preview.
using PreviewHook = std::function<void(MorPrint& doc)>;
void SetPreviewHook(PreviewHook hook);

} // namespace tiparire
