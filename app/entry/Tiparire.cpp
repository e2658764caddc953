/*
 * Helpers for building printed documents and showing them. They read employer data from the
 * default agent and format printf-style text through the printer's ANSI encoding. Afiseaza
 * initialises the printer, composes the document and hands it either to the preview or to a hook
 * set by SetPreviewHook. That hook lives in one function-local static shared by both.
 */
#include "entry/Tiparire.h"

#include "core/Lists.h"
#include "core/Queries.h"
#include "shell/VORTAPLApp.h"
#include "pagero/MorPrint.h"
#include "gui/MessageBox.h"

#include <cstdarg>
#include <cstdio>

namespace tiparire {

namespace {
PreviewHook& Hook() {
    static PreviewHook hook;
    return hook;
}
std::string Detaliu(const char* szProp) {
    std::string strVal;
    // A detail that cannot be read comes back empty rather than half filled.
    if (!GetDetaliuAgentImplicit(szProp, strVal))
        strVal.clear();
    return strVal;
}
} // namespace

void Document::Corp(std::initializer_list<const char*> texte) {
    for (const char* sz : texte)
        Add(sz, tiparire::Corp);
}

// Builds a ruler line, e.g. n = 3 with bBlank and bBara gives " ---|".
void Document::Regula(int n, bool bBlank, bool bBara) {
    QString s = bBlank ? QStringLiteral(" ") : QString();
    s += QString(n, QLatin1Char('-'));
    if (bBara)
        s += QLatin1Char('|');
    Add(s, tiparire::Corp);
}

Angajator CitesteAngajator() {
    Angajator a;
    // On a failed read the employer is reset to empty fields, but the county name, the details and
    // the unique code are still filled in.
    if (!GetDateAgentImplicit(a.strCIF, a.strNume, a.strCodJudet))
        a = Angajator();
    a.strJudet = theApp().m_judete.GetNumeJudet(a.strCodJudet);
    a.strAdresa = Detaliu("ADRESA");
    a.strCAEN = Detaliu("CAEN");
    a.strCodPostal = Detaliu("COD_POSTAL");
    a.strIBAN = Detaliu("IBAN");
    a.strTelefon = Detaliu("TELEFON");
    a.strEmail = Detaliu("EMAIL");
    a.iCodUnic = theApp().m_totaluri.COD_UNIC;
    return a;
}

bool EsteJudet21(const std::string& strCodJudet) {
    return core::EqualsNoCase(strCodJudet, "21");
}

const char* detail::Texte::operator()(const QString& s) {
    v.push_back(MorPrint::ToAnsi(s));
    // The returned pointer refers to bytes kept in v, not to a temporary.
    return v.back().constData();
}

QString FormatV(const char* szFormat, ...) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    va_list ap;
    va_start(ap, szFormat);
    va_list ap2;
    va_copy(ap2, ap);
    // The first pass measures the output and the second writes it, on a copy of the arguments
    // because the first pass used up ap. Size n + 1 leaves room for the terminator after
    // QByteArray's n bytes, and a negative n gives an empty string.
    const int n = std::vsnprintf(nullptr, 0, szFormat, ap);
    QByteArray out(n > 0 ? n : 0, '\0');
    if (n > 0)
        std::vsnprintf(out.data(), size_t(n) + 1, szFormat, ap2);
    va_end(ap2);
    va_end(ap);
#pragma GCC diagnostic pop
    return MorPrint::FromAnsi(out);
}

QString Literal(QString strText) {
    // Doubling each '%' lets the text pass through Format as plain text.
    return strText.replace(QLatin1Char('%'), QStringLiteral("%%"));
}

QString SubsolAnexa(int iCodUnic, const platform::DateTime& azi) {
    // "Pagina: %d " is joined outside Format, so its %d is left in the result.
    return QStringLiteral("Pagina: %d ") + Format("@@C: VORTAPL: %d @@R: Data: %02d-%02d-%d",
                                                  iCodUnic, azi.day, azi.month, azi.year);
}

QString BareCodePayload(const std::string& strCodJudet, const std::string& strCIF, int iAn,
                        int iLuna, int iCodUnic) {
    // The county, CIF, year, month and code are joined with '^' in that order.
    return Format("%s^%s^%d^%d^%d", strCodJudet, strCIF, iAn, iLuna, iCodUnic);
}

void LiniiConventii(Document& doc, const CListaUnica& lista) {
    for (int i = 0; i < lista.GetCount(); ++i) {
        std::string strNr, strData;
        // A convention whose document cannot be read still gets a line, "Conventia nr. /".
        if (!GetDocumentConventie(lista.At(i), strNr, strData))
            strNr.clear(), strData.clear();
        doc.Corp(Literal(QString::fromStdString("Conventia nr. " + strNr + "/" + strData)));
    }
}

bool Afiseaza(const Document& doc) {
    MorPrint print;
    if (!print.Init(QStringLiteral("LISTE"), doc.iFont, doc.iFlags, doc.iLatime)) {
        platform::ShowMessage("Verificati conexiunea cu imprimanta !!!", "VORTAPL",
                              platform::Icon::Error);
        return false;
    }
    // A working file that cannot be written (a full disk) would show an empty preview.
    if (!pagero::Compose(print, Compunere(doc))) {
        platform::ShowMessage("Documentul nu poate fi pregatit pentru tiparire.\n" +
                                  print.GetLastError().toStdString(),
                              "VORTAPL", platform::Icon::Error);
        return false;
    }
    // A set hook takes the place of the preview window.
    if (Hook())
        Hook()(print);
    else
        print.Preview(1);
    print.Uninit();
    return true;
}

// An empty hook brings back the preview.
void SetPreviewHook(PreviewHook hook) {
    Hook() = std::move(hook);
}

} // namespace tiparire
