#pragma once

#include <string>

#include <json/value.h>

#include "engine/nodes/Scene.h"

// A developer scene for looking at the cross-promotion screens with real
// pictures: it fetches a promotion list (a JSON array of app entries whose
// picture links may be relative to the list's own address), hands it to the
// cross-promotion manager with ads switched on, and once the pictures are in
// shows the entrance and opens the popup for the first app.
class PromotionPreview : public engine::Scene {
public:
    static PromotionPreview* create(const std::string& listUrl);
    bool init() override;
    void update(float dt) override;

    // The entry's picture links, made absolute against the list's address.
    static void resolveLinks(Json::Value& entry, const std::string& listUrl);

private:
    explicit PromotionPreview(std::string listUrl) : _listUrl(std::move(listUrl)) {}
    void listArrived(const std::string& body);

    std::string _listUrl;
    bool _waiting = false;  // for the pictures of the list
};
