// The star burst of a won block style: the descriptor parses, names a texture that decodes, and
// describes a short one-shot burst rather than an endless stream.
#include "AssetRoot.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

namespace qbp::assetcheck {
namespace {

TEST(Particles, TheStarBurstIsAShortOneShotWithATexture) {
    const auto path = resolve("particalStar.plist");
    ASSERT_TRUE(path.has_value());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path->c_str()));
    const pugi::xml_node p = doc.child("particles");
    ASSERT_TRUE(p);

    const auto texture = path->parent_path() / p.attribute("texture").as_string();
    SDL_Surface* picture = IMG_Load(texture.c_str());
    ASSERT_NE(picture, nullptr) << texture;
    SDL_FreeSurface(picture);

    const double duration = p.attribute("duration").as_double();
    EXPECT_GT(duration, 0);
    EXPECT_LE(duration, 1.0);
    const int burst = static_cast<int>(duration * p.attribute("emissionRate").as_double());
    EXPECT_GE(burst, 20);
    EXPECT_LE(burst, p.attribute("maxParticles").as_int() + 1);
    const double life = p.attribute("lifespan").as_double();
    EXPECT_GT(life - p.attribute("lifespanVariance").as_double(), 0.2);
    EXPECT_LT(life + p.attribute("lifespanVariance").as_double(), 1.5);
    EXPECT_GE(p.attribute("angleVariance").as_double(), 180); // radial
    EXPECT_GT(p.attribute("startSize").as_double(), 0);
    const std::string blend = p.attribute("blend").as_string();
    EXPECT_TRUE(blend == "normal" || blend == "additive") << blend;
}

} // namespace
} // namespace qbp::assetcheck
