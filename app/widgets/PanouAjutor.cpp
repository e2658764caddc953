/*
 * Builds the read-only help pane, hidden at first, and fills it: ArataAjutor replaces the text
 * only when it differs and shows the pane only while the text is non-empty.
 */
#include "widgets/PanouAjutor.h"

#include <QPlainTextEdit>

QPlainTextEdit* CreeazaPanouAjutor(QWidget* parent, int iMaxHeight) {
    auto* p = new QPlainTextEdit(parent);
    p->setObjectName("help");
    p->setReadOnly(true);
    QFont font("Arial");
    font.setPixelSize(18);
    font.setBold(true);
    p->setFont(font);
    p->setMaximumHeight(iMaxHeight);
    p->hide();
    return p;
}

void ArataAjutor(QPlainTextEdit* pPanou, const QString& strText) {
    QString text = strText;
    text.replace("\r\n", "\n");
    if (pPanou->toPlainText() != text)
        pPanou->setPlainText(text);
    pPanou->setVisible(!text.isEmpty());
}
