/*
 * Tests the Windows Sockets session: a start succeeds only when startup succeeds and grants
 * version 1.1, a granted other version is cleaned up at once, and a failed startup is never
 * cleaned up. A fake API counts cleanups; the last test uses the system's.
 */
#include "framework/sockets.h"

#include <gtest/gtest.h>

#include "framework/app.h"
#include "tests/support/fake_sockets.h"

namespace zendral {
namespace {

using test::FakeSockets;

// One start: startup's return code, the version the fake grants, and whether a session should
// exist.
struct StartCase {
    int result;
    WORD granted;
    bool started;
    int cleanupsAtOnce;  // before the session ends
};

class SocketsStart : public testing::TestWithParam<StartCase> {};

TEST_P(SocketsStart, SucceedsOnlyWithVersionOneOneAndCleansUpExactlyOnce) {
    FakeSockets::Reset(GetParam().result, GetParam().granted);
    {
        const auto session = SocketsSession::Start(MAKEWORD(1, 1), FakeSockets::Api());
        EXPECT_EQ(session.has_value(), GetParam().started);
        EXPECT_EQ(FakeSockets::cleanups, GetParam().cleanupsAtOnce);
    }
    // A started session is released when it ends; a refused start is never released.
    const bool startupSucceeded = GetParam().result == 0;
    EXPECT_EQ(FakeSockets::cleanups, startupSucceeded ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SocketsStart,
                         testing::Values(StartCase{0, MAKEWORD(1, 1), true, 0},
                                         StartCase{0, MAKEWORD(2, 2), false, 1},
                                         StartCase{0, MAKEWORD(1, 0), false, 1},
                                         StartCase{10091 /* WSASYSNOTREADY */, 0, false, 0}));

// Records during InitInstance whether sockets started and how many cleanups had run, so the test
// shows the release comes after initialisation.
class SocketsApp : public CWinApp {
protected:
    bool InitInstance() override {
        startedInInit = StartSockets();
        cleanupsDuringRun = FakeSockets::cleanups;
        return false;
    }

public:
    bool startedInInit = false;
    int cleanupsDuringRun = -1;
};

TEST(SocketsStart, TheApplicationReleasesWindowsSocketsAtExit) {
    FakeSockets::Reset(0, MAKEWORD(1, 1));
    SocketsApp app;
    // The fake is set before Run, because StartSockets runs inside InitInstance.
    app.SetSocketsApiForTesting(FakeSockets::Api());
    app.Run();
    EXPECT_TRUE(app.startedInInit);
    EXPECT_EQ(app.cleanupsDuringRun, 0);
    EXPECT_EQ(FakeSockets::cleanups, 1);
}

TEST(SocketsStart, TheRealWindowsSocketsGrantsVersionOneOne) {
    EXPECT_TRUE(SocketsSession::Start(MAKEWORD(1, 1), SocketsApi::System()));
}

}  // namespace
}  // namespace zendral
