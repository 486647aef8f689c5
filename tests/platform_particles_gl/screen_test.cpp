// The test screen: each of the game's six effects in a cell of its own, run for a
// quarter of a second at 240 updates a second ("Fly" moving along a line, as a flying
// product does) and drawn once; every cell must show particles, and the frame drawn
// with the generated library matches its golden picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "particle_fixtures.h"
#include "platform/graphics/graphics.h"
#include "platform/particles/particle_templates.h"
#include "platform/services.h"
#include "tests/platform_gl/xvfb.h"
#include "tests/support/golden.h"

namespace {

const std::string kBuiltLibrary =
    std::string(BWD_BINARY_DIR) + "/share/bramblewick-deza/data/resources/";

// The generated library of the build, or else a hand-made one.
String LibraryFolder(const particles_test::TempDir& dir) {
    if (std::filesystem::exists(kBuiltLibrary + "effects.eff"))
        return plat::FromUtf8(kBuiltLibrary);
    std::string body;
    for (const char* name : {"Fly", "End", "Star", "Trophy", "Combo", "Harvest"}) {
        body += particles_test::EffectXml(name, "", "", "BLENDMODE=\"4\" HANDLE_CENTERED=\"1\"",
                                          particles_test::Key("AMOUNT", 0, 200) +
                                              particles_test::Key("LIFE", 0, 600) +
                                              particles_test::Key("BASE_SPEED", 0, 80) +
                                              particles_test::Key("EMISSION_RANGE", 0, 360) +
                                              particles_test::Key("BASE_SIZE_X", 0, 8) +
                                              particles_test::Key("BASE_SIZE_Y", 0, 8));
    }
    particles_test::WriteLibrary(dir, "effects.eff", body);
    return plat::FromUtf8(dir.Path().string() + "/");
}

TEST(ParticleScreen, ShowsTheSixEffects) {
    bwdtest::Xvfb server;
    particles_test::TempDir dir;
    plat::InstallPlatform(plat::Backend::Null);
    plat::Platform().graphics = plat::CreateGraphics(plat::Backend::Real);
    ASSERT_TRUE(plat::OpenGraphics(1024, 768, 0, 60));

    const String folder = LibraryFolder(dir);
    const bool generated = plat::ToUtf8(folder) == kBuiltLibrary;
    const auto templates = plat::LoadParticleEffects(folder);
    ASSERT_TRUE(templates.Complete()) << plat::ToUtf8(templates.Problem());

    auto manager = plat::CreateParticleManager(5000);
    manager->SetScreenSize(1024, 768);
    manager->SetOrigin(512, 384, 1);
    manager->Seed(7);
    const std::pair<plat::EffectPtr, const char16_t*> six[] = {
        {templates.fly, u"Fly"},     {templates.end, u"End"},
        {templates.star, u"Star"},   {templates.trophy, u"Trophy"},
        {templates.combo, u"Combo"}, {templates.harvest, u"Harvest"}};
    std::vector<plat::EffectPtr> running;
    for (int i = 0; i < 6; ++i) {
        auto e = plat::CopyEffect(six[i].first, manager, 0);
        e->SetX(float(171 + 341 * (i % 3)));
        e->SetY(float(192 + 384 * (i / 3)));
        manager->addeffect(e);
        running.push_back(e);
    }
    // A quarter of a second; the flying product crosses its cell from left to right.
    for (int i = 0; i < 60; ++i) {
        running[0]->SetX(60.0f + 4.0f * float(i));
        manager->Update();
    }

    plat::SetClsColor(24, 32, 48);
    plat::Cls();
    manager->DrawParticles(1.0f);
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(1.0f);
    plat::SetScale(1.0f, 1.0f);
    plat::SetRotation(0.0f);
    for (int i = 0; i < 6; ++i)
        plat::DrawText(six[i].second, float(12 + 341 * (i % 3)), float(12 + 384 * (i / 3)));
    plat::PixmapPtr shot = plat::GrabPixmap(0, 0, 1024, 768);
    plat::Flip(0);
    ASSERT_TRUE(shot);
    plat::SavePixmapPNG(
        shot,
        plat::FromUtf8((std::filesystem::path(BWD_BINARY_DIR) / "particles_screen.png").string()));

    // Every cell (below its label) holds pixels that are not the background.
    for (int i = 0; i < 6; ++i) {
        int lit = 0;
        const int x0 = 341 * (i % 3), y0 = 384 * (i / 3) + 40;
        for (int y = y0; y < y0 + 330; y += 2)
            for (int x = x0; x < x0 + 341; x += 2)
                if ((shot->ReadPixel(x, y) & 0xffffffu) != 0x182030u) ++lit;
        EXPECT_GT(lit, 20) << plat::ToUtf8(six[i].second);
    }
    // The hand-made stand-in library has no picture to match.
    if (generated) {
        EXPECT_EQ(bwdtest::MatchGolden(shot, "effects_screen"), "");
    }
    manager->ClearAll();
    plat::ShutdownPlatform();
}

}  // namespace
