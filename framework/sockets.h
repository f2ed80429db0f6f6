// The Windows Sockets start-up test: the program needs Windows Sockets 1.1 to be startable,
// though it never opens a socket.
#pragma once

#include <optional>

#include "framework/win32.h"

namespace zendral {

// The two calls of Windows Sockets that the start-up makes, so that a test can stand in for a
// refusing or differently versioned Windows Sockets. `startup` returns WSAStartup's result and
// writes the version granted.
struct SocketsApi {
    int (*startup)(WORD requested, WORD* granted) = nullptr;
    void (*cleanup)() = nullptr;

    // The real ws2_32 calls.
    static SocketsApi System();
};

// A started Windows Sockets, released (WSACleanup) when the session ends. Move-only.
class SocketsSession {
public:
    // Starts Windows Sockets asking for `version` and succeeds only if exactly that version is
    // granted; a start that grants another version is released again at once.
    static std::optional<SocketsSession> Start(WORD version, const SocketsApi& api);

    SocketsSession(SocketsSession&& other) noexcept;
    SocketsSession& operator=(SocketsSession&& other) noexcept;
    SocketsSession(const SocketsSession&) = delete;
    SocketsSession& operator=(const SocketsSession&) = delete;
    ~SocketsSession();

private:
    explicit SocketsSession(void (*release)()) : cleanup(release) {}
    void (*cleanup)() = nullptr;
};

}  // namespace zendral
