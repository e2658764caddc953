#pragma once
// The print document without a printer or a window: a document of fixed-width text lines, laid
// out like a line printer into pages of a monospaced font sized to a page, drawn with QPainter
// onto any paint device, saved and loaded. MorPrint adds the printers, the preview and the
// dialogs on top of it; a program without widgets uses this class alone and lays its pages out
// on A4 at 600 dpi, the page of the PDF printer.
//
// A document lives in two working files between Init and Uninit: the IPD file (the lines as
// written) and the DPD file (the laid-out pages, L lines of W characters each). Lengths on the
// page are hundredths of an inch, font sizes tenths of a point. Texts are stored in
// Windows-1250; the comma-below letters (U+0218..U+021B) are stored as their cedilla forms.
//
// Line directives: "@@C:" centres and "@@R:" right-aligns the text after it; a body line
// starting with "@@FF" breaks the page (flag PageBreaks); "@@TAB:" starts a running table header
// repeated below the page header block, "@@TAB." ends it; "@@BC:" draws the rest of the line,
// up to two consecutive blanks, as a Code 128 barcode. "%d" in a line shows the page number.
//
// Fonts, metrics and drawing need a QGuiApplication (the "offscreen" platform is enough).

#include <QList>
#include <QMargins>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QFile;
class QFont;
class QPageLayout;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;

namespace pagero {

class Document {
public:
    // Line kinds of WriteLn / QWriteLn.
    enum LineKind : int32_t { KindHeader = 1, KindFooter = 2, KindBody = 3, KindHidden = 4 };
    // Bits of the flags.
    enum Flag : uint16_t {
        FlagLandscape = 1,  // landscape paper
        FlagPageBreaks = 2, // "@@FF" lines break the page
        FlagHeaders = 4,    // header block on every page
        FlagFooters = 8,    // footer block on every page
    };
    // Sizes of the file headers.
    static constexpr int IpdHeadSize = 32;
    static constexpr int DpdHeadSize = 36;
    static constexpr int MpdNameSize = 32;
    static constexpr uint16_t FileMagic = 0x4D56;

    using EscProc = int (*)(QPainter* dc, int userData);

    Document();
    virtual ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // --- document -------------------------------------------------------------------------
    // Creates the working files in szTempFolder (made when missing; "." when empty or when
    // that fails), takes the page to lay out on and computes the page metrics. 1, or 0 when no
    // usable page exists.
    int Init(const QString& szTempFolder = QString(), uint16_t iFontSize = 100,
             uint16_t iFlags = FlagPageBreaks | FlagHeaders | FlagFooters,
             uint16_t iCharsPerLine = 0);
    // Closes and deletes the working files (nothing happens when they are already gone).
    void Uninit();

    // Margins in millimetres (left, top, right, bottom); stored as hundredths of an inch.
    // 1, or 0 when one is negative or they leave nothing of the page (the old ones stay).
    int32_t SetUserMargins(const QMargins& mm);
    QMargins GetUserMargins() const; // hundredths of an inch
    void SetFlags(uint16_t iFlags);
    uint16_t GetFlags() const { return m_iFlags; }
    // 1: landscape, anything else: portrait. The paper follows.
    void SetOrientation(int iOrientation);
    void SetCodeSizeFont(int32_t iHeight) { m_iCodeFontHeight = iHeight; }
    void SetEscProc(EscProc proc, int iUserData = 0);

    // Appends one line of the given kind; 1 when stored, 0 when refused (a header or footer
    // line after the first body line, or an unknown kind) or not written (the reason, naming
    // the working file, is then in GetLastError).
    int32_t WriteLn(const QString& strText, int32_t iKind);
    int32_t QWriteLn(const QString& strText, int32_t iKind) { return WriteLn(strText, iKind); }
    // Wraps a paragraph into body lines of at most the line width; justify pads every line
    // but the last of the paragraph to the full width. 1.
    int32_t QWriteMultiLine(const QString& strText, int iJustify);
    // Writes "@@BC:" + the trimmed code as a line of the given kind.
    int32_t QWriteBarCode(const QString& strCode, int32_t iKind);
    void TurnPage(); // the body line "@@FF"
    int32_t Reset(); // marks the document as needing paging; 1

