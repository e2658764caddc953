/*
 * Parses the server's answer as it arrives and turns it into a short text for the user. Adauga
 * appends bytes to m_octeti and calls Analizeaza. Analizeaza reads header blocks through
 * CitesteAntet, skipping interim 1xx answers, then collects the body into m_corp by
 * Content-Length, by chunks through CitesteBucati, or up to the close. m_iPozitie is the shared
 * read position; it moves only past whole header blocks and whole chunks, so reparsing after each
 * Adauga never takes a piece twice. A non-HTTP answer is kept raw, and DescriereRaspuns then shows
 * its bytes.
 */
#include "exchange/RaspunsServer.h"

#include "exchange/TextScurtat.h"
#include "platform/XmlText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace {

constexpr std::string_view kPrefixHttp = "HTTP/";
// Headers longer than this are no answer of the agency's server: the rest is read as it comes.
constexpr std::size_t kAntetMaxim = 64 * 1024;
// Characters of the body the user is shown.
constexpr std::size_t kTextMaxim = 300;

// Compares ASCII without regard to case; the cast to unsigned char keeps tolower defined for bytes
// above 127.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

std::string_view Trim(std::string_view s) {
    const std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos)
        return {};
    // Both ends are trimmed of spaces, tabs, CR and LF; an input that is all blanks gives an empty
    // view.
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Where the line that starts at pos ends (at its "\n"), or npos while it has not arrived.
std::size_t EndOfLine(const std::string& s, std::size_t pos) {
    return s.find('\n', pos);
}

// The empty line that ends the headers: the offset just after it, or npos.
std::size_t EndOfHead(const std::string& s, std::size_t pos) {
    // Accepts CRLF CRLF, LF LF and LF CRLF. For "HTTP/1.1 200 OK\r\n\r\nX", the LF at 16 is
    // followed by CR LF, so the result is 19, the offset of X.
    for (std::size_t nl = s.find('\n', pos); nl != std::string::npos; nl = s.find('\n', nl + 1)) {
        std::size_t next = nl + 1;
        if (next < s.size() && s[next] == '\r')
            ++next;
        if (next < s.size() && s[next] == '\n')
            return next + 1;
    }
    return std::string::npos;
}

// The whole trimmed text must be a number in the given base, with no sign; overflow, trailing
// characters or an empty text give false. In base 16, "1A" gives 26 and a "0x" prefix is refused.
bool ParseNumber(std::string_view s, int base, long long& value) {
    s = Trim(s);
    if (s.empty())
        return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    return ec == std::errc() && end == s.data() + s.size() && value >= 0;
}

// The markup of an HTML page left out: what a browser would show as text, roughly.
std::string TextFaraMarcaje(std::string_view html) {
    std::string out;
    std::size_t i = 0;
    const auto skipBlock = [&](std::string_view open, std::string_view close) {
        if (!StartsWithNoCase(html.substr(i), open))
            return false;
        std::size_t j = i;
        while (j < html.size() && !StartsWithNoCase(html.substr(j), close))
            ++j;
        // An unclosed block runs to the end of the text.
        i = std::min(html.size(), j + close.size());
        out += ' ';
        return true;
    };
    while (i < html.size()) {
        if (html[i] == '<') {
            if (skipBlock("<script", "</script>") || skipBlock("<style", "</style>") ||
                skipBlock("<!--", "-->"))
                continue;
            const std::size_t close = html.find('>', i);
            i = close == std::string_view::npos ? html.size() : close + 1;
            out += ' ';
            continue;
        }
        if (html[i] == '&') {
            static const std::pair<std::string_view, char> entities[] = {
                {"&amp;", '&'},   {"&lt;", '<'},   {"&gt;", '>'},  {"&quot;", '"'},
                {"&apos;", '\''}, {"&#39;", '\''}, {"&nbsp;", ' '}};
            bool matched = false;
            for (const auto& [name, ch] : entities)
                if (StartsWithNoCase(html.substr(i), name)) {
                    out += ch;
                    i += name.size();
                    matched = true;
                    break;
                }
            if (matched)
                continue;
        }
        out += html[i++];
    }
    return out;
}

// Runs of blanks become one space, and leading and trailing ones vanish: "  a \n b  " gives "a b".
std::string BlancuriStranse(std::string_view text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

} // namespace

// Bytes must be passed in arrival order; each call reparses from where the last one stopped.
void CRaspunsServer::Adauga(std::string_view bytes) {
    m_octeti.append(bytes);
    Analizeaza();
}

