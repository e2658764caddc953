#pragma once
// The help pane under a page's grid: the explanation of the column (or cell) the user is in. It
// takes room on the page only while it has something to say.

#include <QString>

class QPlainTextEdit;
class QWidget;

// Read-only, in the pages' large font, at most iMaxHeight pixels tall, hidden while empty.
QPlainTextEdit* CreeazaPanouAjutor(QWidget* parent, int iMaxHeight = 120);
// Shows the text (Windows line ends as single breaks), or hides the pane for an empty text.
void ArataAjutor(QPlainTextEdit* pPanou, const QString& strText);
