/*
 * Stands in for a social SDK that cannot start: Init throws without calling either callback, so a
 * caller learns of the failure only from the exception, and IsInitialized stays false afterwards.
 */
#pragma once
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/services/SocialSdk.h"

namespace ServicesTests {

/// A social SDK whose start raises an error.
struct ThrowingSocialSdk final : Engine::SocialSdk {
    void Init(const std::string&, const std::string&, std::function<void(bool)>,
              std::function<void(bool)>) override {
        throw std::runtime_error("no app id");
    }
    bool IsInitialized() const override { return false; }
    void ActivateApp() override {}
    void LogAppEvent(const std::string&, double, const Engine::Json&) override {}
};

} // namespace ServicesTests
