/*
 * Checks how CreateBackend chooses: by name, refusing an unknown one with a reason in whyNot, or
 * without a name by what can show a window.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/backends/backend_list.h"
#include "platform/headless/headless_backend.h"

namespace platform::backends {
namespace {

bool IsHeadless(const Backend* backend) {
    // A null backend counts as not headless, since dynamic_cast keeps null.
    return dynamic_cast<const headless::HeadlessBackend*>(backend) != nullptr;
}

TEST(BackendListTest, ANameChoosesThatBackend) {
    std::string whyNot;
    const std::unique_ptr<Backend> backend = CreateBackend("headless", {}, whyNot);
    EXPECT_TRUE(IsHeadless(backend.get())) << whyNot;
}

TEST(BackendListTest, AnUnknownNameIsRefusedWithTheName) {
    std::string whyNot;
    EXPECT_EQ(CreateBackend("teletype", {}, whyNot), nullptr);
    EXPECT_EQ(whyNot, "no backend is named teletype");
}

// Unasked, the first backend that shows a window here: on SDL's dummy driver that is SDL's.
TEST(BackendListTest, UnaskedTheFirstThatShowsAWindowIsChosenNeverTheHeadlessOne) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string whyNot;
    const std::unique_ptr<Backend> backend = CreateBackend(std::nullopt, {}, whyNot);
    // Cleared before the assertion, because a failing ASSERT_NE leaves the test and the variable
    // would stay set for later ones.
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_NE(backend, nullptr) << whyNot;
    EXPECT_FALSE(IsHeadless(backend.get()));
}

}  // namespace
}  // namespace platform::backends