    // Lines per page and characters per line of the layout (paging first when needed).
    int32_t GetLinesOnPage();
    int32_t GetCharsPerLine();
    int32_t GetPageCount(); // pages the document when needed
    int32_t GetFont();      // font size of the layout, tenths of a point (paging first when needed)
    int32_t GetLineHeight() const { return m_iLineHeight; }
    int32_t GetPageWidth() const { return m_iPageWidth; }   // printable, hundredths of an inch
    int32_t GetPageHeight() const { return m_iPageHeight; } // printable, hundredths of an inch
    // The text of one laid-out line (page from 1, line from 0), decoded; empty when absent.
    QString GetPageLine(int iPage, int iLine);

    // --- drawing ----------------------------------------------------------------------------
    // Writes every page as PDF into the file, on the paper of the page laid out on, replacing
    // the file only when whole. 1, or 0 with the reason in GetLastError.
    int32_t SaveToPDFFile(const QString& strPath);
    // Draws page iPage for the screen onto the painter, the printable area's top-left corner
    // at the painter's origin, zoom 1 being the page's natural size on the screen. 1.
    int32_t PrevPage(int32_t iPage, QPainter* pDC, double fZoom = 1.0);
    // Size of a page on the screen at zoom 1, in screen pixels.
    int PageDisplayWidthPx() const;
    int PageDisplayHeightPx() const;

    // --- files ------------------------------------------------------------------------------
    int32_t SaveToIPDFile(const QString& szPath);
    int32_t LoadFromIPDFile(const QString& szPath);
    int32_t SaveToMPDFile(const QString& szPath, const QString& szName);
    // Loads entry iIndex (from 0) of a multiple-document file; pNames receives the
    // names of all its entries (when given).
    int32_t LoadFromMPDFile(const QString& szPath, uint16_t iIndex, QStringList* pNames = nullptr);
    int32_t SaveToTextFile(const QString& szPath);
    QString GetIPDFileName() const { return m_strIPDFileName; }
    QString GetDPDFileName() const { return m_strDPDFileName; }
    static bool ValidIPDHead(const QString& szFileName);
    static bool ValidIPDHead(const QByteArray& head);
    // Why the last load, save, line or paging failed, naming the file; empty after a success.
    QString GetLastError() const { return m_strLastError; }

    // Bounds a document must keep to be loaded: anything beyond them is refused, so a crafted
    // file cannot make paging allocate or write without limit.
    static constexpr int MaxCharsPerLine = 1000;
    static constexpr int MaxFontSize = 1440;               // tenths of a point (144 pt)
    static constexpr qint64 MaxDocumentBytes = 32ll << 20; // one IPD document

    // --- Windows-1250 -----------------------------------------------------------------------
    static QByteArray ToAnsi(const QString& str);
    static QString FromAnsi(const QByteArray& bytes);

