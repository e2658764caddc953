/*
 * Binds the Law 72 definition to the shared law table page.
 */
#include "lawtables/L72Dlg.h"

#include "month/Definitii.h"

CL72Dlg::CL72Dlg(QWidget* parent) : CLawTablePage(lawtable::L72(), parent) {}
