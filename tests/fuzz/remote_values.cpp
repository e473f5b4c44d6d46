// The remote values on any answer, in memory, as the desktop stand-in of the
// Java part hands them over: the online switches, the interstitial list, the
// red envelope and the ad configuration all take the same text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/DesktopJava.h"
#include "platform/JavaMethods.h"
#include "platform/KTPlayMgr.h"
#include "platform/MobClickCpp.h"
#include "services/AVOSConfigMgr.h"
#include "services/AdsMgr.h"
#include "services/UmengConfigMgr.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
std::string answer;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::setUp();
    auto java = std::make_shared<platform::DesktopJava>(false);
    java->answerWith(platform::java::ads::getAVOSConfig,
                     [](const platform::JavaArgs&) { return std::optional<platform::JavaValue>(answer); });
    platform::JavaBridge::setBackend(java);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    answer.assign(reinterpret_cast<const char*>(data), size);
    umeng::MobClickCpp::setConfigParams({{UmengConfigMgr::getUmengConfigKey(), answer}, {"KT_INTERSTITIAL_LIST", answer}});

    UmengConfigMgr* switches = UmengConfigMgr::getInstance();
    switches->reset();
    switches->isADEnabled();
    switches->isFollowEnabled();
    switches->getUpUrl();
    switches->isCanShowOfficialDown();
    switches->getUpdes();

    KTPlayMgr::getInstance()->load();
    KTPlayMgr::getInstance()->getCurInterstitialID();

    AVOSConfigMgr* config = AVOSConfigMgr::getInstance();
    config->reset();
    AdsMgr::getInstance()->reset();
    config->loadAdsConfig();
    config->loadAdsConfig();  // the ad half runs once the red envelope has answered
    config->getIsShowRedpack();
    fuzz_support::check(config->getRedpackStr().empty() == config->getRedPackInfo().accounts.empty(),
                        "a code is offered exactly when there are codes");
    return 0;
}
