#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"

namespace engine {
struct HttpResponse;
}
namespace Json {
class Value;
}

// What the cross-promotion managers share about their list of apps: the
// rotation over the apps that are not installed (starting where a picture
// arrived last), the search of one round of the list for an app whose icon is
// cached, and the install gift of the app shown last.
//
// A manager derives from it with itself as Manager. It holds m_curAppInfo and
// m_allAppInfos (records with isNull), and says for one app: idOf (its
// identity), nameOf (its name), isHadInstallApp, isAppInfoHaveUrl (usable for
// the icon search), hasIconFile and requestIcon.
template <class Manager>
class PromotionList {
public:
    // The next app that is not installed, or the empty record. From the
    // rotation's place to the end of the list, then from the top.
    auto getShowAppInfo() {
        auto& list = self().m_allAppInfos;
        if (m_nextIndex >= 0) {
            m_curIndex = size_t(m_nextIndex);
            m_nextIndex = -1;
        }
        size_t start = m_curIndex;
        for (size_t step = 0; step < list.size(); ++step) {
            const auto& app = list[(start + step) % list.size()];
            if (!self().isHadInstallApp(app)) {
                auto found = app;
                m_curIndex = getAppIndex(found);
                return found;
            }
        }
        return decltype(self().m_curAppInfo)();
    }

    bool loadNextIconFile() {
        auto& current = self().m_curAppInfo;
        current = {};
        current = getShowAppInfo();
        return !current.isNull;
    }

    // Whether the current app, or one found by stepping on (one round at most),
    // has its icon cached; the missing icons found on the way are asked for.
    bool haveLocalIconFile() {
        Manager& m = self();
        for (size_t steps = 1; !m.m_allAppInfos.empty(); ++steps) {
            bool usable = m.isAppInfoHaveUrl(m.m_curAppInfo);
            if (usable && m.hasIconFile(m.m_curAppInfo)) return true;
            if (usable) m.requestIcon(m.m_curAppInfo);
            addCurVedioIndex();
            loadNextIconFile();
            // Whatever the installed answers do meanwhile.
            if (steps >= m.m_allAppInfos.size() || m_curIndex == m_startIndex || isHaveSameId()) break;
        }
        return false;
    }

    void addCurVedioIndex() { m_curIndex = m_curIndex + 1 >= self().m_allAppInfos.size() ? 0 : m_curIndex + 1; }

    bool isHaveSameId() const {
        const auto& list = self().m_allAppInfos;
        for (size_t i = 0; i < list.size(); ++i)
            for (size_t j = i + 1; j < list.size(); ++j)
                if (Manager::idOf(list[i]) == Manager::idOf(list[j])) return true;
        return false;
    }

    // The index of the first entry with the app's identity; 0 when none.
    template <class App>
    size_t getAppIndex(const App& app) const {
        const auto& list = self().m_allAppInfos;
        for (size_t i = 0; i < list.size(); ++i)
            if (Manager::idOf(list[i]) == Manager::idOf(app)) return i;
        return 0;
    }

    // The app shown before the rotation's place; the empty record on an empty list.
    auto getLastAppInfo() const {
        const auto& list = self().m_allAppInfos;
        if (list.empty()) return decltype(self().m_curAppInfo)();
        return m_curIndex == 0 ? list.back() : list[m_curIndex - 1];
    }

    // The app shown last is installed and has not had its gift.
    bool isCanGift() const {
        if (self().m_allAppInfos.empty()) return false;
        auto last = getLastAppInfo();
        return self().isHadInstallApp(last) &&
               !engine::KeyValueStore::getInstance()->getBoolForKey(giftKey(Manager::nameOf(last)), false);
    }

    void setHaveGift() {
        if (self().m_allAppInfos.empty()) return;
        engine::KeyValueStore::getInstance()->setBoolForKey(giftKey(Manager::nameOf(getLastAppInfo())), true);
    }

    // The install gift's key-value key: a remote name must not name one of the game's own settings.
    static std::string giftKey(const std::string& name) { return kGiftKeyPrefix + name; }
    static constexpr const char* kGiftKeyPrefix = "TAVIX_GIFT_";

protected:
    // An app can be promoted now: it becomes current and the rotation moves on
    // past it. Otherwise the current app is where the search stopped.
    bool promoteNext() {
        if (!loadNextIconFile()) return false;
        m_startIndex = m_curIndex;
        if (!haveLocalIconFile()) return false;
        addCurVedioIndex();
        return true;
    }
    // A picture of the app arrived: the next pick starts there.
    template <class App>
    void pictureArrived(const App& app) {
        m_nextIndex = long(getAppIndex(app));
    }
    void resetRotation() {
        m_curIndex = m_startIndex = 0;
        m_nextIndex = -1;
    }

    size_t m_curIndex = 0;    // the rotation's place
    size_t m_startIndex = 0;  // where the running icon search began
    long m_nextIndex = -1;    // where the next pick starts; -1: at the rotation's place

private:
    Manager& self() { return static_cast<Manager&>(*this); }
    const Manager& self() const { return static_cast<const Manager&>(*this); }
};

namespace promotion_list {

// Pictures larger than this on a side are not kept.
inline constexpr int kMaxPictureSide = 2048;

// The texts of an entry's array member, in order; no array gives none.
std::vector<std::string> messages(const Json::Value& entry, const char* name);
// One of the messages at random, drawn as rand() / 2^31 * 10 in single
// precision; "" for no messages.
std::string pickMessage(const std::vector<std::string>& messages);
// Writes an arrived picture to path as a PNG without alpha, then removes the
// oldest cached pictures while they take more than
// PlatformSettings::kPromotionCacheBytes; false, with a log line naming the
// app, when the request failed, the answer is no picture or the picture is
// larger than kept.
bool savePicture(const engine::HttpResponse& response, const std::string& path, const std::string& app);
// Opens an app's store link when it is a web or store link; otherwise logs and opens nothing.
void openStoreLink(const std::string& link, const std::string& app);

}  // namespace promotion_list
