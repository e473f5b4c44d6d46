#include "promotion/managers/VedioAdsMgr.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "platform/TPlatform.h"
#include "ui/UIHelper.h"

namespace {

const VideoWithTypeProperty kTipsCap{5, 28800, "Last_Get_Max_Tips_Time"};
const VideoWithTypeProperty kStageCap{20, 43200, "Last_Get_Max_Stage_Time"};

// The stored start of a window in whole seconds; now when there is none, or
// when what is stored cannot be a time (a damaged store).
int64_t windowStart(const std::string& key, int64_t now) {
    double stored = engine::KeyValueStore::getInstance()->getDoubleForKey(key, double(now));
    if (!std::isfinite(stored) || std::fabs(stored) > 1e15) {
        engine::logWarning("video window start under %s is not a time; the window starts now", key.c_str());
        return now;
    }
    return int64_t(stored);
}

}  // namespace

VedioAdsMgr* VedioAdsMgr::getInstance() {
    static VedioAdsMgr* instance = new VedioAdsMgr();
    return instance;
}

VedioAdsMgr::VedioAdsMgr() { load(); }

void VedioAdsMgr::load() {
    TPlatform::initVungle();
    TPlatform::initUnity();
}

bool VedioAdsMgr::isVedioReady() {
    // Each network in turn from the rotation's place; the ready one keeps it.
    for (size_t tried = 0; tried < m_videoTypes.size(); ++tried) {
        if (isVedioReady(m_videoTypes[size_t(m_curVideoIndex)])) return true;
        addCurVedioIndex();
    }
    return false;
}

bool VedioAdsMgr::isVedioReady(VideoType type) {
    switch (type) {
    case UnityAds:
        return TPlatform::isCanShow();
    case Vungle:
        return TPlatform::isVunglePlayable();
    }
    return false;
}

void VedioAdsMgr::playVideo(VideoType type) {
    switch (type) {
    case UnityAds:
        TPlatform::playUnityVideo(true);
        break;
    case Vungle:
        TPlatform::playVungleVideo();
        break;
    }
}

void VedioAdsMgr::addCurVedioIndex() {
    m_curVideoIndex = m_curVideoIndex + 1 >= int(m_videoTypes.size()) ? 0 : m_curVideoIndex + 1;
}

bool VedioAdsMgr::playVedioGetTips(int& count) { return playVedioFor(count, Tips); }

bool VedioAdsMgr::playVedioGetStage(int& count) { return playVedioFor(count, Stage); }

bool VedioAdsMgr::playVedioFor(int& count, VideoWithType kind) {
    if (!isVedioReady() || !isCanPlayTimeWithType(count, kind)) return false;
    playVideo(m_videoTypes[size_t(m_curVideoIndex)]);
    addCurVedioIndex();
    return true;
}

bool VedioAdsMgr::isCanPlayTimeWithType(int& count, VideoWithType kind) {
    return isCanPlayTime(count, kind == Stage ? kStageCap : kTipsCap);
}

bool VedioAdsMgr::isCanPlayTime(int& count, const VideoWithTypeProperty& property) {
    auto* store = engine::KeyValueStore::getInstance();
    int64_t now = UIHelper::nowSeconds();
    int64_t last = windowStart(property.key, now);
    if (last == now) store->setDoubleForKey(property.key, double(now));
    if (now - last > property.periodSeconds) {
        count = 0;
        store->setDoubleForKey(property.key, double(now));
        return true;
    }
    if (count >= property.maxCount) return false;
    ++count;
    return true;
}
