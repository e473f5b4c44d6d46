#include "tools/previews/PromotionPreview.h"

#include <json/value.h>

#include "engine/core/Log.h"
#include "engine/io/JsonReader.h"
#include "engine/network/HttpClient.h"
#include "platform/MobClickCpp.h"
#include "promotion/list/TavixAdsUI.h"
#include "services/TavixAdsMgr.h"
#include "services/UmengConfigMgr.h"
#include "ui/BackGround.h"

namespace {

TavixAdsMgr* manager() { return TavixAdsMgr::getInstance(); }

}  // namespace

PromotionPreview* PromotionPreview::create(const std::string& listUrl) {
    auto* scene = new PromotionPreview(listUrl);
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool PromotionPreview::init() {
    if (!Scene::init()) return false;
    BackGround* backdrop = BackGround::create();
    backdrop->createBgSprites(1, 255);
    addChild(backdrop);
    // The desktop serves no online switches: the promotion wants ads on.
    umeng::MobClickCpp::setConfigParams({{UmengConfigMgr::getUmengConfigKey(), R"({"ad_enable":"1"})"}});
    engine::HttpClient::Request request;
    request.url = _listUrl;
    request.tag = "promotion list";
    request.callback = [this](const engine::HttpResponse& response) {
        if (response.succeeded) listArrived(std::string(response.data.begin(), response.data.end()));
        else engine::logError("promotion preview: the list did not come: %s", response.errorBuffer.c_str());
    };
    // The preview is the program's only scene: the answer always finds it.
    engine::HttpClient::getInstance()->send(std::move(request));
    scheduleUpdate();
    return true;
}

void PromotionPreview::resolveLinks(Json::Value& entry, const std::string& listUrl) {
    std::string folder = listUrl.substr(0, listUrl.rfind('/') + 1);
    for (const char* key : {"icoC", "icoE", "imgC", "imgE"}) {
        if (!entry.isMember(key) || !entry[key].isString()) continue;
        std::string link = entry[key].asString();
        if (link.find("://") == std::string::npos) entry[key] = folder + link;
    }
}

void PromotionPreview::listArrived(const std::string& body) {
    const Json::Value list = engine::readJson(body, "the promotion list").value_or(Json::Value());
    if (!list.isArray()) {
        engine::logError("promotion preview: the list is not a JSON array");
        return;
    }
    for (Json::Value entry : list) {
        if (!entry.isObject()) continue;
        resolveLinks(entry, _listUrl);
        manager()->loadJsonConfig(entry, false);
    }
    _waiting = true;
}

void PromotionPreview::update(float) {
    if (!_waiting || engine::HttpClient::getInstance()->getPendingCount() > 0) return;
    _waiting = false;
    manager()->showTavixGameList(this, {0, 0});
    if (manager()->haveTavixAds()) TavixAdsUI::showOver(this, manager()->m_curAppInfo, false);
    else engine::logError("promotion preview: no app of the list can be promoted (no icon arrived?)");
}
