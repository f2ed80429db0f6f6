#include "framework/live_handles.h"

#include <gtest/gtest.h>

#include <utility>

#include "framework/gdi.h"
#include "framework/unique_handle.h"

namespace zendral {
namespace {

// What a long run reads to find a leak: each owner counts its handle from when it takes it until
// it releases it or gives it away, however it came by it and wherever it goes.
TEST(LiveHandles, OwnersCountWhatTheyHoldUntilTheyLetItGo) {
    const long fonts = LiveHandles(HandleKind::GdiObject);
    {
        CFont font;
        LOGFONTW description{};
        description.lfHeight = -12;
        ASSERT_TRUE(font.CreateIndirect(description));
        EXPECT_EQ(LiveHandles(HandleKind::GdiObject), fonts + 1);
        ASSERT_TRUE(font.CreateIndirect(description));  // the first one is deleted
        EXPECT_EQ(LiveHandles(HandleKind::GdiObject), fonts + 1);
        CFont moved(std::move(font));
        EXPECT_EQ(LiveHandles(HandleKind::GdiObject), fonts + 1);
        // Given away, the font is no longer ours to count, until an owner takes it again.
        HFONT given = moved.Detach();
        EXPECT_EQ(LiveHandles(HandleKind::GdiObject), fonts);
        const CFont again(given);
        EXPECT_EQ(LiveHandles(HandleKind::GdiObject), fonts + 1);
    }
    EXPECT_EQ(LiveHandles(HandleKind::GdiObject), fonts);

    // A handle written through Put() counts from the owner's next use.
    const long keys = LiveHandles(HandleKind::RegistryKey);
    {
        UniqueRegistryKey key;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, key.Put()),
                  ERROR_SUCCESS);
        ASSERT_TRUE(key);
        EXPECT_EQ(LiveHandles(HandleKind::RegistryKey), keys + 1);
        EXPECT_EQ(
            RegOpenKeyExW(HKEY_CURRENT_USER, L"No such key of Zendral", 0, KEY_READ, key.Put()),
            ERROR_FILE_NOT_FOUND);
        EXPECT_FALSE(key);
        EXPECT_EQ(LiveHandles(HandleKind::RegistryKey), keys);
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, key.Put()),
                  ERROR_SUCCESS);
    }
    // Released unused: counted and let go together.
    EXPECT_EQ(LiveHandles(HandleKind::RegistryKey), keys);
}

}  // namespace
}  // namespace zendral
