// What the application's tests share: a Windows Sockets stand-in and the program's texts.
#pragma once

#include "framework/sockets.h"

namespace zendral::test {

inline constexpr char kMainCaption[] = "Quorvane";

// A Windows Sockets that grants what a test says and counts its releases.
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
