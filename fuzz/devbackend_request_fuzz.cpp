// The local backend's request parsing: the first byte picks the path, the rest is the form (the body of
// a POST, the query of a GET). A form the client's encoder writes from the decoded fields must decode as
// the same fields, and every answer must be the protocol's envelope.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "BackendProtocol.h"
#include "Database.h"
#include "Faults.h"
#include "FormFields.h"
#include "platform/net/WWWForm.h"
#include "support/RoundTrip.h"

namespace {

constexpr const char* Paths[] = {
    "initialize",   "performance", "sessionEnd", "watchAd",         "updatePlayerAdjustAttributes",
    "getPromotion", "click",       "impression", "attributionClick"};

std::string Encoded(const DevBackend::FormFields& fields) {
    Engine::WWWForm form;
    for (const auto& [name, value] : fields)
        form.AddField(name, value);
    return form.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string path = Paths[data[0] % std::size(Paths)];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const DevBackend::FormFields fields = DevBackend::DecodeForm(text);
    FuzzSupport::CheckRoundTrip(
        "the form fields", fields,
        [](const std::string& written) { return std::optional(DevBackend::DecodeForm(written)); }, Encoded);

    DevBackend::Database database(":memory:");
    DevBackend::BackendProtocol protocol(database, TOV_DEVBACKEND_DIR "/settings.json");
    const DevBackend::Answer answer = protocol.Handle(path, "/" + path, fields, "http://127.0.0.1:8080");
    (void)DevBackend::FaultedBody(DevBackend::FaultMode::None, answer.body); // as the server sends it
    const auto code = answer.body.find("ServerReturnCode");
    if (code == answer.body.end() || !code->is_number_integer())
        FuzzSupport::Fail("the answer to " + path, "it has no integer ServerReturnCode", answer.body.dump());
    return 0;
}
