/*
 * Binds the Law 116 definition to the shared law table page.
 */
#include "lawtables/L116Dlg.h"

#include "month/Definitii.h"

CL116Dlg::CL116Dlg(QWidget* parent) : CLawTablePage(lawtable::L116(), parent) {}
