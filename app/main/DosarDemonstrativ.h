#pragma once
// The demonstration folder: made on first use by the generator shipped with the program's data
// (an invented employer, two years of constants and holidays, the agency's conventions and PIN
// files), and the agency's site of the demonstration served on this machine while the program
// runs, for the PIN check of a download.

#include <QProcess>

#include <memory>
#include <string>

// $VORTAPL_DEMO_PORT, or 8716: the port of the demonstration's agency site. The port is
// written into the database when the folder is made.
int PortDemonstrativ();

// The program's data shipped beside it: strBinDir/../share/vortapl, the same in the build
// tree and once installed.
std::string DosarDateProgram(const std::string& strBinDir);

// Makes strDosar a demonstration folder unless it holds a database already (then it is used as
// it is). strBinDir holds vortapl-initdb and vortapl-transfer, which the generator runs.
// Returns "" or why the folder could not be made (a Romanian text with the generator's words).
std::string FaDosarDemonstrativ(const std::string& strDosar, const std::string& strBinDir,
                                int iPort);

// Serves strDosar/kreno on 127.0.0.1:iPort for as long as the object lives. The server ends
// with the program however the program ends, a kill included.
class ServerDemonstrativ {
public:
    ServerDemonstrativ(const std::string& strDosar, int iPort);
    ~ServerDemonstrativ();
    ServerDemonstrativ(const ServerDemonstrativ&) = delete;
    ServerDemonstrativ& operator=(const ServerDemonstrativ&) = delete;

    // false (and the reason) when the site could not be started: the demonstration then works
    // from the files of the folder, only a download asks in vain.
    bool Porneste(std::string& strEroare);

private:
    std::string m_strDosar;
    int m_iPort;
    QProcess m_proces;
};
