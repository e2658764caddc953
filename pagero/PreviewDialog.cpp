// The preview dialog and the small dialogs it opens.
#include "pagero/PreviewDialog.h"
#include "pagero/MorPrint.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pagero {

namespace {
// Pixels of desk on each side of the page: PageView adds 2 * kPad to each dimension and the fit
// zooms subtract it again.
constexpr int kPad = 12; // grey border around the page in the view
// The zoom combo lists the two fit modes first, so entry i from 2 on shows kZoomPercents[i - 2]
// percent.
const int kZoomPercents[] = {50, 75, 100, 150, 200};
} // namespace

// The page on a grey desk, drawn by the document at the dialog's zoom.
class PageView : public QWidget {
public:
    PageView(MorPrint& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
        setObjectName("pageView");
    }
    // The fixed size is the page's display size times zoom plus the desk border, e.g. an 800 px
    // wide page at 150% gives 1200 + 24 = 1224 px; the scroll area scrolls whatever exceeds the
    // view. Page 0 stands for a document without pages.
    void setPage(int page, double zoom) {
        m_page = page;
        m_zoom = zoom;
        const QSize size(int(std::lround(m_doc.PageDisplayWidthPx() * zoom)) + 2 * kPad,
                         int(std::lround(m_doc.PageDisplayHeightPx() * zoom)) + 2 * kPad);
        setFixedSize(size);
        update();
    }
    int page() const { return m_page; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        // paper is the widget less the border, so it always matches the size set in setPage.
        const QRect paper(kPad, kPad, width() - 2 * kPad, height() - 2 * kPad);
        // A darker copy offset by 3 px shows as a shadow along the right and bottom of the sheet.
        p.fillRect(paper.translated(3, 3), QColor(0x50, 0x50, 0x50));
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // After the translate the page's top-left corner is the origin for the document's drawing,
        // and the clip keeps anything drawn beyond the sheet off the desk.
        p.translate(kPad, kPad);
        p.setClipRect(QRect(QPoint(0, 0), paper.size()));
        p.fillRect(QRect(QPoint(0, 0), paper.size()), Qt::white);
        if (m_page < 1) {
            p.drawText(QRect(QPoint(0, 0), paper.size()), Qt::AlignCenter,
                       QStringLiteral("Documentul nu are pagini."));
            return;
        }
        // The document draws page m_page itself, scaled by m_zoom.
        m_doc.PrevPage(m_page, &p, m_zoom);
    }

private:
    MorPrint& m_doc;
    int m_page = 1;
    double m_zoom = 1.0;
};

