#pragma once
// The agency's conventions file and what the import does with it, without any widget: reading
// and deciphering the transfer file, the persons of the document, the check of every row
// (CampuriConventie.h), and the replacement of one employer's conventions.
// The dialog (ImportConventiiKrenoDlg.h) shows what these functions report.

#include "exchange/CampuriConventie.h"
#include "exchange/DataText.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Called as long work advances, with the amount done and the whole amount.
using ProgressFn = std::function<void(std::int64_t iDone, std::int64_t iTotal)>;

// Reads the whole transfer file and deciphers it in memory, so no plain copy of the persons'
// data is ever written to disk (nor over a file of the same name beside the transfer file).
// A remainder shorter than one record is dropped. strDigest receives the MD5 of the transfer
// file's bytes (as Md5Digest.h writes it): the digest of exactly what was read, which the
// import records. On failure strError holds the message.
bool ReadTransferFile(const std::string& strPath, std::string& strPlain, std::string& strDigest,
                      std::string& strError, const ProgressFn& progress = {});

enum class ParseResult {
    Ok,
    ReaderError, // not readable as XML: strError holds the reader's text
    NoChildren,  // no root element, or a root without a child element
    WrongRoot,   // the root is not exportKRENO
    NoPersons    // exportKRENO holds elements, but not a single asigurat
};

// The reader's text for a document that the XML parser lets pass but XML does not allow.
inline constexpr const char* kXmlIncorect = "Fisierul XML este in format incorect!";

// The persons of a plain conventions document, in document order: the children of the root
// named "asigurat" (any letter case); other children are skipped. Any encoding (XmlText.h).
// A document that is not well-formed (EsteXmlBineFormat) is refused as a reader error with
// kXmlIncorect, whatever it holds.
// progress is called every few hundred persons with the persons read so far (total 0).
ParseResult ParseConventii(std::string_view bytes, std::vector<ConventieRow>& rows,
                           std::string& strError, const ProgressFn& progress = {});

// True when every row has the CIF of the first, compared without regard to letter case.
bool AuAcelasiCIF(const std::vector<ConventieRow>& rows);

// Checks every row (VerificaConventie); on the first that cannot be saved strError holds the
// whole message, naming the row, the person and the attribute.
bool VerificaConventii(const std::vector<ConventieRow>& rows, std::string& strError,
                       const ProgressFn& progress = {});

// The rows that repeat a person's convention of an earlier row (same CNP and ID_MA, read as
// the numbers the columns hold), in file order; rows without both keys are never repeats.
// Call after VerificaConventii.
std::vector<std::size_t> ConventiiRepetate(const std::vector<ConventieRow>& rows);

// The warning that names the repeated conventions (CNP, ID_MA), each once.
std::string MesajConventiiRepetate(const std::vector<ConventieRow>& rows,
                                   const std::vector<std::size_t>& repetate);

// In one transaction: the import record (strCIF, strDigest), the deletion of the employer's
// conventions and one insert per row, every row under strCIF, each checked (VerificaConventie)
// before its insert. progress is called after each row. Any error, a refused row included,
// rolls everything back and is thrown as core::DbError.
void SaveConventii(core::Database& db, const std::string& strCIF, const std::string& strDigest,
                   const std::vector<ConventieRow>& rows, const ProgressFn& progress = {});