    // The page laid out on when no printer is used: A4 portrait, no hardware margins. PDFs are
    // written at 600 dpi on it.
    static QPageLayout PdfPageLayout();
    static constexpr int PdfResolution = 600;

protected:
    // The paint device whose page and resolution the layout takes: iStoredPrinter 0 asks for
    // the default one afresh, 1 keeps the one in use. Here a PDF page (PdfPageLayout); a
    // printer in MorPrint. Null when none can be had.
    virtual QPagedPaintDevice* LayoutDevice(int iStoredPrinter);
    // Page metrics of the layout device (its orientation follows the landscape flag); 1, or 0
    // when there is no device or its page holds nothing.
    int Initializari(int iStoredPrinter);
    int CalculateFont(const QString& strFamily);
    void CalculateMargins();
    int Paging();
    // Lays out one line: exactly iWidth characters.
    static QByteArray Conv(int iWidth, const QByteArray& text, int iPage);
    // Hundredths of an inch from millimetres, truncated toward zero.
    static int32_t MmToHundredths(int mm) { return int32_t(int64_t(mm) * 3937 / 1000); }
    // Fills with one character.
    static QByteArray FillUMemo(int iCount, char c) { return QByteArray(iCount, c); }
    // Draws the current page (m_iPaginaCurenta) on a printer, or on any paint device whose
    // logical resolution is its real one, the printable area at the painter's origin.
    virtual void PrintAPage(QPainter& dc);
    // Draws one page; fScale = device pixels per hundredth of an inch of the page.
    void DrawPage(QPainter& dc, int iPage, double fScale);
    // Draws the pages in order onto a paged device, one sheet each (PrintAPage for each).
    // strDevice names the device in the error text. 1, or 0 with the reason.
    int32_t RenderPages(const QList<int>& pages, QPagedPaintDevice& device,
                        const QString& strDevice);
    // Writes the pages as PDF on the paper of the layout into the file, replacing it only when
    // whole. 1, or 0 with the reason.
    int32_t WritePdfFile(const QList<int>& pages, const QPageLayout& layout,
                         const QString& strPath);
    int ComputeEscProc(QPainter* dc);
    static QString FontFamily(); // "Courier New", else "Liberation Mono"
    // The text font at a size in tenths of a point; attributes: 1 bold, 2 italic, 4 underline,
    // 8 strike-out.
    static QFont EzCreateFont(const QString& strFace, int iTenths, int iAttributes = 0);
    void WriteIPDHead();
    void ReadIPDHead();
    void WriteDPDHead();
    void ReadDPDHead();
    QByteArray ReadPage(int iPage);
    // Adopts an IPD image after checking it (see CheckDocument) and pages it; on refusal the
    // working document stays as it was. szSource names the file in the error text.
    int32_t LoadDocument(const QByteArray& ipd, const QString& szSource);
    // False (with the reason in m_strLastError) unless the image is a whole IPD document whose
    // header values lie within the bounds above and within the page laid out on.
    bool CheckDocument(const QByteArray& ipd, const QString& szSource);
    bool OpenWorkingFiles(const QString& folder);
    // Records that a working file could not be written, with the system's reason.
    void WorkingFileFailed(const QString& strFile, int iErrno);

    QString m_strIPDFileName, m_strDPDFileName;
    int m_bNeedsPaging = 0;
    std::unique_ptr<QFile> m_pIPD, m_pDPD;
    uint16_t m_iFlags = 0;
    uint16_t m_iReqFontSize = 100;
    uint16_t m_iFontSize = 0;
    int32_t m_iUserMargins[4] = {0, 0, 0, 0};   // left, top, right, bottom
    int32_t m_iLayoutMargins[4] = {0, 0, 0, 0}; // left, top, right, bottom
    uint16_t m_iReqCharsPerLine = 0;
    EscProc m_pEscProc = nullptr;
    int m_iEscUserData = 0;
    int32_t m_iPageHeight = 0, m_iPageWidth = 0;
    uint16_t m_iLinesPerPage = 0;
    uint16_t m_iCharsPerLine = 0;
    int32_t m_iLineHeight = 0;
    QList<QByteArray> m_aHeaders, m_aFooters;
    uint16_t m_iHeaderCount = 0, m_iFooterCount = 0;
    int m_bBodyStarted = 0;
    int32_t m_iLineOnPage = 0, m_iPaginaCurenta = 0;
    QByteArray m_strTableHeader;
    int32_t m_iPageDisplayWidth = 0, m_iPageDisplayHeight = 0; // hundredths of a screen inch
    uint16_t m_iHeaderRule = 0, m_iFooterRule = 0;
    int32_t m_iCodeFontHeight = 36;
    QString m_strLastError;
    // Paging refuses to lay out more than this many bytes of pages.
    qint64 m_iMaxLayoutBytes = 64ll << 20;

private:
    QPagedPaintDevice* m_pDevice = nullptr; // the device of the last metrics
    std::unique_ptr<QPdfWriter> m_pPdfPage; // the PDF page, when no printer lays the pages out
};

} // namespace pagero
