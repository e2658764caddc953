/*
 * Composes a printout through MorPrint and shows it. The filled print object goes to the hook when
 * one is set, otherwise to the preview, and Uninit follows in both cases. The hook is a
 * function-local static shared by Afiseaza and SetPreviewHook.
 */
#include "shell/Previzualizare.h"

#include "gui/MessageBox.h"
#include "pagero/MorPrint.h"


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
    // A working file that cannot be written (a full disk) would show an empty preview.
    if (!pagero::Compose(print, Compunere(doc))) {
        platform::ShowMessage("Documentul nu poate fi pregatit pentru tiparire.\n" +
                                  print.GetLastError().toStdString(),
                              "VORTAPL", platform::Icon::Error);
        return false;
    }
    // An empty std::function tests false, so after SetPreviewHook is given an empty hook, the
    // preview opens again.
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
