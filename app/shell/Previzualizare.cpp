#include "shell/Previzualizare.h"

#include "gui/MessageBox.h"
#include "pagero/MorPrint.h"

#include <QMargins>

namespace tiparire {
namespace {
PreviewHook& Hook() {
    static PreviewHook hook;
    return hook;
}
} // namespace

bool Afiseaza(const Document& doc) {
    MorPrint print;
    if (!print.Init(QStringLiteral("LISTE"), doc.iFont, doc.iFlags, doc.iLatime)) {
        platform::ShowMessage("Verificati conexiunea cu imprimanta !!!", "VORTAPL",
                              platform::Icon::Error);
        return false;
    }
    print.SetUserMargins(QMargins(5, 5, 5, 5));
    for (const Linie& l : doc.linii) {
        if (l.bBareCode)
            print.QWriteBarCode(l.strText, l.iTip);
        else
            print.QWriteLn(l.strText, l.iTip);
    }
    if (Hook())
        Hook()(print);
    else
        print.Preview(1);
    print.Uninit();
    return true;
}

void SetPreviewHook(PreviewHook hook) {
    Hook() = std::move(hook);
}

} // namespace tiparire
