/*
 * Binds the Art. 93^4 definition to the shared law table page.
 */
#include "lawtables/Art93_4Dlg.h"

#include "month/Definitii.h"

CArt93_4Dlg::CArt93_4Dlg(QWidget* parent) : CLawTablePage(lawtable::Art93_4(), parent) {}
