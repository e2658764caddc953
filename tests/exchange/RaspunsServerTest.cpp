// The agency server's answer to an upload, without a socket: where an answer ends, whether it
// confirms the upload, and what the user is shown of it.

#include "exchange/RaspunsServer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The outcome of one read of an answer; the table test below checks each of the four fields
// against its own expectation.
struct Read {
    bool complete;
    bool lengthAnnounced;
    bool confirmed;
    std::string body;
};

// The answer fed whole, and fed one byte at a time as a slow network would hand it over: both
// must be read alike.
Read Feed(const std::string& bytes, bool byteByByte) {
    // Each call builds a new reader, so the whole feed and the byte-by-byte feed of a case share
    // no state.
    CRaspunsServer r;
    if (byteByByte)
        for (char c : bytes)
            r.Adauga(std::string_view(&c, 1));
    else
        r.Adauga(bytes);
    // Every byte handed over is kept as it came, whatever the framing. That includes bytes past
    // the announced end: in the "abcdef" case all six are kept while the body is only "abc".
    EXPECT_EQ(r.Octeti(), bytes);
    // The values are listed in the order of Read's fields, since Read is filled by brace
    // initialisation.
    return {r.Complet(), r.LungimeAnuntata(), r.Confirmat(), r.Corp()};
}

} // namespace

TEST(RaspunsServer, TheAnswerEndsWhereItsHeadersSay) {
    const std::string ok = "Fisier valid incarcat cu success";
    struct Case {
        const char* what;
        std::string bytes;
        Read expected;
    };
    // Each case gives complete, lengthAnnounced, confirmed and body. Confirmed is true only in the
    // cases whose body holds the success sentence. In "chunks, the sentence split" it is true
    // because the chunks are joined first: hex a (10 bytes) plus hex 16 (22 bytes) make the
    // sentence's 32, and the extension ";x=1" is skipped. In "length, cut short", 40 bytes are
    // announced but 32 arrive, so the answer is not complete even though it confirms.
    const Case cases[] = {
        {"length, whole",
         "HTTP/1.1 200 OK\r\nContent-Length: 32\r\n\r\n" + ok,
         {true, true, true, ok}},
        {"length, cut short",
         "HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n" + ok,
         {false, true, true, ok}},
        {"length, header in other letter case",
         "HTTP/1.0 200 OK\r\ncontent-length:  3 \r\n\r\nabcdef",
         {true, true, false, "abc"}},
        {"length 0", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", {true, true, false, ""}},
        {"chunks, the sentence split between two",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
         "a\r\nFisier val\r\n16;x=1\r\nid incarcat cu success\r\n0\r\n\r\n",
         {true, true, true, ok}},
        {"chunks with a trailer",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\nX-A: b\r\n\r\n",
         {true, true, false, "abc"}},
        {"chunks, the last not yet come",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n",
         {false, true, false, "abc"}},
        {"chunks that do not add up",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc",
         {false, false, false, "zz\r\nabc"}},
        {"an interim answer first",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok",
         {true, true, false, "ok"}},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", {true, true, false, ""}},
        {"no length: until the close",
         "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + ok,
         {false, false, true, ok}},
        {"headers not yet whole", "HTTP/1.1 200 OK\r\nContent-Len", {false, false, false, ""}},
        {"headers ended by bare line feeds",
         "HTTP/1.1 200 OK\nContent-Length: 2\n\nokxx",
         {true, true, false, "ok"}},
        {"no HTTP at all", "<b>" + ok + "</b>", {false, false, true, "<b>" + ok + "</b>"}},
        {"nothing", "", {false, false, false, ""}},
    };
    // Every case runs twice, whole and then byte by byte. SCOPED_TRACE names both the case and the
    // mode in any failure.
    for (const Case& c : cases)
        for (bool slow : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (slow ? ", byte by byte" : ", at once"));
            const Read got = Feed(c.bytes, slow);
            EXPECT_EQ(got.complete, c.expected.complete);
            EXPECT_EQ(got.lengthAnnounced, c.expected.lengthAnnounced);
            EXPECT_EQ(got.confirmed, c.expected.confirmed);
            EXPECT_EQ(got.body, c.expected.body);
        }
}

TEST(RaspunsServer, TheUserIsShownTheStatusAndTheTextOfTheAnswer) {
    // The text is 400 characters long (80 times 5), so the shown form keeps 300 of them and adds
    // "...".
    std::string longText;
    for (int i = 0; i < 80; ++i)
        longText += "abcde";
    // An 8-byte signature plus 40 NUL bytes makes the 48 bytes that the expected text counts.
    std::string binary = "\x89PNG\r\n\x1A\n";
    binary += std::string(40, '\0');
    struct Case {
        std::string bytes;
        std::string shown;
    };
    // The cases cover these rules. An empty answer gets a fixed text. An empty body shows only the
    // status line. Runs of whitespace are collapsed and trimmed. HTML is reduced to its visible
    // text, with script, comment and entities handled. Bytes without HTTP headers pass through as
    // they are. Binary content, with or without a status line, is replaced by its byte count.
    const Case cases[] = {
        {"", "(niciun raspuns: serverul a inchis conexiunea)"},
        {"HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 403 Forbidden"},
        {"HTTP/1.1 200 OK\r\n\r\n  Fisier\r\n\tinvalid  ", "HTTP/1.1 200 OK\nFisier invalid"},
        {"HTTP/1.1 500 Error\r\n\r\n<!DOCTYPE html><html><head><script>var a = '<b>';</script>"
         "</head><body><!-- nota --><p>Nu&nbsp;s-a &lt;salvat&gt; &quot;nimic&quot;</p></body>"
         "</html>",
         "HTTP/1.1 500 Error\nNu s-a <salvat> \"nimic\""},
        {"HTTP/1.1 200 OK\r\n\r\n" + longText,
         "HTTP/1.1 200 OK\n" + longText.substr(0, 300) + "..."},
        {"HTTP/1.1 200 OK\r\n\r\nNumele \xC8\x98tefan", "HTTP/1.1 200 OK\nNumele \xC8\x98tefan"},
        // Windows-1250 text (the agency's code page) is shown with its letters.
        {"HTTP/1.1 200 OK\r\n\r\nEroare: \xAA"
         "tefan",
         "HTTP/1.1 200 OK\nEroare: \xC5\x9E"
         "tefan"},
        {"HTTP/1.1 200 OK\r\n\r\n" + binary, "HTTP/1.1 200 OK\n(48 octeti care nu sunt text)"},
        {binary, "(48 octeti care nu sunt text)"},
        {"Eroare la salvare", "Eroare la salvare"},
    };
    // Each case is fed at once only; byte-by-byte framing is covered by the test above.
    for (const Case& c : cases) {
        CRaspunsServer r;
        r.Adauga(c.bytes);
        EXPECT_EQ(DescriereRaspuns(r), c.shown) << c.bytes;
    }
}
