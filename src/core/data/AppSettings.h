#pragma once
#include <optional>
#include <string>

namespace Tovane::Data {

/// The per-app values that are settings rather than code: the backend's base address, store and SDK
/// identifiers. Read from "config/app.json" in the assets folder; TOV_BACKEND_URL (when set) and
/// then SetBackendUrl (the command line) override the backend address. An empty backend address
/// means there is no backend: the game runs offline.
struct AppSettings {
    std::string backendUrl;
    /// The social SDK's application id.
    std::string facebookId;
    /// The attribution SDK's application token.
    std::string adjustAppToken;
    /// The attribution event token of the first session.
    std::string adjustFirstSessionEventToken;
    /// The app's store identifier (appended to the store page prefixes).
    std::string appStoreId;
    std::string appLinkDomain;
    std::string urlScheme;
    std::string appStoreUrlPrefix;
    std::string playStoreUrlPrefix;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("backendUrl", self.backendUrl);
        field("facebookId", self.facebookId);
        field("adjustAppToken", self.adjustAppToken);
        field("adjustFirstSessionEventToken", self.adjustFirstSessionEventToken);
        field("appStoreId", self.appStoreId);
        field("appLinkDomain", self.appLinkDomain);
        field("urlScheme", self.urlScheme);
        field("appStoreUrlPrefix", self.appStoreUrlPrefix);
        field("playStoreUrlPrefix", self.playStoreUrlPrefix);
    }

    /// The file below the assets folder.
    static constexpr const char* FilePath = "config/app.json";

    /// This app's settings: the file, read on first use, with the overrides applied.
    static const AppSettings& Get();
    /// Overrides the backend address for the rest of the process.
    static void SetBackendUrl(std::string url);

    /// Reads a settings file. A missing file, text that is not a JSON object or a value of the wrong
    /// kind is logged as an error; what could not be read stays empty.
    static AppSettings Read(const std::string& file);
};

} // namespace Tovane::Data
