// The new player's road drawn headless at 640 x 1136, every frame, in a process of
// its own, so that its memory is the game's alone: prints the peak resident size
// the process reached ("peak_kB N") for the road benchmark to read. Exits 1 when
// the road got stuck, 2 when it could not start.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/ShippedGame.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/SDLRenderer.h"
#include "tests/support/GameLaunch.h"
#include "tests/support/PlayerRoad.h"

namespace {

long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

}  // namespace

int main() {
    engine::setLogQuiet(true);
    game_bench::HeadlessGame game("flippath-road-memory-setup");
    std::unique_ptr<engine::SDLRenderer> renderer = engine::SDLRenderer::createHeadless(640, 1136);
    if (!renderer) return 2;
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(renderer.get());
    const std::string folder = (std::filesystem::temp_directory_path() / "flippath-road-memory").string() + "/";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    testing_support::GameLaunch launch(folder);
    if (!launch.launch({640, 1136})) return 2;
    testing_support::serveRoadSwitches();
    const testing_support::Reached road = testing_support::newPlayersRoad();
    const long peak = peakKilobytes();
    director->end();
    director->setRenderer(nullptr);
    std::filesystem::remove_all(folder, ignored);
    if (!road) {
        std::fprintf(stderr, "road_memory: %s\n", road.why.c_str());
        return 1;
    }
    std::printf("peak_kB %ld\n", peak);
    return 0;
}
