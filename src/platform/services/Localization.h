#pragma once
#include <map>
#include <string>

namespace Engine {

/// The localization package: translations of terms ("RateUs/NativeTitle") from the terms file of
/// the assets ("localization/terms.json": a map of term to text), and global parameters that a
/// translation can ask to have applied ("{[AppName]}" becomes the parameter's value).
class Localization {
public:
    static constexpr const char* TermsFile = "localization/terms.json";

    /// The translation of the term; the term itself when the file lacks it (logged as a warning).
    static std::string Translate(const std::string& term, bool applyParameters = false);
    static void SetGlobalParameter(const std::string& name, const std::string& value);
    static std::string GlobalParameter(const std::string& name);
};

} // namespace Engine
