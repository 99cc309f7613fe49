/*
 * Turns a checked form into stored rows and a JSON answer. A request is first checked against the
 * field table of its path; a bad form ends there with status 400 and touches neither settings nor
 * database. Initialisation, promotion requests and attribution updates then take their own route,
 * while the remaining paths are recorded and answered with a bare success. Faults of the settings
 * file or the database are thrown from below and become status 500 in one place. Every answer
 * starts from the same envelope with the result code.
 */
#include "BackendProtocol.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "DevSettings.h"

namespace DevBackend {
namespace {

using enum FieldKind;

// The fields each path accepts, in the order the client sends them.
const std::map<std::string, std::vector<FieldRule>>& PathFields() {
    // The flag at the end of a rule says whether the field is required. The map is built on the
    // first call and lives until the program ends, so the returned reference stays valid. A new
    // path needs an entry here even if it is merely recorded, because Handle looks its rules up by
    // name.
    static const std::map<std::string, std::vector<FieldRule>> fields{
        {"initialize",
         {{"gameId", Int, true},
          {"platform", Int, true},
          {"environment", Int, true},
          {"deviceId", Text, true},
          {"advertiserId", Text, true},
          {"userAge", Int, true},
          {"lang", Text, true},
          {"deviceModel", Text, true},
          {"deviceOs", Text, true},
          {"crossPromotionId", Text, false},
          {"crossPromotionSource", Text, false},
          {"refSource", Text, true},
          {"adjustId", Text, false},
          {"refCampaign", Text, false},
          {"refAdGroup", Text, false},
          {"refCreative", Text, false}}},
        {"performance",
         {{"playerId", Long, true},
          {"gameId", Int, true},
          {"deviceModel", Text, true},
          {"deviceOs", Text, true},
          {"qualitySetting", Int, true},
          {"initialFps", Int, true},
          {"finalFps", Int, true}}},
        {"sessionEnd", {{"playerId", Long, true}, {"duration", Int, true}}},
        {"watchAd",
         {{"playerId", Long, true},
          {"adType", Int, true},
          {"ecpm", Double, true},
          {"adNetwork", Text, true}}},
        {"updatePlayerAdjustAttributes",
         {{"playerId", Long, true},
          {"adjustId", Text, false},
          {"refSource", Text, false},
          {"refCampaign", Text, false},
          {"refAdGroup", Text, false},
          {"refCreative", Text, false}}},
        {"getPromotion",
         {{"playerId", Long, true},
          {"gameId", Int, true},
          {"shownPromotions", Text, true},
          {"platform", Int, true},
          {"lastPromotionId", Text, false}}},
        {"click",
         {{"playerId", Long, true},
          {"gameId", Int, true},
          {"promotionId", Text, true},
          {"platform", Int, true}}},
        {"impression", {{"promotionId", Text, true}}},
        {"attributionClick", {{"promotionId", Text, true}}},
    };
    return fields;
}

Answer Envelope(ResultCode code, int status = 200) {
    return {status, Engine::Json{{"ServerReturnCode", static_cast<int>(code)}}};
}

Answer Failure(ResultCode code, int status, const std::string& message) {
    // Starts from the envelope so that a failure carries ServerReturnCode like a success, with the
    // message added after it.
    Answer answer = Envelope(code, status);
    answer.body["message"] = message;
    return answer;
}

std::string EscapedQueryValue(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The loop variable must be unsigned: a negative char would be undefined for isalnum, and the
    // shift below could index before the hex digits.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // Writes the high four bits and then the low four. A slash is 0x2F, giving digits 2
            // and 15, so it becomes %2F and a file name stays a single path segment.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The seven keys the client needs, in the order it lists them.
Engine::Json PromotionJson(const Promotion& promotion, const std::string& baseUrl) {
    // The id is escaped because it goes into a query: a raw ampersand would start a new field when
    // the link is followed.
    const std::string query = "?promotionId=" + EscapedQueryValue(promotion.id);
    return Engine::Json{
        {"id", promotion.id},
        {"gameId", promotion.gameId},
        {"videoUrl", baseUrl + "/crossPromotion/videos/" + EscapedQueryValue(promotion.videoFile)},
        {"gameName", promotion.gameName},
        {"impressionUrl", baseUrl + "/crossPromotion/impression" + query},
        {"storeUrl", promotion.storeUrl},
        {"adjustUrl", baseUrl + "/crossPromotion/attributionClick" + query},
    };
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // For "12,15" the pieces are "12" from 0 to 2 and "15" from 3 to 5; start then becomes 6, past
    // the size of 5, and the loop ends. An empty text gives no pieces, while a trailing comma
    // gives an empty last piece, since start may equal the size.
    while (start <= text.size() && !text.empty()) {
        // find returns npos, the largest size, when no comma is left; min turns that into the end
        // of the text so that the last piece is taken too.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return pieces;
}

// The first promotion not shown yet; once all were shown, the one after the last shown, round the list.
const Promotion& NextPromotion(const std::vector<Promotion>& promotions, const std::string& shownText,
                               const std::string& lastId) {
    // The list must not be empty, because the fallback below returns its front. The result refers
    // into the caller's vector, which has to outlive it.
    const std::vector<std::string> shown = SplitAtCommas(shownText);
    for (const Promotion& promotion : promotions)
        if (std::find(shown.begin(), shown.end(), promotion.id) == shown.end()) return promotion;
    const auto last = std::find_if(promotions.begin(), promotions.end(),
                                   [&](const Promotion& promotion) { return promotion.id == lastId; });
    // An id that is empty or no longer in the settings starts the list again, as does the last
    // entry. With 12 and 15 configured, 15 leads back to 12.
    if (last == promotions.end() || last + 1 == promotions.end()) return promotions.front();
    return *(last + 1);
}

} // namespace

BackendProtocol::BackendProtocol(Database& database, std::string settingsFile)
    : _database(database), _settingsFile(std::move(settingsFile)) {}

Answer BackendProtocol::Handle(const std::string& name, const std::string& fullPath, const FormFields& fields,
                               const std::string& baseUrl) {
    // The name must be a key of the table: at throws for others, and this line is outside the try
    // block. The check has to come first, since the handlers dereference required fields without
    // testing them.
    const std::string problem = CheckedForm::Check(fields, PathFields().at(name));
    if (!problem.empty()) return Failure(ResultCode::BadRequest, 400, problem);
    const CheckedForm form(fields);
    // Keeps the full path and not the short name, so stored requests are looked up by the path the
    // client used.
    ReceivedRequest request{fullPath, std::nullopt, fields};
    // Paths without this field, such as initialize and impression, leave the player id unset.
    if (form.Text("playerId")) request.playerId = form.Long("playerId");
    try {
        if (name == "initialize") return Initialize(form, std::move(request), baseUrl);
        if (name == "getPromotion") return GetPromotion(form, request, baseUrl);
        if (name == "updatePlayerAdjustAttributes") return UpdateAttribution(form, request);
        // The remaining paths need no work beyond storage, so a newly added report path lands here
        // by default.
        _database.Record(request);
        return Envelope(ResultCode::Success);
    } catch (const SettingsError& error) {
        return Failure(ResultCode::ServerFault, 500, error.what());
    } catch (const DatabaseError& error) {
        return Failure(ResultCode::ServerFault, 500, error.what());
    }
}

Answer BackendProtocol::Initialize(const CheckedForm& form, ReceivedRequest request,
                                   const std::string& baseUrl) {
    // Loaded before the device is registered, so a broken settings file fails the request without
    // leaving a player behind.
    const DevSettings settings = LoadSettings(_settingsFile);
    // gameId and platform have passed the check for 32-bit integers, so narrowing them to int
    // loses nothing.
    const std::int64_t playerId = _database.RegisterDevice(static_cast<int>(form.Long("gameId")),
                                                           static_cast<int>(form.Long("platform")),
                                                           *form.Text("deviceId"), std::move(request));
    Answer answer = Envelope(ResultCode::Success);
    answer.body["playerId"] = playerId;
    // Both travel as JSON text inside the envelope.
    answer.body["gameSettings"] = settings.gameSettings.dump();
    answer.body["settings"] = settings.settings.dump();
    // Settings that are not configured are left out of the answer instead of being sent as null.
    if (settings.qualitySetting) answer.body["qualitySetting"] = *settings.qualitySetting;
    if (!settings.promotions.empty())
        answer.body["crossPromotion"] = PromotionJson(settings.promotions.front(), baseUrl);
    if (settings.abTestId) answer.body["abTestId"] = *settings.abTestId;
    if (settings.abTestGroup) answer.body["abTestGroup"] = *settings.abTestGroup;
    return answer;
}

Answer BackendProtocol::GetPromotion(const CheckedForm& form, const ReceivedRequest& request,
                                     const std::string& baseUrl) {
    const DevSettings settings = LoadSettings(_settingsFile);
    // Recorded before the list is examined, so a request that finds no promotion is stored as
    // well. A settings file that cannot be loaded throws earlier and stores nothing.
    _database.Record(request);
    if (settings.promotions.empty()) return Failure(ResultCode::NoPromotion, 200, "no promotion to show");
    const Promotion& next = NextPromotion(settings.promotions, *form.Text("shownPromotions"),
                                          form.Text("lastPromotionId").value_or(""));
    Answer answer = Envelope(ResultCode::Success);
    // The promotion's keys sit next to the result code.
    answer.body.update(PromotionJson(next, baseUrl));
    return answer;
}

Answer BackendProtocol::UpdateAttribution(const CheckedForm& form, const ReceivedRequest& request) {
    // The five values are matched by position and share one type, so the compiler would not notice
    // two of them swapped. Fields that were not sent are passed on as empty optionals, which is
    // how an update can leave them unchanged.
    _database.UpdateAttribution({form.Text("adjustId"), form.Text("refSource"), form.Text("refCampaign"),
                                 form.Text("refAdGroup"), form.Text("refCreative")},
                                request);
    return Envelope(ResultCode::Success);
}

} // namespace DevBackend
