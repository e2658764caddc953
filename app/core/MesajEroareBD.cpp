/*
 * Turns the database engine's error text into a Romanian message for the user by looking for known
 * phrases in a lowercased copy. ExplicatieEroareBD picks the explanation for a general engine
 * error, and MesajEroareBD puts it above the engine text after a fixed details heading.
 * MesajConectareBD does the same for a failed connection, naming the server when the database is
 * on one. LoginRefuzat singles out a refused login so the caller can ask for the user name and
 * password again.
 */
#include "core/MesajEroareBD.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace core {
namespace {

// Lowercases byte by byte with std::tolower, so the patterns below, all written in lowercase,
// match whatever case the engine used.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// True when any pattern occurs anywhere in the text as a substring; the text must already be
// lowercased.
bool ContainsAny(const std::string& strText, std::initializer_list<const char*> parts) {
    for (const char* p : parts)
        if (strText.find(p) != std::string::npos)
            return true;
    return false;
}

// Separates the explanation from the engine's own text in every combined message.
const char* const kDetalii = "\n\nDetalii pentru asistenta tehnica:\n";

} // namespace

std::string ExplicatieEroareBD(const std::string& strEngineText) {
    const std::string t = Lower(strEngineText);
    // Two accountants saved the same row (an employer, a month's constants): the engine lets
    // the first win and refuses the second, which would otherwise overwrite it unseen.
    if (ContainsAny(t,
                    {"update conflicts with concurrent update", "concurrent transaction number"}))
        return "Aceleasi date au fost modificate intre timp de un alt utilizator al bazei de "
               "date, iar modificarile dumneavoastra nu au fost salvate, ca sa nu le "
               "inlocuiasca pe ale lui. Inchideti fereastra, deschideti-o din nou ca sa vedeti "
               "datele actuale si reluati modificarea.";
    // The tests run in order and the first match wins. This one comes before the read-only test
    // because "no permission for create access to database" contains "no permission", which would
    // otherwise give the message about a write-protected folder.
    if (ContainsAny(
            t, {"must be either sysdba or owner", "no permission for create access to database"}))
        return "Pe serverul bazei de date, copia de siguranta si restaurarea le face doar "
               "administratorul serverului (utilizatorul SYSDBA, cu parola lui).";
    if (ContainsAny(t, {"primary or unique key", "duplicate value", "unique key constraint"}))
        return "Inregistrarea exista deja in baza de date (de exemplu un angajator cu acelasi "
               "CIF). Verificati datele introduse sau modificati inregistrarea existenta.";
    if (ContainsAny(t, {"no space left", "disk full", "insufficient disk space",
                        "there is not enough space"}))
        return "Discul pe care se afla baza de date este plin. Eliberati spatiu pe disc si "
               "reluati operatia.";
    if (ContainsAny(t, {"read-only", "readonly", "read only", "permission denied",
                        "access is denied", "no permission"}))
        return "Baza de date nu poate fi scrisa: dosarul de lucru sau fisierul VORTAPL.DAT este "
               "doar pentru citire. Cereti drept de scriere pe dosar sau porniti programul "
               "intr-un alt dosar de lucru.";
    // A text holding both an update-conflict phrase and "deadlock" or "lock conflict" gets the
    // first message, since that test runs earlier.
    if (ContainsAny(t, {"already opened", "lock time-out", "is in use", "object in use",
                        "device or resource busy", "lock conflict", "deadlock",
                        "being used by another process"}))
        return "Baza de date este deschisa de un alt program VORTAPL pornit in acelasi dosar de "
               "lucru. Inchideti celalalt program si porniti din nou.";
    return {};
}

std::string MesajEroareBD(const std::string& strEngineText) {
    const std::string strExplicatie = ExplicatieEroareBD(strEngineText);
    // An unknown error is passed on unchanged, without the details heading.
    if (strExplicatie.empty())
        return strEngineText;
    return strExplicatie + kDetalii + strEngineText;
}

// Matched on a lowercased copy, so the engine's capitalisation does not matter.
bool LoginRefuzat(const std::string& strEngineText) {
    return Lower(strEngineText).find("user name and password are not defined") != std::string::npos;
}

std::string MesajConectareBD(const DatabaseLocation& location, const std::string& strEngineText) {
    // A database opened locally has no server to name, so its error is explained like any other.
    if (!location.IsServer())
        return MesajEroareBD(strEngineText);
    const std::string t = Lower(strEngineText);
    const std::string server = "Serverul de baze de date " + location.Server();
    std::string explicatie;
    // The checks run in order: refused login, path not allowed, missing file, file that is not a
    // database, then network failures. Anything else gets the generic sentence.
    if (LoginRefuzat(strEngineText))
        explicatie = server + " nu a primit conectarea: utilizatorul nu exista pe server sau "
                              "parola este gresita. Scrieti din nou utilizatorul si parola (se "
                              "tine seama de litere mari si mici la parola).";
    else if (ContainsAny(t, {"not allowed by server configuration"}))
        explicatie = server + " nu permite deschiderea bazei de date " + location.strPath +
                     " in acel loc. Folositi aliasul sau calea data de administratorul "
                     "serverului.";
    else if (ContainsAny(t, {"no such file or directory"}))
        explicatie = "Pe serverul " + location.Server() + " nu exista baza de date " +
                     location.strPath + ". Verificati calea sau aliasul scris in optiuni.";
    else if (ContainsAny(t, {"not a valid database", "file size is less than expected",
                             "wrong page size", "unsupported on-disk structure"}))
        explicatie = "Fisierul " + location.strPath + " de pe serverul " + location.Server() +
                     " nu este o baza de date pe care serverul o poate deschide. Verificati "
                     "calea sau aliasul scris in optiuni.";
    else if (ContainsAny(t,
                         {"unable to complete network request", "failed to establish",
                          "connection refused", "connection rejected by remote interface",
                          "timed out", "timeout", "no route to host", "failed to locate host",
                          "name or service not known", "network is unreachable", "connection lost",
                          "connection reset", "error reading data from the connection"}))
        explicatie = server + " nu raspunde. Verificati ca serverul este pornit, ca numele sau "
                              "adresa si portul sunt scrise corect in optiuni si ca acest "
                              "calculator este legat la reteaua biroului.";
    else
        explicatie =
            "Conectarea la serverul de baze de date " + location.Server() + " nu a reusit.";
    // Unlike MesajEroareBD, a server error always carries the engine text under the details
    // heading, even when only the generic sentence applies.
    return explicatie + kDetalii + strEngineText;
}

} // namespace core