bool CRaspunsServer::Confirmat() const {
    // Searching the raw bytes finds the phrase before any body is parsed or in a non-HTTP answer.
    // Searching m_corp, which holds no chunk lines, finds it when chunk boundaries split it.
    return m_octeti.find(kConfirmareIncarcare) != std::string::npos ||
           m_corp.find(kConfirmareIncarcare) != std::string::npos;
}

void CRaspunsServer::Analizeaza() {
    // Bytes arriving after a complete answer are kept but no longer parsed.
    if (m_bComplet)
        return;
    while (!m_bAntetCitit) {
        const std::string_view rest = std::string_view(m_octeti).substr(m_iPozitie);
        // Only as many bytes as have arrived are compared with "HTTP/": after "HT" the answer may
        // still be HTTP and parsing waits, while "<html" marks it as non-HTTP at once.
        const std::size_t n = std::min(rest.size(), kPrefixHttp.size());
        const bool bPrefix = rest.substr(0, n) == kPrefixHttp.substr(0, n);
        if (bPrefix && CitesteAntet())
            continue; // an interim answer is followed by another head
        // Also reached when the headers grow past kAntetMaxim without their empty line.
        if (!bPrefix || rest.size() > kAntetMaxim) {
            // No HTTP: read as it comes, until the server closes or falls silent.
            m_bNuHttp = true;
            m_bAntetCitit = true;
        }
        return;
    }
    // A non-HTTP answer leaves m_corp empty; its bytes exist only in m_octeti.
    if (!m_bHttp)
        return;
    if (m_bBucati) {
        CitesteBucati();
    } else if (m_bLungimeAnuntata) {
        // With Content-Length 10 and 4 bytes arrived, m_corp holds 4 bytes and the answer is
        // incomplete; bytes beyond the length stay out of m_corp.
        const std::size_t iSosit = m_octeti.size() - m_iPozitie;
        m_corp = m_octeti.substr(m_iPozitie,
                                 static_cast<std::size_t>(std::min<long long>(m_iLungime, iSosit)));
        m_bComplet = static_cast<long long>(iSosit) >= m_iLungime;
    } else {
        // Without a length, the body is every byte after the headers, rebuilt on each call; only
        // the caller's close or silence ends it.
        m_corp = m_octeti.substr(m_iPozitie);
    }
}

// One block of headers at m_iPozitie; false while it has not arrived whole.
bool CRaspunsServer::CitesteAntet() {
    const std::size_t end = EndOfHead(m_octeti, m_iPozitie);
    if (end == std::string::npos)
        return false;
    const std::string_view head = std::string_view(m_octeti).substr(m_iPozitie, end - m_iPozitie);
    // The status code is the three characters after the first space; if they do not parse, it
    // stays 0 and the block counts as final. "HTTP/1.1 100 Continue" is skipped, while 101 is
    // final.
    const std::size_t eol = head.find('\n');
    const std::string_view status = Trim(head.substr(0, eol));
    long long iCod = 0;
    const std::size_t sp = status.find(' ');
    if (sp != std::string_view::npos)
        ParseNumber(status.substr(sp + 1, 3), 10, iCod);
    // Advanced even past an interim block, so the next head is read from here.
    m_iPozitie = end;
    // An interim answer ("100 Continue") is followed by the real one.
    if (iCod >= 100 && iCod < 200 && iCod != 101)
        return true;
    m_bHttp = true;
    m_bAntetCitit = true;
    // Kept so that CitesteBucati can fall back to reading the body raw from its start.
    m_iCorp = end;
    m_strLinieStare = std::string(status);
    for (std::size_t pos = eol + 1; pos < head.size();) {
        const std::size_t next = std::min(head.find('\n', pos), head.size());
        const std::string_view line = head.substr(pos, next - pos);
        pos = next + 1;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view name = Trim(line.substr(0, colon));
        const std::string_view value = Trim(line.substr(colon + 1));
        // A prefix match plus an exact length matches the whole name in any case; a later
        // Content-Length overrides an earlier one.
        if (StartsWithNoCase(name, "transfer-encoding") && name.size() == 17) {
            std::string lower(value);
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            m_bBucati = lower.find("chunked") != std::string::npos;
        } else if (StartsWithNoCase(name, "content-length") && name.size() == 14) {
            long long n = 0;
            if (ParseNumber(value, 10, n)) {
                m_iLungime = n;
                m_bLungimeAnuntata = true;
            }
        }
    }
    // m_bLungimeAnuntata means the answer's end will be known, which keeps the caller on its long
    // limit; chunks take precedence over Content-Length. A 204 or 304 without a length gets 0, so
    // the answer is complete at once.
    if (m_bBucati)
        m_bLungimeAnuntata = true;
    else if (!m_bLungimeAnuntata && (iCod == 204 || iCod == 304)) {
        m_iLungime = 0;
        m_bLungimeAnuntata = true;
    }
    return true;
}

