/*
 * Binds the Art. 80 definition to the shared law table page.
 */
#include "lawtables/Art80Dlg.h"

#include "month/Definitii.h"

CArt80Dlg::CArt80Dlg(QWidget* parent) : CLawTablePage(lawtable::Art80(), parent) {}
