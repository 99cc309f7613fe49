#pragma once
#include <string>

#include "Database.h"
#include "FormFields.h"
#include "platform/json/Json.h"

namespace DevBackend {

/// ServerReturnCode values of the answers.
enum class ResultCode {
    Success = 0,
    /// A field is missing, unknown, repeated or not of its kind (HTTP 400).
    BadRequest = 1,
    /// getPromotion: no promotion is configured (HTTP 200).
    NoPromotion = 2,
    /// The settings file or the database failed (HTTP 500).
    ServerFault = 3,
};

/// An answer before any fault: the HTTP status and the JSON envelope.
struct Answer {
    int status = 200;
    Engine::Json body;
};

/// What each protocol path does with the fields it was sent: checks them, stores what they report and
/// builds the answer. The settings file is read again for every answer that hands settings out, so an
/// edit takes effect without a restart.
class BackendProtocol {
public:
    BackendProtocol(Database& database, std::string settingsFile);

    /// The answer of the path ("initialize", "performance", "sessionEnd", "watchAd",
    /// "updatePlayerAdjustAttributes", "getPromotion", "click", "impression", "attributionClick") for
    /// the fields sent to fullPath. baseUrl is the address the client reached this server at; the
    /// promotion's links point there.
    Answer Handle(const std::string& name, const std::string& fullPath, const FormFields& fields,
                  const std::string& baseUrl);

private:
    Answer Initialize(const CheckedForm& form, ReceivedRequest request, const std::string& baseUrl);
    Answer GetPromotion(const CheckedForm& form, const ReceivedRequest& request, const std::string& baseUrl);
    Answer UpdateAttribution(const CheckedForm& form, const ReceivedRequest& request);

    Database& _database;
    std::string _settingsFile;
};

} // namespace DevBackend
