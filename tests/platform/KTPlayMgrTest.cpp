/*
 * Tests how a list of interstitial ids is read from an online parameter and how a stored index
 * moves through it. The text goes into the parameters first, and the manager's load takes it up
 * from there. The index lives in the key-value store, apart from the list, so it can point outside
 * it. Parameters and manager outlast a test, so the teardown empties both.
 */
#include <gtest/gtest.h>

#include "engine/io/KeyValueStore.h"
#include "platform/KTPlayMgr.h"
#include "platform/MobClickCpp.h"
#include "platform/TPlatform.h"
#include "tests/support/PlatformFixture.h"

namespace {

class KTPlay : public testing_support::PlatformTest {
protected:
    void loadList(const std::string& text) {
        umeng::MobClickCpp::setConfigParams({{"KT_INTERSTITIAL_LIST", text}});
        KTPlayMgr::getInstance()->load();
    }
    void TearDown() override {
        umeng::MobClickCpp::setConfigParams({});
        KTPlayMgr::getInstance()->load();
        PlatformTest::TearDown();
    }
    engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
};

TEST_F(KTPlay, TheKitIsAPlaceholder) {
    EXPECT_FALSE(TPlatform::isLoggedInKTPlay());
    TPlatform::loginKTPlay();
    TPlatform::showInterstitialNotification();
    EXPECT_TRUE(KTPlayMgr::getInstance()->interstitialIds().empty());
    EXPECT_STREQ(KTPlayMgr::getInstance()->getCurInterstitialID(), "");
    EXPECT_TRUE(java->calls().empty());
}

TEST_F(KTPlay, TheStoredIndexIsClampedIntoTheList) {
    struct Case {
        int stored, index, next;
    };
    // The step to the next id starts from the clamped index, not the stored one: with three ids 7
    // reads as 2 and wraps to 0, while -4 reads as 0 and moves to 1.
    const Case cases[] = {{7, 2, 0}, {-4, 0, 1}, {0, 0, 1}, {1, 1, 2}, {2, 2, 0}, {3, 2, 0}};
    loadList(R"(["a","b","c"])");
    for (const Case& c : cases) {
        store()->setIntegerForKey(KTPlayMgr::kIndexKey, c.stored);
        EXPECT_EQ(KTPlayMgr::getInstance()->getCurInterstitialIndex(), c.index) << c.stored;
        KTPlayMgr::getInstance()->setCurInterstitialIndex();
        EXPECT_EQ(store()->getIntegerForKey(KTPlayMgr::kIndexKey), c.next) << c.stored;
    }
    store()->setIntegerForKey(KTPlayMgr::kIndexKey, 1);
    EXPECT_STREQ(KTPlayMgr::getInstance()->getCurInterstitialID(), "b");
}

TEST_F(KTPlay, OnlyAJsonArrayGivesIds) {
    // Entries are judged one by one: the number becomes text, while the object and the inner array
    // are left out.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {R"(["x", 5, {"o":1}, ["y"], "z"])", {"x", "5", "z"}},
        {R"({"a":"b"})", {}},
        {"not json", {}},
        {"", {}},
        {std::string(2000, '[') + std::string(2000, ']'), {}},
    };
    for (const auto& [text, ids] : cases) {
        loadList(text);
        EXPECT_EQ(KTPlayMgr::getInstance()->interstitialIds(), ids) << text;
    }
    // With an empty list the index is 0, not -1, and the id is an empty text.
    store()->setIntegerForKey(KTPlayMgr::kIndexKey, 5);
    EXPECT_EQ(KTPlayMgr::getInstance()->getCurInterstitialIndex(), 0);
    EXPECT_STREQ(KTPlayMgr::getInstance()->getCurInterstitialID(), "");
}

}  // namespace