// Each chunk is a hex size line, with anything after ';' ignored, followed by that many bytes and
// a line end. "5\r\nhello\r\n0\r\n\r\n" gives m_corp "hello" and completes at the empty line after
// the 0.
void CRaspunsServer::CitesteBucati() {
    for (;;) {
        const std::size_t eol = EndOfLine(m_octeti, m_iPozitie);
        if (eol == std::string::npos)
            return;
        std::string_view line = std::string_view(m_octeti).substr(m_iPozitie, eol - m_iPozitie);
        line = line.substr(0, line.find(';'));
        long long n = 0;
        if (!ParseNumber(line, 16, n)) {
            // The chunks do not add up: the body is read as it comes, until the close.
            m_bBucati = false;
            m_bLungimeAnuntata = false;
            m_iPozitie = m_iCorp;
            m_corp = m_octeti.substr(m_iCorp);
            return;
        }
        if (n == 0) {
            // The last chunk; optional trailer lines end with an empty one.
            for (std::size_t pos = eol + 1;;) {
                const std::size_t end = EndOfLine(m_octeti, pos);
                if (end == std::string::npos)
                    return;
                if (Trim(std::string_view(m_octeti).substr(pos, end - pos)).empty()) {
                    m_bComplet = true;
                    return;
                }
                pos = end + 1;
            }
        }
        const std::size_t data = eol + 1;
        // A chunk is taken only when its data and the line end after it have both arrived;
        // otherwise m_iPozitie stays at its size line, and the next call starts there again.
        if (m_octeti.size() < data + static_cast<std::size_t>(n))
            return;
        const std::size_t after = EndOfLine(m_octeti, data + static_cast<std::size_t>(n));
        if (after == std::string::npos)
            return;
        m_corp.append(m_octeti, data, static_cast<std::size_t>(n));
        m_iPozitie = after + 1;
    }
}

std::string DescriereRaspuns(const CRaspunsServer& raspuns) {
    if (raspuns.Octeti().empty())
        return "(niciun raspuns: serverul a inchis conexiunea)";
    std::string text;
    // Without a status line (no HTTP, or headers cut short) every byte is the answer.
    const std::string& corp = raspuns.LiniaDeStare().empty() ? raspuns.Octeti() : raspuns.Corp();
    if (!corp.empty()) {
        std::string strUtf8, strError;
        const bool bText = DecodeXmlText(corp, strUtf8, strError);
        const auto controls = std::count_if(strUtf8.begin(), strUtf8.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return (u < 0x20 && c != '\t' && c != '\r' && c != '\n') || u == 0x7F;
        });
        // When DecodeXmlText returns false, or there is more than one control character per 20
        // (tab, CR and LF excepted), only the byte count is shown: 6 controls in 100 decoded bytes
        // give 120 > 100.
        if (!bText || static_cast<std::size_t>(controls) * 20 > strUtf8.size()) {
            text = std::to_string(corp.size());
            text.insert(text.begin(), '(');
            text += " octeti care nu sunt text)";
        } else {
            // Remaining control characters become spaces. A text starting with '<' is read as
            // HTML, then blanks are collapsed and the result passed to Scurtat with kTextMaxim.
            std::replace_if(
                strUtf8.begin(), strUtf8.end(),
                [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');
            const std::string_view trimmed = Trim(strUtf8);
            text = BlancuriStranse(!trimmed.empty() && trimmed.front() == '<'
                                       ? TextFaraMarcaje(trimmed)
                                       : std::string(trimmed));
            text = Scurtat(text, kTextMaxim);
        }
    }
    std::string status;
    // Only the status line's printable ASCII is kept, passed to Scurtat with 100; the result is
    // the status, the text, or both on two lines.
    for (char c : raspuns.LiniaDeStare())
        if (c >= 0x20 && c < 0x7F)
            status += c;
    status = Scurtat(status, 100);
    if (status.empty())
        return text;
    return text.empty() ? status : status + "\n" + text;
}
