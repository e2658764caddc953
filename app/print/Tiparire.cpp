/*
 * Implements the helpers that every printout shares: adding body lines and rules to a Document,
 * reading the employer, formatting text on the library's ANSI bytes, and building the footer,
 * barcode payload and convention lines. CitesteAngajator reads the employer row and its detail
 * rows in one read-only transaction. Format converts each text argument through detail::Texte,
 * which keeps the converted bytes alive while FormatV passes their pointers to vsnprintf. Texts
 * that come from the data go through Literal after formatting, so the print library does not read
 * a "%" in them as a page number.
 */
#include "print/Tiparire.h"

#include "core/Database.h"
#include "core/DbOperation.h"
#include "core/Lists.h"
#include "month/ConventiiLuna.h"
#include "pagero/core/Document.h"

#include <cstdarg>
#include <cstdio>

namespace tiparire {


void Document::Corp(std::initializer_list<const char*> texte) {
    for (const char* sz : texte)
        Add(sz, tiparire::Corp);
}

// For example, Regula(3, true, true) adds the body line " ---|".
void Document::Regula(int n, bool bBlank, bool bBara) {
    QString s = bBlank ? QStringLiteral(" ") : QString();
    s += QString(n, QLatin1Char('-'));
    if (bBara)
        s += QLatin1Char('|');
    Add(s, tiparire::Corp);
}

Angajator CitesteAngajator(core::Database& db, const _NJudete& judete, const std::string& strCIF,
                           int iCodUnic) {
    Angajator a;
    const bool ok = core::RunLogged(
        db, "GetDateAgentImplicit(CString& strCIF, CString& strDEN, CString& strCodJudet)",
        [&](core::Statement& st) {
            // An empty CIF selects the employer row marked CURENT = 1; otherwise the row must
            // match the CIF exactly.
            if (strCIF.empty())
                st.Execute("SELECT CIF,DENUMIRE,COD_JUDET FROM ATN_AGENTI WHERE CURENT = 1 ");
            else
                st.Execute("SELECT CIF,DENUMIRE,COD_JUDET FROM ATN_AGENTI WHERE CIF = ?", {strCIF});
            // Without an employer row, every field stays as the default Angajator left it, which
            // is empty.
            if (!st.Fetch())
                return;
            a.strCIF = st.GetText("CIF");
            a.strNume = st.GetText("DENUMIRE");
            a.strCodJudet = st.GetText("COD_JUDET");
            // Each detail is a separate ATN_AGENTI_DETALII row keyed by CIF and property name. A
            // missing row leaves its field empty. Each Execute on the reused statement replaces
            // the previous result.
            const std::pair<const char*, std::string*> detalii[] = {
                {"ADRESA", &a.strAdresa}, {"CAEN", &a.strCAEN},       {"COD_POSTAL", &a.strCodPostal},
                {"IBAN", &a.strIBAN},     {"TELEFON", &a.strTelefon}, {"EMAIL", &a.strEmail}};
            for (const auto& [szProp, pVal] : detalii) {
                st.Execute("SELECT VALOARE FROM ATN_AGENTI_DETALII WHERE CIF = ? AND "
                           "PROPRIETATE = ?",
                           {a.strCIF, std::string(szProp)});
                if (st.Fetch())
                    *pVal = st.GetText("VALOARE");
            }
        },
        core::TransactionMode::ReadOnly);
    // When the read fails, the fields already filled are dropped, so the printout shows none of a
    // half-read employer.
    if (!ok)
        a = Angajator();
    // The county name and settlement code are set after the read, so they are present even when
    // the read failed.
    a.strJudet = judete.GetNumeJudet(a.strCodJudet);
    a.iCodUnic = iCodUnic;
    return a;
}

bool EsteJudet21(const std::string& strCodJudet) {
    return core::EqualsNoCase(strCodJudet, "21");
}

// Each converted text is kept in v, so the pointer handed to vsnprintf still points at live bytes
// until this Texte is destroyed, after FormatV returns.
const char* detail::Texte::operator()(const QString& s) {
    v.push_back(pagero::Document::ToAnsi(s));
    return v.back().constData();
}

QString FormatV(const char* szFormat, ...) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    va_list ap;
    va_start(ap, szFormat);
    va_list ap2;
    va_copy(ap2, ap);
    // The first pass, with a null buffer, only measures the text. It uses up ap, which is why the
    // copy ap2 feeds the second pass. For example, "%s^%d" with "AB" and 7 measures n = 4, and the
    // write is allowed n + 1 bytes so the terminator fits into QByteArray's own trailing byte.
    const int n = std::vsnprintf(nullptr, 0, szFormat, ap);
    // A negative length (a formatting error) gives an empty text instead of a failed allocation.
    QByteArray out(n > 0 ? n : 0, '\0');
    if (n > 0)
        std::vsnprintf(out.data(), size_t(n) + 1, szFormat, ap2);
    va_end(ap2);
    va_end(ap);
#pragma GCC diagnostic pop
    return pagero::Document::FromAnsi(out);
}

// For example, "50%" becomes "50%%", which the page shows as "50%".
QString Literal(QString strText) {
    return strText.replace(QLatin1Char('%'), QStringLiteral("%%"));
}

QString SubsolAnexa(int iCodUnic, const platform::DateTime& azi) {
    // "Pagina: %d " is prepended outside Format, so vsnprintf never consumes its %d and the print
    // library can fill in the page number.
    return QStringLiteral("Pagina: %d ") + Format("@@C: VORTAPL: %d @@R: Data: %02d-%02d-%d",
                                                  iCodUnic, azi.day, azi.month, azi.year);
}

QString BareCodePayload(const std::string& strCodJudet, const std::string& strCIF, int iAn,
                        int iLuna, int iCodUnic) {
    // For example, county "21", CIF "123", year Y, month 3 and code 7 give "21^123^Y^3^7".
    return Format("%s^%s^%d^%d^%d", strCodJudet, strCIF, iAn, iLuna, iCodUnic);
}

void LiniiConventii(Document& doc, const CListaUnica& lista, const month::ConventiiLuna& conventii) {
    for (int i = 0; i < lista.GetCount(); ++i) {
        std::string strNr, strData;
        conventii.GetDocument(lista.At(i), strNr, strData);
        // The number and date come from the data, so Literal doubles any "%" in them.
        doc.Corp(Literal(QString::fromStdString("Conventia nr. " + strNr + "/" + strData)));
    }
}

} // namespace tiparire
