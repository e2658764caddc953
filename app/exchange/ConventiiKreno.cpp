/*
 * Imports an agency's conventions file. ReadTransferFile reads the file in chunks, hashing the raw
 * bytes with MD5 and deciphering them into plain text. ParseConventii decodes XML bytes and keeps
 * one ConventieRow per "asigurat" element, indexed like kCampuriConventie. VerificaConventii,
 * AuAcelasiCIF and ConventiiRepetate with MesajConventiiRepetate check those rows. SaveConventii
 * records the import under the CIF and digest, then replaces that CIF's conventions in one
 * transaction. Progress callbacks are called every ROWS_PER_STEP rows or once per chunk.
 */
#include "exchange/ConventiiKreno.h"

#include "core/Lists.h"
#include "core/ValueFunctions.h"
#include "exchange/TransferFile.h"
#include "platform/XmlText.h"
#include "platform/Clock.h"

#include <pugixml.hpp>

// Crypto++ declares MD5 only in its Weak namespace, and only when this macro is defined before the
// header is included.
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/md5.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <set>

#include "exchange/TextScurtat.h"

namespace {

// Persons handled between two progress calls.
constexpr std::size_t ROWS_PER_STEP = 500;

// The read buffer is a whole number of these records, so every chunk passed to DecryptTransferData
// ends on a record boundary except a short last one.
constexpr std::size_t RECORD_SIZE = 9;
// Records deciphered per step: about 2.3 MB read at a time.
constexpr std::size_t RECORDS_PER_STEP = 256 * 1024;

std::string ReadFailure(const std::string& strPath) {
    return "Fisierul " + strPath + " nu a putut fi deschis pentru citire!";
}

// Wraps core::EqualsNoCase for the C strings that pugixml returns.
bool EqualsNoCase(const char* a, const char* b) {
    return core::EqualsNoCase(std::string(a), std::string(b));
}

// The column of an attribute name (exact letter case, as the file's readers always took it).
int ColumnOfAttribute(const char* szName) {
    for (std::size_t c = 0; c < kCampuriConventie.size(); ++c)
        if (std::strcmp(szName, kCampuriConventie[c].szAtribut) == 0)
            return static_cast<int>(c);
    return -1;
}

// Yields "INSERT INTO ATO_INFO_CONVENTII (CIF,CNP,...,SUMA_BAZA_CALCUL_L116) VALUES(?, ?, ...)"
// with 23 placeholders in table order. This lets a ConventieValori bind position by position.
std::string InsertStatement() {
    std::string sql = "INSERT INTO ATO_INFO_CONVENTII (";
    for (int i = 0; i < kConventiiColCount; ++i) {
        if (i > 0)
            sql += ",";
        sql += kCampuriConventie[static_cast<std::size_t>(i)].szColoana;
    }
    sql += ") VALUES(";
    for (int i = 0; i < kConventiiColCount; ++i)
        sql += i == 0 ? "?" : ", ?";
    return sql + ")";
}

// Uses two lowercase hex digits per byte, high nibble first. The 16-byte MD5 gives 32 characters.
std::string ToHex(const CryptoPP::byte* p, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        s.push_back(digits[p[i] >> 4]);
        s.push_back(digits[p[i] & 0x0F]);
    }
    return s;
}
} // namespace

bool ReadTransferFile(const std::string& strPath, std::string& strPlain, std::string& strDigest,
                      std::string& strError, const ProgressFn& progress) {
    strPlain.clear();
    strDigest.clear();
    strError.clear();
    CryptoPP::Weak::MD5 md5;
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> f(std::fopen(strPath.c_str(), "rb"));
    if (!f) {
        strError = ReadFailure(strPath);
        return false;
    }
    // If seeking fails, iTotal stays 0. Progress then reports the bytes read so far as the total.
    std::int64_t iTotal = 0;
    if (std::fseek(f.get(), 0, SEEK_END) == 0) {
        iTotal = std::ftell(f.get());
        std::rewind(f.get());
    }
    if (iTotal > 0)
        strPlain.reserve(static_cast<std::size_t>(iTotal) / RECORD_SIZE);
    std::string chunk(RECORDS_PER_STEP * RECORD_SIZE, '\0');
    std::int64_t iDone = 0;
    for (;;) {
        // The loop ends on the first read shorter than the buffer. A file whose size is an exact
        // multiple of the buffer takes one more read that returns 0 bytes.
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), f.get());
        if (std::ferror(f.get())) {
            // On a read error no partial text is returned.
            strPlain.clear();
            strError = ReadFailure(strPath);
            return false;
        }
        // The digest covers the file's ciphered bytes, not the deciphered text.
        md5.Update(reinterpret_cast<const CryptoPP::byte*>(chunk.data()), got);
        strPlain += DecryptTransferData(std::string_view(chunk.data(), got));
        iDone += static_cast<std::int64_t>(got);
        if (progress)
            progress(iDone, std::max(iTotal, iDone));
        if (got < chunk.size())
            break;
    }
    CryptoPP::byte digest[CryptoPP::Weak::MD5::DIGESTSIZE];
    md5.Final(digest);
    strDigest = ToHex(digest, sizeof digest);
    return true;
}

