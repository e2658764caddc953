#pragma once
// A page that shows nothing, where a test of the main window needs a page but not a real one.

#include "shell/TabPage.h"

#include <vector>

namespace testsupport {

class PaginaGoala : public CTabPage {
public:
    PaginaGoala() : CTabPage(QString(), QString()) {}

protected:
    void ShowMonth() override {}
    void ShowChanges(const month::Schimbari&) override {}
    void Lock(bool) override {}
};

// Nine empty pages, as the main window takes them.
inline std::vector<CTabPage*> PaginiGoale() {
    std::vector<CTabPage*> pages;
    for (int i = 0; i < 9; ++i)
        pages.push_back(new PaginaGoala);
    return pages;
}

} // namespace testsupport
