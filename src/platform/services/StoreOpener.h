#pragma once
#include <string>
#include <vector>

namespace Engine {

/// The native store-page opener. On the desktop it writes the address it would open to the console
/// ("Opening store page: <address>"). Only http and https addresses are opened; characters outside
/// the safe set of an address are percent-encoded first.
class StoreOpener {
public:
    /// False (logged) when the address is not an http or https address.
    static bool Open(const std::string& url);
    /// The addresses opened in this engine, in order.
    static const std::vector<std::string>& Opened();
    /// The address with every character outside the unreserved and reserved sets percent-encoded.
    static std::string Encode(const std::string& url);
};

} // namespace Engine