ParseResult ParseConventii(std::string_view bytes, std::vector<ConventieRow>& rows,
                           std::string& strError, const ProgressFn& progress) {
    rows.clear();
    strError.clear();
    std::string text;
    if (!DecodeXmlText(bytes, text, strError))
        return ParseResult::ReaderError;

    // Before the reader parses the text in place; its own faults are told first.
    std::size_t iPozitie = 0;
    // pugixml's load_buffer_inplace rewrites the buffer it parses, so this check must run first,
    // while text is still as decoded.
    const bool bBineFormat = EsteXmlBineFormat(text, iPozitie);
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer_inplace(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    // A text with no element at all counts as having no children, not as a reader error.
    if (parsed.status == pugi::status_no_document_element)
        return ParseResult::NoChildren;
    if (!parsed) {
        strError =
            std::string(parsed.description()) + " (pozitia " + std::to_string(parsed.offset) + ")";
        return ParseResult::ReaderError;
    }
    if (!bBineFormat) {
        strError = kXmlIncorect;
        return ParseResult::ReaderError;
    }
    const pugi::xml_node root = doc.document_element();
    // A root with only text, comments or attributes is treated like an empty document.
    if (!root || !root.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }))
        return ParseResult::NoChildren;
    if (!EqualsNoCase(root.name(), "exportKRENO"))
        return ParseResult::WrongRoot;

    // One pass over each person's attributes; the first of a repeated name counts.
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        // Elements other than "asigurat" (in any letter case), and text or comment nodes, are
        // skipped.
        if (child.type() != pugi::node_element || !EqualsNoCase(child.name(), "asigurat"))
            continue;
        // A row is added for every "asigurat", even one without known attributes. Attributes it
        // lacks stay "".
        ConventieRow& row = rows.emplace_back();
        std::array<bool, kConventiiColCount> seen{};
        for (pugi::xml_attribute a = child.first_attribute(); a; a = a.next_attribute()) {
            const int c = ColumnOfAttribute(a.name());
            if (c >= 0 && !seen[static_cast<std::size_t>(c)]) {
                seen[static_cast<std::size_t>(c)] = true;
                row[static_cast<std::size_t>(c)] = a.value();
            }
        }
        // The total passed is 0 because the number of persons is not known while parsing.
        if (progress && rows.size() % ROWS_PER_STEP == 0)
            progress(static_cast<std::int64_t>(rows.size()), 0);
    }
    return rows.empty() ? ParseResult::NoPersons : ParseResult::Ok;
}

// An empty vector gives true, since rows.front() is then never read. CIF texts are compared
// untrimmed, in any letter case.
bool AuAcelasiCIF(const std::vector<ConventieRow>& rows) {
    for (const ConventieRow& row : rows)
        if (!core::EqualsNoCase(row[camp::CIF], rows.front()[camp::CIF]))
            return false;
    return true;
}

namespace {

// The person of a row as the user knows it: the name, or the personal code without one.
std::string NumePersoana(const ConventieRow& row) {
    // The name is preferred. The code is used when the name is blank or not valid UTF-8, and ""
    // when neither can be shown.
    const std::string strNume = core::Trim(row[camp::NUME] + " " + row[camp::PRENUME]);
    if (!strNume.empty() && IsValidUtf8(strNume))
        return Scurtat(strNume, kCaractereCitate);
    const std::string strCNP = core::Trim(row[camp::CNP]);
    if (!strCNP.empty() && IsValidUtf8(strCNP))
        return "CNP " + Scurtat(strCNP, kCaractereCitate);
    return {};
}

std::string MesajRand(const std::vector<ConventieRow>& rows, std::size_t r,
                      const std::string& strWhy) {
    const std::string strPersoana = NumePersoana(rows[r]);
    // Rows are numbered from 1. For example: "...Persoana de pe randul 3 (POP ION): atributul CNP
    // lipseste."
    return "Fisierul care urmeaza sa fie importat este eronat!\nPersoana de pe randul " +
           std::to_string(r + 1) + (strPersoana.empty() ? "" : " (" + strPersoana + ")") + ": " +
           strWhy + ".";
}

// "" when the row has not both keys, else CNP and ID_MA as the numbers stored.
std::string CheieConventie(const ConventieRow& row) {
    core::Value cnp, idMa;
    std::string strWhy;
    // The key uses the converted numbers, so " 00123" and "123" as CNP give the same key. A
    // missing or invalid CNP or ID_MA gives "", because Null is not int64.
    if (!ConvertCamp(camp::CNP, row[camp::CNP], cnp, strWhy) ||
        !ConvertCamp(camp::ID_MA, row[camp::ID_MA], idMa, strWhy) ||
        !std::holds_alternative<std::int64_t>(cnp) || !std::holds_alternative<std::int64_t>(idMa))
        return {};
    return std::to_string(std::get<std::int64_t>(cnp)) + "/" +
           std::to_string(std::get<std::int64_t>(idMa));
}

// Repeats named in the warning; the rest are counted.
constexpr std::size_t kRepetateAfisate = 20;

} // namespace