PreviewDialog::PreviewDialog(MorPrint& doc, QWidget* parent) : QDialog(parent), m_doc(doc) {
    setObjectName("previewDialog");
    setWindowTitle(QStringLiteral("Previzualizare Tiparire"));
    setSizeGripEnabled(true);
    setMinimumSize(480, 140);

    // No button is auto-default, so Enter goes to the one default button, Tipareste, whichever
    // button has the focus.
    auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    m_btnPrinter = button(QStringLiteral("Imprimanta"), "btnImprimanta");
    m_btnMargins = button(QStringLiteral("Margini"), "btnMargini");
    m_btnPrint = button(QStringLiteral("Tipareste"), "btnTipareste");
    m_btnPrint->setDefault(true);
    m_cmbRange = new QComboBox(this);
    m_cmbRange->setObjectName("cmbRange");
    // print() maps these indices 0 to 4 to calls; only the last one shows the edit box for a typed
    // list.
    m_cmbRange->addItems({QStringLiteral("Documentul"), QStringLiteral("Pagina curenta"),
                          QStringLiteral("Paginile pare"), QStringLiteral("Paginile impare"),
                          QStringLiteral("Paginile ...")});
    m_editPages = new QLineEdit(this);
    m_editPages->setObjectName("editPages");
    m_editPages->setPlaceholderText(QStringLiteral("ex. 1,3-5"));
    m_editPages->setVisible(false);
    m_cmbZoom = new QComboBox(this);
    m_cmbZoom->setObjectName("cmbZoom");
    m_cmbZoom->addItems({QStringLiteral("Latimea paginii"), QStringLiteral("Pagina intreaga")});
    for (int z : kZoomPercents)
        m_cmbZoom->addItem(QStringLiteral("%1%").arg(z));
    // Index 4 is kZoomPercents[2], 100%.
    m_cmbZoom->setCurrentIndex(4); // 100%
    m_btnPdf = button(QStringLiteral("Salveaza PDF"), "btnSalveazaPdf");
    m_btnClose = button(QStringLiteral("Inchide"), "btnInchide");
    m_btnSave = button(QStringLiteral("Salvez..."), "btnSalvez");
    m_btnLoad = button(QStringLiteral("Incarc..."), "btnIncarc");
    m_cmbDocs = new QComboBox(this);
    m_cmbDocs->setObjectName("cmbDocs");
    // All three start hidden; loadDocument shows the documents combo after a multiple-document
    // file loads.
    for (QWidget* w : {static_cast<QWidget*>(m_btnSave), static_cast<QWidget*>(m_btnLoad),
                       static_cast<QWidget*>(m_cmbDocs)})
        w->setVisible(false);

    m_btnFirst = button(QStringLiteral("Inceput"), "btnInceput");
    m_btnPrev = button(QStringLiteral("<<"), "btnPrev");
    m_btnNext = button(QStringLiteral(">>"), "btnNext");
    m_btnLast = button(QStringLiteral("Sfarsit"), "btnSfarsit");
    m_btnFirst->setFixedSize(63, 21);
    m_btnPrev->setFixedSize(26, 21);
    m_btnNext->setFixedSize(26, 21);
    m_btnLast->setFixedSize(63, 21);
    m_lblPage = new QLabel(this);
    m_lblPage->setObjectName("lblPage");
    m_lblPage->setAlignment(Qt::AlignCenter);
    m_lblPage->setFixedSize(69, 21);
    m_btnFirst->setToolTip(QStringLiteral("Prima pagina (Home)"));
    m_btnPrev->setToolTip(QStringLiteral("Pagina anterioara (Page Up)"));
    m_btnNext->setToolTip(QStringLiteral("Pagina urmatoare (Page Down)"));
    m_btnLast->setToolTip(QStringLiteral("Ultima pagina (End)"));

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName("scrollPage");
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(doc, m_scroll);
    m_scroll->setWidget(m_view);
    m_scroll->installEventFilter(this);
    m_scroll->viewport()->installEventFilter(this);
    m_view->installEventFilter(this);
    // Page Up and Page Down turn pages whatever has the focus: the combo boxes would take
    // them for their items and the edit box would swallow them.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus)
            w->installEventFilter(this);

    auto* top = new QHBoxLayout;
    top->addWidget(m_btnPrinter);
    top->addWidget(m_btnMargins);
    top->addWidget(m_btnPrint);
    top->addWidget(m_cmbRange);
    top->addWidget(m_editPages);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("Zoom:"), this));
    top->addWidget(m_cmbZoom);
    top->addWidget(m_btnPdf);
    top->addWidget(m_btnSave);
    top->addWidget(m_btnLoad);
    top->addWidget(m_cmbDocs);
    top->addWidget(m_btnClose);
    auto* nav = new QHBoxLayout;
    nav->setSpacing(0);
    nav->addStretch();
    nav->addWidget(m_btnFirst);
    nav->addSpacing(6);
    nav->addWidget(m_btnPrev);
    nav->addSpacing(5);
    nav->addWidget(m_lblPage);
    nav->addSpacing(5);
    nav->addWidget(m_btnNext);
    nav->addSpacing(6);
    nav->addWidget(m_btnLast);
    nav->addStretch();
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(5, 5, 5, 5);
    main->addLayout(top);
    main->addLayout(nav);
    // Stretch factor 1 gives all spare height to the page view.
    main->addWidget(m_scroll, 1);

    connect(m_btnPrint, &QPushButton::clicked, this, &PreviewDialog::print);
    connect(m_btnPrinter, &QPushButton::clicked, this, &PreviewDialog::printerSetup);
    connect(m_btnMargins, &QPushButton::clicked, this, &PreviewDialog::margins);
    connect(m_btnPdf, &QPushButton::clicked, this, &PreviewDialog::savePdf);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnSave, &QPushButton::clicked, this, &PreviewDialog::saveDocument);
    connect(m_btnLoad, &QPushButton::clicked, this, &PreviewDialog::loadDocument);
    // activated fires on every user choice, even of the entry already shown, so that entry can be
    // loaded again.
    connect(m_cmbDocs, &QComboBox::activated, this, &PreviewDialog::loadEntry);
    connect(m_btnFirst, &QPushButton::clicked, this, [this] { showPage(1); });
    connect(m_btnPrev, &QPushButton::clicked, this, [this] { showPage(m_iPage - 1); });
    connect(m_btnNext, &QPushButton::clicked, this, [this] { showPage(m_iPage + 1); });
    // Last passes the page count; showPage clamps it, so an empty document still lands on page 1.
    connect(m_btnLast, &QPushButton::clicked, this, [this] { showPage(m_doc.GetPageCount()); });
    connect(m_cmbRange, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_editPages->setVisible(index == 4); });
    // The index is dropped because updateZoom reads the combo itself.
    connect(m_cmbZoom, &QComboBox::currentIndexChanged, this, [this] { updateZoom(); });

    // A first size that shows the page's width at 100% where the screen allows.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen a 1280 x 1024 area is assumed. The window is the page plus desk plus 40 px
    // wide and plus 120 px high for the bars, capped by the screen and at least 640 x 400; an 800
    // px page on a 1920 px screen gives 864.
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    const int w = std::min(avail.width() - 40, m_doc.PageDisplayWidthPx() + 2 * kPad + 40);
    const int h = std::min(avail.height() - 60, m_doc.PageDisplayHeightPx() + 2 * kPad + 120);
    resize(std::max(w, 640), std::max(h, 400));
    m_btnPrint->setFocus();
    // The zoom is set before the first page is shown, so the view is sized with it.
    updateZoom();
    showPage(1);
}

