/*
 * RunModal gives each dialog to the installed hook when one is set, otherwise runs exec, and
 * returns the result code. The hook is a function-local static shared by every caller, replaced by
 * SetModalHook.
 */
#include "ModalDialog.h"

#include <QDialog>

namespace platform {
namespace {
ModalHook& hook() {
    static ModalHook h;
    return h;
}
} // namespace

void SetModalHook(ModalHook h) {
    hook() = std::move(h);
}

int RunModal(QDialog& dlg) {
    if (hook())
        return hook()(dlg);
    return dlg.exec();
}

} // namespace platform
