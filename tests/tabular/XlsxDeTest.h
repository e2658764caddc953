/*
 * Builds small xlsx packages in memory for the reader's tests and writes them to disk as zip
 * archives. Registru keeps every part as a map from zip entry name to XML text. Its constructor
 * fills the package and workbook relationships, one worksheet part per given sheet, the shared
 * strings part and a fixed style sheet. Scrie zips whatever the map holds at the moment it is
 * called. Foaie wraps row XML in a worksheet so the result can be passed as a sheet, and a test
 * may replace or add entries in parti between construction and Scrie.
 */
#pragma once
// Workbooks made part by part for the reader's tests, zipped with libzip: each test writes the
// few parts that show its case, the rest take the plain parts every workbook has.

#include <map>
#include <stdexcept>
#include <string>
#include <zip.h>

namespace xlsxtest {

// The content types list only a Default entry for the xml extension, with no Override entry for
// any part.
inline const char* kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="xml" ContentType="application/xml"/></Types>)";

inline const char* kRels =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

// A workbook of the given sheets (name -> sheet XML) with shared strings and styles: style 1
// shows dates through a format of its own, style 2 through the built-in 14, style 3 is a plain
// number with two decimals.
class Registru {
public:
    // Keys are zip entry names such as "xl/worksheets/sheet1.xml"; Scrie writes one entry per key,
    // in the map's key order.
    std::map<std::string, std::string> parti;

    // Sheets are numbered from 1 in the map's sorted name order, not the order written in the
    // initializer: sheets {"b", "a"} make "a" sheet1 with rId1 and "b" sheet2 with rId2.
    explicit Registru(const std::map<std::string, std::string>& foi = {},
                      const std::string& sharedStrings = "", bool b1904 = false) {
        parti["[Content_Types].xml"] = kContentTypes;
        parti["_rels/.rels"] = kRels;
        std::string sheets, rels;
        int i = 1;
        for (const auto& [nume, xml] : foi) {
            const std::string n = std::to_string(i++);
            sheets += "<sheet name=\"" + nume + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
            rels += "<Relationship Id=\"rId" + n +
                    "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                    "relationships/worksheet\" Target=\"worksheets/sheet" +
                    n + ".xml\"/>";
            parti["xl/worksheets/sheet" + n + ".xml"] = xml;
        }
        // The shared strings and styles relationships are added even when no sheet is given; the
        // styles target is written as an absolute path while the others are relative to xl/.
        rels += "<Relationship Id=\"rIdS\" Type=\"http://schemas.openxmlformats.org/"
                "officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                "<Relationship Id=\"rIdT\" Type=\"http://schemas.openxmlformats.org/"
                "officeDocument/2006/relationships/styles\" Target=\"/xl/styles.xml\"/>";
        parti["xl/workbook.xml"] =
            R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
            R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)" +
            std::string(b1904 ? "<workbookPr date1904=\"1\"/>" : "<workbookPr/>") + "<sheets>" +
            sheets + "</sheets></workbook>";
        parti["xl/_rels/workbook.xml.rels"] =
            R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
            rels + "</Relationships>";
        parti["xl/sharedStrings.xml"] =
            R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
            sharedStrings + "</sst>";
        // Style indexes in cellXfs count from 0, so index 4 is a fifth style using the custom
        // format 165, a number with two decimals and a quoted suffix.
        parti["xl/styles.xml"] =
            R"(<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
            R"(<numFmts count="2"><numFmt numFmtId="164" formatCode="dd\.mm\.yyyy;@"/>)"
            R"(<numFmt numFmtId="165" formatCode="#,##0.00 &quot;lei&quot;"/></numFmts>)"
            R"(<cellXfs count="5"><xf numFmtId="0"/><xf numFmtId="164" applyNumberFormat="1"/>)"
            R"(<xf numFmtId="14"/><xf numFmtId="4"/><xf numFmtId="165"/></cellXfs></styleSheet>)";
    }

    void Scrie(const std::string& strCale) const {
        int err = 0;
        zip_t* za = zip_open(strCale.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        if (!za)
            throw std::runtime_error("zip_open " + strCale);
        for (const auto& [nume, text] : parti) {
            // With freep 0 libzip does not take the buffer and reads it only at zip_close, so the
            // strings in parti must stay unchanged until that call returns.
            zip_source_t* src = zip_source_buffer(za, text.data(), text.size(), 0);
            if (!src || zip_file_add(za, nume.c_str(), src, ZIP_FL_ENC_UTF_8) < 0)
                throw std::runtime_error("zip_file_add " + nume);
        }
        // Entry data reaches the file only here, so a failure to write any part shows up at this
        // call.
        if (zip_close(za) != 0)
            throw std::runtime_error("zip_close " + strCale);
    }
};

// The XML of a sheet whose sheetData holds the given rows.
inline std::string Foaie(const std::string& randuri) {
    return R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
           randuri + "</sheetData></worksheet>";
}

} // namespace xlsxtest
