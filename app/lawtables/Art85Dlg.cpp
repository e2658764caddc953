/*
 * Binds the Art. 85 definition to the shared law table page.
 */
#include "lawtables/Art85Dlg.h"

#include "month/Definitii.h"

CArt85Dlg::CArt85Dlg(QWidget* parent) : CLawTablePage(lawtable::Art85(), parent) {}
