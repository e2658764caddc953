#pragma once
// The exchange windows' context from the test's application object, read when a window is
// made: a test that points the site or the working folder elsewhere first, sees it used.

#include "exchange/gui/ContextSchimb.h"
#include "shell/VORTAPLApp.h"

namespace exchangetest {

inline ContextSchimb Context() {
    CVORTAPLApp& app = theApp();
    return {app.m_db,          app.m_strDirector, app.m_strAdresaWeb,
            app.m_strHostName, app.m_strVersiune, app.m_pSarbatori.get()};
}

} // namespace exchangetest
