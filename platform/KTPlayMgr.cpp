#include "platform/KTPlayMgr.h"

#include "engine/core/Log.h"
#include "engine/io/JsonReader.h"
#include "engine/io/KeyValueStore.h"
#include "platform/MobClickCpp.h"

KTPlayMgr::KTPlayMgr() { load(); }

KTPlayMgr* KTPlayMgr::getInstance() {
    static KTPlayMgr* instance = new KTPlayMgr();
    return instance;
}

void KTPlayMgr::load() {
    _ids.clear();
    std::string text = umeng::MobClickCpp::getConfigParams("KT_INTERSTITIAL_LIST");
    if (text.empty()) return;
    const Json::Value list = engine::readJson(text, "KT_INTERSTITIAL_LIST").value_or(Json::Value());
    if (!list.isArray()) {
        engine::logWarning("KT_INTERSTITIAL_LIST is not a JSON array; no interstitial ids");
        return;
    }
    for (const Json::Value& id : list) {
        if (id.isObject() || id.isArray()) {
            engine::logWarning("KT_INTERSTITIAL_LIST holds an entry that is not text; skipped");
            continue;
        }
        _ids.push_back(id.asString());
    }
}

int KTPlayMgr::getCurInterstitialIndex() {
    int count = int(_ids.size());
    int index = engine::KeyValueStore::getInstance()->getIntegerForKey(kIndexKey, 0);
    // The order matters: an empty list gives -1 here and 0 below. A stored 5 with three ids
    // becomes 2.
    if (index >= count) index = count - 1;
    if (index < 0) index = 0;
    return index;
}

void KTPlayMgr::setCurInterstitialIndex() {
    int index = getCurInterstitialIndex();
    auto* store = engine::KeyValueStore::getInstance();
    // With three ids the position goes 0, 1, 2, 0.
    store->setIntegerForKey(kIndexKey, index < int(_ids.size()) - 1 ? index + 1 : 0);
    store->flush();
}

const char* KTPlayMgr::getCurInterstitialID() {
    if (_ids.empty()) return "";
    // The pointer belongs to _ids, so the next load() makes it invalid.
    return _ids[size_t(getCurInterstitialIndex())].c_str();
}
