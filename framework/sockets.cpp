// winsock2.h must come before windows.h, which would otherwise bring in the older winsock.h.
#include <winsock2.h>

#include "framework/sockets.h"

#include <utility>

namespace zendral {
namespace {

int SystemStartup(WORD requested, WORD* granted) {
    WSADATA data{};
    const int result = WSAStartup(requested, &data);
    *granted = data.wVersion;
    return result;
}

void SystemCleanup() {
    WSACleanup();
}

}  // namespace

SocketsApi SocketsApi::System() {
    return {&SystemStartup, &SystemCleanup};
}

// Each start that succeeds is paired with one cleanup. A wrong version is released here at once;
// otherwise the returned session owns the cleanup. For example, asking for 0x0101 and being
// granted 0x0202 calls cleanup and yields nothing.
std::optional<SocketsSession> SocketsSession::Start(WORD version, const SocketsApi& api) {
    if (!api.startup || !api.cleanup) return std::nullopt;
    WORD granted = 0;
    if (api.startup(version, &granted) != 0) return std::nullopt;
    if (granted != version) {
        api.cleanup();
        return std::nullopt;
    }
    return SocketsSession(api.cleanup);
}

// The moved-from session is left holding null, so its destructor makes no second cleanup.
SocketsSession::SocketsSession(SocketsSession&& other) noexcept
    : cleanup(std::exchange(other.cleanup, nullptr)) {}

// Releases this session's own start before taking the other's, which keeps starts and cleanups
// balanced. The self check stops it cleaning up a session still in use.
SocketsSession& SocketsSession::operator=(SocketsSession&& other) noexcept {
    if (this != &other) {
        if (cleanup) cleanup();
        cleanup = std::exchange(other.cleanup, nullptr);
    }
    return *this;
}

SocketsSession::~SocketsSession() {
    if (cleanup) cleanup();
}

}  // namespace zendral
