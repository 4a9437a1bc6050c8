#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/EventSystem.h"
#include "support/EngineTest.h"

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

inline void PrintTo(const Rgb& c, std::ostream* out) { *out << "rgb(" << c.r << "," << c.g << "," << c.b << ")"; }

// A 480 × 800 screen, a camera at (0, 0, -10) with a black background (80 pixels a unit), and a
// tiny atlas "solid" of plain 20 × 20 sprites: red, green, blue, white, and "wide" (40 × 20, white).
// Its sprites have 20 pixels a unit, so each square is one world unit: 80 screen pixels.
class DrawingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Each test starts from a fresh off-screen renderer: earlier pictures leave their
        // textures on it, which would count in what the texture cache keeps.
        Renderer::Shutdown();
        Screen::SetSize(480, 800);
        SpriteAtlas::Clear();
        EventSystem::Reset();
        Renderer::InstallDrawPhase();
        directory = std::filesystem::temp_directory_path() / ("chainlings_atlas_" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
        WriteAtlas();
        ASSERT_TRUE(SpriteAtlas::LoadFrom(directory.string(), "solid"));
        camera = GameObject::Create("MainCamera");
        camera->transform().SetPosition({0, 0, -10});
        camera->AddComponent<Camera>()->backgroundColor = Color::black();
    }
    void TearDown() override {
        EngineTest::TearDown();
        SpriteAtlas::Clear();
        Screen::SetSize(480, 800);
        Screen::SetSafeInsets({});
        std::filesystem::remove_all(directory);
    }

    static Rgb At(const RgbaImage& image, int x, int y) {
        const std::uint8_t* p = &image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }

    std::filesystem::path directory;
    GameObject* camera = nullptr;

private:
    void WriteAtlas() {
        // Squares side by side along the top row: red, green, blue, white, then the wide one.
        RgbaImage image{120, 20, std::vector<std::uint8_t>(120 * 20 * 4, 0)};
        const std::uint8_t colours[5][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {255, 255, 255}};
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 120; ++x) {
                int which = x < 80 ? x / 20 : 4;
                std::uint8_t* p = &image.pixels[(std::size_t(y) * 120 + std::size_t(x)) * 4];
                p[0] = colours[which][0], p[1] = colours[which][1], p[2] = colours[which][2], p[3] = 255;
            }
        ASSERT_TRUE(PngFile::Write((directory / "solid.png").string(), image));
        std::ofstream manifest(directory / "solid.atlas");
        manifest << "red\t0\t0\t20\t20\t0.5\t0.5\t20\n"
                    "green\t20\t0\t20\t20\t0.5\t0.5\t20\n"
                    "blue\t40\t0\t20\t20\t0.5\t0.5\t20\n"
                    "white\t60\t0\t20\t20\t0.5\t0.5\t20\n"
                    "wide\t80\t0\t40\t20\t0.5\t0.5\t20\n";
    }
};