void PreviewDialog::showPage(int page) {
    const int count = m_doc.GetPageCount();
    // m_iPage stays between 1 and the page count, and is 1 when there are none; 7 on a five-page
    // document shows page 5.
    m_iPage = std::clamp(page, 1, std::max(count, 1));
    // A document without pages says so and offers nothing to print or save as PDF.
    m_lblPage->setText(count > 0 ? QStringLiteral("%1 / %2").arg(m_iPage).arg(count)
                                 : QStringLiteral("Fara pagini"));
    for (QWidget* w : {static_cast<QWidget*>(m_btnPrint), static_cast<QWidget*>(m_cmbRange),
                       static_cast<QWidget*>(m_editPages), static_cast<QWidget*>(m_btnPdf)})
        w->setEnabled(count > 0);
    // With no pages m_iPage is 1 and count 0, so all four navigation buttons are disabled.
    m_btnFirst->setEnabled(m_iPage > 1);
    m_btnPrev->setEnabled(m_iPage > 1);
    m_btnNext->setEnabled(m_iPage < count);
    m_btnLast->setEnabled(m_iPage < count);
    // The view gets 0 for an empty document, which it paints as the no-pages text.
    m_view->setPage(count > 0 ? m_iPage : 0, m_fZoom);
    // Every page turn starts at the top of the page.
    m_scroll->verticalScrollBar()->setValue(0);
}

void PreviewDialog::reportFailure(const QString& what, int icon) {
    // The document's last error, when set, goes on a second line under the message.
    const QString why = m_doc.GetLastError();
    MorPrint::ShowMessage(why.isEmpty() ? what : what + QLatin1Char('\n') + why,
                          QStringLiteral("Previzualizare"), icon);
}

void PreviewDialog::updateZoom() {
    const int index = m_cmbZoom->currentIndex();
    // Sizes of at least 1 px keep the fit ratios from dividing by zero.
    const double w = std::max(1, m_doc.PageDisplayWidthPx());
    const double h = std::max(1, m_doc.PageDisplayHeightPx());
    const QSize area = m_scroll->viewport()->size();
    const int scrollbar = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (index == FitWidth) {
        // A viewport 824 px wide and an 800 px page give 1.0; if the page then stands taller than
        // the view while the bar is still hidden, a 16 px bar makes it (824 - 24 - 16) / 800 =
        // 0.98.
        m_fZoom = (area.width() - 2 * kPad) / w;
        // A page taller than the view brings the vertical scroll bar, which takes width.
        if (m_fZoom * h + 2 * kPad > area.height() && !m_scroll->verticalScrollBar()->isVisible())
            m_fZoom = (area.width() - 2 * kPad - scrollbar) / w;
    } else if (index == FitPage) {
        // The smaller of the two ratios fits the whole sheet inside the view.
        m_fZoom = std::min((area.width() - 2 * kPad) / w, (area.height() - 2 * kPad) / h);
    } else {
        m_fZoom = kZoomPercents[index - 2] / 100.0;
    }
    // The 10% floor keeps the view a usable size when the viewport is tiny.
    m_fZoom = std::max(0.1, m_fZoom);
    m_view->setPage(m_iPage, m_fZoom);
}

void PreviewDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Only the fit modes depend on the viewport; fixed percentages keep their size on resize.
    if (m_cmbZoom->currentIndex() == FitWidth || m_cmbZoom->currentIndex() == FitPage)
        updateZoom();
}

