// Feeds arbitrary bytes to the three descriptor parsers of the drawing layer: sprite sheets,
// bitmap fonts and particle systems. The first byte picks the parser; the rest is the file.
// Whatever a parser accepts must hold the promises its header makes.
#include "engine/render/BitmapFont.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteSheet.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool promise) {
    if (!promise) std::abort();
}

void fuzzSheet(std::string_view text) {
    const auto sheet = engine::parseSpriteSheet(text);
    if (!sheet) return;
    check(!sheet->texture.empty());
    for (const auto& frame : sheet->frames) {
        check(!frame.name.empty());
        check(frame.rect.width > 0 && frame.rect.height > 0);
    }
}

void fuzzFont(std::string_view text) {
    const auto font = engine::parseBitmapFont(text);
    if (font) check(font->lineHeight > 0 && !font->pages.empty());
    for (const char32_t c : engine::decodeUtf8(text)) check(c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF));
}

void fuzzParticles(std::string_view text) {
    const auto particles = engine::parseParticleDescriptor(text);
    if (!particles) return;
    check(particles->maxParticles >= 0 && particles->maxParticles <= 10000);
    for (const float value : {particles->duration, particles->emissionRate, particles->lifespan, particles->speed,
                              particles->startSize, particles->endSize, particles->gravityX, particles->gravityY})
        check(std::isfinite(value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0: fuzzSheet(text); break;
    case 1: fuzzFont(text); break;
    default: fuzzParticles(text); break;
    }
    return 0;
}
