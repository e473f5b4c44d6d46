/*
 * Builds a small screen that turns a CSV table into its enciphered form or back. Two boxes take
 * the table and the output folder, and each button passes their texts to convert(), which does the
 * work and reports through the log. The converted file keeps the table's name, so the folder is
 * what keeps it apart from the source.
 */
#include "tools/EncryptTool.h"

#include <filesystem>
#include <functional>
#include <system_error>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "storage/EncryptUtil.h"

namespace {

constexpr const char* kBoxPicture = "white_block_round.png";
constexpr engine::Color4B kBackdrop{128, 128, 128, 255};
constexpr engine::Color3B kBoxText{128, 128, 128};
constexpr engine::Color3B kButtonTitle{255, 0, 0};
constexpr engine::Size kButtonSize{160, 50};
constexpr float kButtonTitleSize = 20;
constexpr int kBoxZOrder = 2;

// The parent owns the box; the returned pointer is only borrowed and is good as long as the parent
// keeps it.
engine::ui::EditBox* createBox(engine::Node* parent, engine::Size size, engine::Vec2 at, const char* placeholder) {
    engine::ui::EditBox* box = engine::ui::EditBox::create(size, kBoxPicture);
    box->setInputMode(engine::ui::EditBox::InputMode::ANY);
    box->setFontColor(kBoxText);
    box->setPlaceholderFontColor(kBoxText);
    box->setPlaceHolder(placeholder);
    box->setPosition(at);
    parent->addChild(box, kBoxZOrder);
    return box;
}

void createButton(engine::Node* parent, const char* title, engine::Vec2 at, std::function<void()> action) {
    engine::ui::Button* button = engine::ui::Button::create(kBoxPicture);
    // Nine-part scaling stretches the middle of the picture, so its corners keep their shape at
    // 160 x 50.
    button->setScale9Enabled(true);
    button->setContentSize(kButtonSize);
    button->setTitleText(title);
    button->setTitleFontSize(kButtonTitleSize);
    button->setTitleColor(kButtonTitle);
    button->setPosition(at);
    button->addTouchEventListener([action](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // Touch listeners hear every phase; acting on ENDED alone runs the action once per tap and
        // not at all when the touch is cancelled.
        if (type == engine::ui::Widget::TouchEventType::ENDED) action();
    });
    parent->addChild(button);
}

// Compares the files and not the spelling of their paths, so two paths that lead to one file
// match. The error code form does not throw: a target that does not exist yet gives false, which
// lets the conversion go on.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

}  // namespace

engine::Scene* EncryptTool::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

EncryptTool* EncryptTool::create() { return engine::createAutoreleased<EncryptTool>(); }

bool EncryptTool::init() {
    BaseLayer::init();
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    float w = visible.width, h = visible.height;
    // Order -1 puts the backdrop behind the boxes and buttons.
    addChild(engine::LayerColor::create(kBackdrop), -1);

    engine::Size boxSize{w, h * 0.2f};
    engine::ui::EditBox* source = createBox(this, boxSize, {w * 0.5f, h * 0.8f}, "目标CSV");
    engine::ui::EditBox* output = createBox(this, boxSize, {w * 0.5f, h * 0.5f}, "输出路径");
    // The layer holds the boxes, and the buttons die with it.
    createButton(this, "加密", {w * 0.25f, h * 0.16f},
                 [source, output] { convert(source->getText(), output->getText(), true); });
    createButton(this, "解密", {w * 0.75f, h * 0.16f},
                 [source, output] { convert(source->getText(), output->getText(), false); });
    return true;
}

// "data/levels.csv" with folder "out" gives "out/levels.csv"; a source without a slash is used
// whole. Only '/' counts as a separator.
std::string EncryptTool::targetPath(const std::string& source, const std::string& folder) {
    size_t slash = source.rfind('/');
    return folder + "/" + (slash == std::string::npos ? source : source.substr(slash + 1));
}

// Returns true only after the file is written. Each check comes before the write, so a refused
// conversion leaves the target as it was.
bool EncryptTool::convert(const std::string& source, const std::string& folder, bool encrypt) {
    const char* verb = encrypt ? "encrypt" : "decrypt";
    if (source.empty() || folder.empty()) {
        engine::logWarning("EncryptTool: give the table and the output folder to %s", verb);
        return false;
    }
    // The target is a path as typed, while the source may be a name for the search paths to find,
    // so the source is resolved to its full path before the two are compared.
    std::string target = targetPath(source, folder);
    // Writing over the table being read would lose it.
    if (sameFile(engine::FileSystem::getInstance()->fullPathForFilename(source), target)) {
        engine::logWarning("EncryptTool: %s is the table itself; choose another output folder", target.c_str());
        return false;
    }
    // Decrypting reads the enciphered table; encrypting reads the plain one.
    std::string text = EncryptUtil::loadCSVFile(source, !encrypt).text;
    if (text.empty()) {
        // Missing, empty, or not whole DES blocks: an empty result would only
        // replace whatever the target held.
        engine::logWarning("EncryptTool: %s gives no table to %s; nothing written", source.c_str(), verb);
        return false;
    }
    // Loading gets !encrypt and writing gets encrypt, so the text in between is plain in both
    // directions and just one of the two steps applies the cipher.
    if (!EncryptUtil::writeToFile(text, target, encrypt)) {
        engine::logError("EncryptTool: could not write %s", target.c_str());
        return false;
    }
    engine::log(engine::LogLevel::Info, "EncryptTool: wrote %s", target.c_str());
    return true;
}
