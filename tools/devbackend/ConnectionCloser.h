#pragma once

namespace DevBackend {

/// Shuts down, without closing it, this process's TCP connection between the two ports, so the peer
/// sees the connection end without an answer while the server still owns the socket. False when no
/// such connection is found.
bool ShutDownConnection(int localPort, int remotePort);

} // namespace DevBackend
