// The agency server's answer to an upload: any bytes, handed over in pieces of any size. Reading
// must not depend on how the bytes were cut, and what the user is shown must be valid text.

#include "exchange/RaspunsServer.h"
#include "platform/XmlText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte chooses the piece size, the rest is the answer.
    const std::size_t piece = 1 + data[0] % 17;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    CRaspunsServer whole, cut;
    whole.Adauga(bytes);
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        cut.Adauga(bytes.substr(at, piece));
    if (whole.Complet() != cut.Complet() || whole.Corp() != cut.Corp() ||
        whole.Confirmat() != cut.Confirmat() || whole.LungimeAnuntata() != cut.LungimeAnuntata())
        std::abort(); // the answer depends on how the network cut it
    if (!IsValidUtf8(DescriereRaspuns(whole)))
        std::abort(); // the user is shown broken text
    return 0;
}
