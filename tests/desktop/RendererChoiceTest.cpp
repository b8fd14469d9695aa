/*
 * Checks the two inputs to the choice of renderer: how a driver's GL_RENDERER string is classed as
 * software or hardware, and what the --renderer option parses to. Both are tested on plain
 * strings, so no window or graphics driver is needed.
 */
#include "desktop/CommandLine.h"
#include "engine/platform/sdl/SdlWindowRenderer.h"

#include <gtest/gtest.h>

namespace {

// The GL_RENDERER strings of real drivers: Mesa's CPU rasterisers give way to SDL's software
// renderer, a GPU's (Mesa's own hardware drivers among them) keeps OpenGL.
TEST(RendererChoice, TellsSoftwareRasterisersFromGpus) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // Single words cannot decide: the AMD string contains LLVM just as llvmpipe's does, and the
    // Intel one contains Mesa just as "Mesa swrast" does. An empty name counts as hardware.
    for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                          Case{"Software Rasterizer", true}, Case{"Mesa swrast", true},
                          Case{"GDI Generic", true}, Case{"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
                          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                          Case{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false}, Case{"", false}}) {
        EXPECT_EQ(engine::SdlWindowRenderer::isSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
    }
}

TEST(RendererChoice, TheOptionNamesADriverOrLeavesTheChoiceToTheWindow) {
    EXPECT_EQ(desktop::parseCommandLine({"--renderer=software"}).options.renderer, "software");
    EXPECT_EQ(desktop::parseCommandLine({"--renderer", "opengl"}).options.renderer, "opengl");
    // Both auto and a missing option give an empty string, the one value that means no driver was
    // named.
    const auto automatic = desktop::parseCommandLine({"--renderer=auto"});
    ASSERT_EQ(automatic.status, desktop::ParseStatus::Run);
    EXPECT_TRUE(automatic.options.renderer.empty());
    EXPECT_TRUE(desktop::parseCommandLine({}).options.renderer.empty());
    // Names are matched with their case, and an empty value is an error, not another way to write
    // auto.
    for (const char* bad : {"vulkan", "Software", ""})
        EXPECT_EQ(desktop::parseCommandLine({std::string("--renderer=") + bad}).status, desktop::ParseStatus::Error)
            << bad;
}

} // namespace
