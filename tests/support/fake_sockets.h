// A stand-in for Windows Sockets, so that tests can make the start-up check fail or succeed.
#pragma once

#include "framework/sockets.h"

namespace zendral::test {

// Grants what a test says and counts its releases. One per process: the system's interface is a
// pair of plain functions.
struct FakeSockets {
    static inline int result = 0;
    static inline WORD granted = MAKEWORD(1, 1);
    static inline int cleanups = 0;

    static void Reset(int startupResult, WORD grantedVersion) {
        result = startupResult;
        granted = grantedVersion;
        cleanups = 0;
    }
    static SocketsApi Api() {
        return {[](WORD, WORD* version) {
                    *version = granted;
                    return result;
                },
                [] { ++cleanups; }};
    }
};

}  // namespace zendral::test
