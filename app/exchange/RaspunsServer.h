#pragma once
// The agency server's answer to an upload, read as it arrives. The request asks the server to
// keep the connection open, so its close cannot mark the end of the answer: the answer is
// complete once the length its headers announce (Content-Length, or the chunks of a chunked
// body) has arrived. An answer without such a length, or one that is no HTTP at all, ends only
// when the server closes the connection or falls silent.

#include <string>
#include <string_view>

// The sentence by which the agency's server confirms that it took the file.
inline constexpr std::string_view kConfirmareIncarcare = "Fisier valid incarcat cu success";

class CRaspunsServer {
public:
    // Adds the bytes that have just arrived.
    void Adauga(std::string_view bytes);

    // Every byte received so far.
    const std::string& Octeti() const { return m_octeti; }
    // The whole answer, as long as the headers announced, has arrived.
    bool Complet() const { return m_bComplet; }
    // The headers announce how long the answer is (so only Complet ends it).
    bool LungimeAnuntata() const { return m_bLungimeAnuntata; }
    // The status line of an HTTP answer ("HTTP/1.1 200 OK"); "" for anything else.
    const std::string& LiniaDeStare() const { return m_strLinieStare; }
    // The body as far as it has arrived, chunks joined; all bytes when the answer is no HTTP.
    const std::string& Corp() const { return m_bNuHttp ? m_octeti : m_corp; }

    // The server confirmed the upload: the sentence stands anywhere in the bytes received or in
    // the body (where a chunk boundary may split it in the bytes).
    bool Confirmat() const;

private:
    void Analizeaza();
    bool CitesteAntet();
    void CitesteBucati();

    std::string m_octeti;
    std::size_t m_iPozitie = 0; // where the part not yet understood starts
    bool m_bHttp = false;       // an HTTP head has been read
    bool m_bNuHttp = false;     // the answer is no HTTP
    std::size_t m_iCorp = 0;    // where the body starts
    bool m_bAntetCitit = false;
    bool m_bLungimeAnuntata = false;
    bool m_bBucati = false; // chunked body
    bool m_bComplet = false;
    long long m_iLungime = 0; // Content-Length
    std::string m_strLinieStare;
    std::string m_corp;
};

// What the server answered, for the user: the status line and the text of the body, markup
// left out and blanks folded, cut to about 300 characters; an answer that is not text is
// described by its length; an empty one says so.
std::string DescriereRaspuns(const CRaspunsServer& raspuns);