// Returns true for the four paging keys; showPage's clamp leaves the page unchanged at either end
// and on an empty document.
bool PreviewDialog::pagingKey(int key) {
    switch (key) {
    case Qt::Key_PageDown:
        showPage(m_iPage + 1);
        return true;
    case Qt::Key_PageUp:
        showPage(m_iPage - 1);
        return true;
    case Qt::Key_Home:
        showPage(1);
        return true;
    case Qt::Key_End:
        showPage(m_doc.GetPageCount());
        return true;
    default:
        return false;
    }
}

void PreviewDialog::keyPressEvent(QKeyEvent* event) {
    // Only unmodified keys turn pages, so combinations such as Ctrl+Home go to the default
    // handling.
    if (event->modifiers() == Qt::NoModifier && pagingKey(event->key()))
        return;
    QDialog::keyPressEvent(event);
}

// The scroll area would take Page Up/Down, Home and End for scrolling; here they turn pages.
// In the page list's edit box Home and End keep moving the cursor.
bool PreviewDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool pageKey = key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown;
        // Page Up and Page Down turn pages everywhere, Home and End only outside a line edit.
        const bool editing = qobject_cast<QLineEdit*>(watched) != nullptr;
        if (key->modifiers() == Qt::NoModifier && (pageKey || !editing) && pagingKey(key->key()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PreviewDialog::print() {
    int32_t printed = 0;
    // result 2 records that the whole document was printed and 1 any other range; m_iResult
    // changes only on success, so a later failure keeps an earlier result.
    int result = 1;
    switch (m_cmbRange->currentIndex()) {
    case 0:
        printed = m_doc.Print();
        result = 2;
        break;
    case 1:
        printed = m_doc.PrintPage(m_iPage);
        break;
    case 2:
        printed = m_doc.PrintPages(QStringLiteral("2,4,6,..."));
        break;
    case 3:
        printed = m_doc.PrintPages(QStringLiteral("1,3,5,..."));
        break;
    default:
        // The typed text goes as it is; PrintPages refuses an invalid list and sets the reason
        // reported below.
        printed = m_doc.PrintPages(m_editPages->text());
        break;
    }
    if (printed)
        m_iResult = result;
    else if (!m_doc.GetLastError().isEmpty()) // empty: the user cancelled the file name
        reportFailure(QStringLiteral("Tiparirea nu a reusit."));
}

void PreviewDialog::printerSetup() {
    // When the set-up reports success the page size and count are read again: the zoom is refitted
    // and the view returns to page 1.
    if (m_doc.RunPrinterSetup(this)) {
        updateZoom();
        showPage(1);
    }
}

void PreviewDialog::margins() {
    const QMargins h = m_doc.GetUserMargins();
    // The conversion is the inverse of SetMarginsChecked's factor, rounded to the nearest
    // millimetre: 100 gives 100 / 3.937 + 0.5 = 25.9, truncated to 25.
    auto toMm = [](int hundredths) { return int(hundredths / 3.937 + 0.5); };
    MarginsDialog dlg(QMargins(toMm(h.left()), toMm(h.top()), toMm(h.right()), toMm(h.bottom())),
                      this);
    if (MorPrint::RunDialog(dlg) != QDialog::Accepted)
        return;
    // SetMarginsChecked shows its own warning when it refuses, so only success needs work here:
    // repaint and back to page 1.
    if (m_doc.SetMarginsChecked(dlg.margins())) {
        m_view->update();
        showPage(1);
    }
}

void PreviewDialog::savePdf() {
    // An empty name means the user cancelled; nothing is reported.
    const QString name = m_doc.AskPdfFileName(this, QStringLiteral("Salveaza PDF"));
    if (name.isEmpty())
        return;
    if (!m_doc.SaveToPDFFile(name))
        reportFailure(QStringLiteral("Fisierul PDF nu poate fi scris:\n%1").arg(name));
}

void PreviewDialog::saveDocument() {
    const QString name =
        MorPrint::AskFileName(this, QStringLiteral("Salvez"),
                              QStringLiteral("Fisiere text (*.txt);;Fisiere cu documente multiple "
                                             "(*.mpd);;Fisiere cu documente simple(*.ipd)"),
                              true);
    if (name.isEmpty())
        return;
    // The suffix picks the format: txt, mpd, and any other suffix is saved as a simple document.
    const QString ext = QFileInfo(name).suffix().toLower();
    // Starts at 1 so a cancelled document-name dialog for mpd is not reported as a failure.
    int32_t saved = 1;
    if (ext == QLatin1String("txt")) {
        saved = m_doc.SaveToTextFile(name);
    } else if (ext == QLatin1String("mpd")) {
        DocumentNameDialog dlg(this);
        // The empty check repeats the dialog's own rule, which keeps OK disabled for an empty
        // name.
        if (MorPrint::RunDialog(dlg) == QDialog::Accepted && !dlg.name().isEmpty())
            saved = m_doc.SaveToMPDFile(name, dlg.name());
    } else {
        saved = m_doc.SaveToIPDFile(name);
    }
    if (!saved)
        reportFailure(QStringLiteral("Documentul nu a fost salvat."));
}

void PreviewDialog::loadDocument() {
    const QString name = MorPrint::AskFileName(
        this, QStringLiteral("Incarc"),
        QStringLiteral("Fisiere cu documente multiple (*.mpd);;Fisiere cu documente simple(*.ipd)"),
        false);
    if (name.isEmpty())
        return;
    if (QFileInfo(name).suffix().toLower() == QLatin1String("mpd")) {
        QStringList names;
        // Entry 0 is loaded and the names of all entries fill the combo; the path is kept so
        // loadEntry can load another entry from the same file.
        const bool ok = m_doc.LoadFromMPDFile(name, 0, &names);
        m_strMpdPath = name;
        m_cmbDocs->clear();
        m_cmbDocs->addItems(names);
        m_cmbDocs->setCurrentIndex(0);
        // The combo is shown only when the load succeeded.
        m_cmbDocs->setVisible(ok);
        afterLoad(ok);
    } else {
        m_cmbDocs->setVisible(false);
        afterLoad(m_doc.LoadFromIPDFile(name));
    }
}

void PreviewDialog::loadEntry(int index) {
    // index is -1 when the combo is empty, and m_strMpdPath stays empty until a multiple-document
    // file has been chosen.
    if (index >= 0 && !m_strMpdPath.isEmpty())
        afterLoad(m_doc.LoadFromMPDFile(m_strMpdPath, uint16_t(index)));
}

// Refits and returns to page 1 after success and failure alike.
void PreviewDialog::afterLoad(bool ok) {
    if (!ok)
        reportFailure(QStringLiteral("Fisierul nu este intr-un format cunoscut!"),
                      QMessageBox::Warning);
    updateZoom();
    showPage(1);
}

// --- margins -----------------------------------------------------------------------------------

void LayOutFormDialog(QDialog& dlg, QLayout* form, const QString& strCancel,
                      const char* cancelName) {
    // The buttons and layout are created with dlg as parent, so dlg owns them; OK accepts and the
    // cancel button rejects.
    auto* buttons = new QDialogButtonBox(&dlg);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName("btnOk");
    buttons->addButton(strCancel, QDialogButtonBox::RejectRole)->setObjectName(cancelName);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dlg);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

MarginsDialog::MarginsDialog(const QMargins& mm, QWidget* parent) : QDialog(parent) {
    setObjectName("marginsDialog");
    setWindowTitle(QStringLiteral("Margini"));
    auto* form = new QFormLayout;
    // Each field takes up to four digits and no sign, so values run from 0 to 9999.
    auto field = [this](int value, const char* name) {
        auto* e = new QLineEdit(QString::number(value), this);
        e->setObjectName(name);
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), e));
        return e;
    };
    m_left = field(mm.left(), "editStanga");
    m_top = field(mm.top(), "editSus");
    m_right = field(mm.right(), "editDreapta");
    m_bottom = field(mm.bottom(), "editJos");
    form->addRow(QStringLiteral("Stanga"), m_left);
    form->addRow(QStringLiteral("Sus"), m_top);
    form->addRow(QStringLiteral("Dreapta"), m_right);
    form->addRow(QStringLiteral("Jos"), m_bottom);
    LayOutFormDialog(*this, form, QStringLiteral("Cancel"), "btnCancel");
}

QMargins MarginsDialog::margins() const {
    // toInt gives 0 for an empty field.
    return QMargins(m_left->text().toInt(), m_top->text().toInt(), m_right->text().toInt(),
                    m_bottom->text().toInt());
}

// --- document name -------------------------------------------------------------------------------

DocumentNameDialog::DocumentNameDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("documentNameDialog");
    setWindowTitle(QStringLiteral("Morvel Print Preview"));
    m_name = new QLineEdit(this);
    m_name->setObjectName("editNume");
    // At most 32 characters; OK is enabled only while the trimmed text is non-empty, so a name of
    // spaces cannot be confirmed.
    m_name->setMaxLength(32);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setEnabled(false);
    connect(m_name, &QLineEdit::textChanged, this, [this] { m_ok->setEnabled(!name().isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Nume document:"), this));
    layout->addWidget(m_name);
    layout->addWidget(buttons);
}

QString DocumentNameDialog::name() const {
    // Leading and trailing spaces are dropped, both here and for the OK check.
    return m_name->text().trimmed();
}

} // namespace pagero