bool VerificaConventii(const std::vector<ConventieRow>& rows, std::string& strError,
                       const ProgressFn& progress) {
    ConventieValori values;
    std::string strWhy;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Progress is reported before rows 0, 500, 1000 and so on, so the first call comes before
        // any work.
        if (progress && r % ROWS_PER_STEP == 0)
            progress(static_cast<std::int64_t>(r), static_cast<std::int64_t>(rows.size()));
        // values is reused only as scratch; the caller receives just the message.
        if (!VerificaConventie(rows[r], values, strWhy)) {
            strError = MesajRand(rows, r, strWhy);
            return false;
        }
    }
    strError.clear();
    return true;
}

std::vector<std::size_t> ConventiiRepetate(const std::vector<ConventieRow>& rows) {
    std::vector<std::size_t> repetate;
    std::set<std::string> vazute;
    // Only later occurrences are listed, never the first. Rows without a key are never repeats.
    // Keys A, B, A, A give rows 2 and 3.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string cheie = CheieConventie(rows[r]);
        if (!cheie.empty() && !vazute.insert(cheie).second)
            repetate.push_back(r);
    }
    return repetate;
}

std::string MesajConventiiRepetate(const std::vector<ConventieRow>& rows,
                                   const std::vector<std::size_t>& repetate) {
    std::string text = "Fisierul contine aceeasi conventie de mai multe ori. Fiecare conventie "
                       "va fi importata o singura data:";
    std::set<std::string> numite;
    std::size_t iNumite = 0, iRest = 0;
    for (std::size_t r : repetate) {
        // A key repeated several times is named only once.
        if (!numite.insert(CheieConventie(rows[r])).second)
            continue;
        // After 20 distinct keys are named, each further distinct key only adds to the count.
        if (iNumite == kRepetateAfisate) {
            ++iRest;
            continue;
        }
        ++iNumite;
        // The texts shown are the file's trimmed texts, not the numbers the key compares.
        text += "\nCNP " + core::Trim(rows[r][camp::CNP]) + ", ID_MA " +
                core::Trim(rows[r][camp::ID_MA]);
    }
    if (iRest > 0)
        text += "\n... si inca " + std::to_string(iRest) + " conventii.";
    return text;
}

void SaveConventii(core::Database& db, const std::string& strCIF, const std::string& strDigest,
                   const std::vector<ConventieRow>& rows, const ProgressFn& progress) {
    // Built once, on the first call, and shared by all later calls.
    static const std::string strInsert = InsertStatement();
    core::Transaction tr(db);
    tr.Start();
    core::Statement st(tr);
    // The import is recorded and the CIF's old conventions are deleted before any insert, all
    // within the same transaction.
    st.Execute("INSERT INTO ATO_IMPORT_CONVENTII(CIF,FILE_HASH) VALUES(?, ?)", {strCIF, strDigest});
    st.Execute("DELETE FROM ATO_INFO_CONVENTII WHERE CIF = ?", {strCIF});
    ConventieValori values;
    std::vector<core::Value> bound(kConventiiColCount);
    std::string strError;
    const auto iTotal = static_cast<std::int64_t>(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // A refused row rolls back the deletion with everything else.
        if (!VerificaConventie(rows[r], values, strError))
            throw core::DbError(MesajRand(rows, r, strError));
        // Rows that differ from the first only in letter case are kept with the employer's
        // CIF, so that its later reads and its next import find them.
        values[camp::CIF] = strCIF;
        // Moving leaves values' elements moved-from. This is harmless, because the next row's
        // successful check assigns every element again.
        std::move(values.begin(), values.end(), bound.begin());
        st.Execute(strInsert, bound);
        if (progress)
            progress(static_cast<std::int64_t>(r + 1), iTotal);
    }
    // The commit happens only after every row has been checked and inserted.
    tr.Commit();
}
