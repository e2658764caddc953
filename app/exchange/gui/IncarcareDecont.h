#pragma once
// The upload of a settlement's transfer file to the agency's server (ProtocolIncarcare.h),
// waited on with a progress window the user can stop it from, and its outcome told.

#include "exchange/ProtocolIncarcare.h"

#include <string>

class QWidget;

// Sends the file to the upload server strHostName; true when the server confirmed the upload. Every
// other outcome has been told to the user: a failure to reach or talk to the server, and an
// answer that does not confirm the upload, with what the server answered.
bool UploadSettlementFile(const std::string& strHostName, const std::string& strPath,
                          QWidget* pParent, const UploadOptions& options = {});
