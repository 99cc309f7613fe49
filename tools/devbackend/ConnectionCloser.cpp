/*
 * Walks the process's own descriptors under /proc/self/fd and shuts down the first one whose
 * socket joins the two given ports. Each entry's file name is the descriptor number; Connects asks
 * it for its local and peer address. Only ports are compared, never addresses.
 */
#include "ConnectionCloser.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace DevBackend {
namespace {

// The -1 lies outside the port range, so a socket of another family matches no real port.
int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

bool Connects(int fd, int localPort, int remotePort) {
    sockaddr_storage local{}, remote{};
    socklen_t localSize = sizeof local, remoteSize = sizeof remote;
    // These calls fail for plain files, pipes and the listening socket, which is how such
    // descriptors are passed over.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) return false;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &remoteSize) != 0) return false;
    return PortOf(local) == localPort && PortOf(remote) == remotePort;
}

} // namespace

bool ShutDownConnection(int localPort, int remotePort) {
    // The HTTP library hands its handlers no socket, so the connection is found by its two ports.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        int fd = -1;
        try {
            fd = std::stoi(entry.path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        if (Connects(fd, localPort, remotePort)) return shutdown(fd, SHUT_RDWR) == 0;
    }
    return false;
}

} // namespace DevBackend
