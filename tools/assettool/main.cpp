// qbp_assettool: the asset build's one program. Each sub-command turns sources into one part of the
// resource root; the CMake rules in tools/CMakeLists.txt call it once per output.
//
//   sheet    OUTDIR STEM SVG...               pack SVGs into OUTDIR/STEM.png + STEM.plist
//   picture  SVG OUT                          rasterise one SVG to OUT (.png or .jpg)
//   icon     SVG PIXELS OUT                   rasterise a square SVG to PIXELS × PIXELS
//   font     TTF CHARSET PIXELS OUTDIR STEM   bitmap font OUTDIR/STEM.fnt + STEM.png
//   contact  OUT [--sheets PLIST...] [--files PICTURE...]   the review picture
//   loudness CHANNELS RAW                     print "LUFS PEAK_DB" of a 48 kHz float32 file
//
// `--density D` before the command rasterises sheets, pictures and the bitmap font at D pixels per
// design unit instead of the resource root's 2 (the web page's lighter variant; its descriptors say
// their scale, so the game draws them at the same size).
#include "tools/assettool/BitmapFont.h"
#include "tools/assettool/ContactSheet.h"
#include "tools/assettool/Loudness.h"
#include "tools/assettool/Raster.h"
#include "tools/assettool/SheetPacker.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kDefaultPixelsPerUnit = 2.0;

std::string stemOf(const std::string& svgPath) {
    std::string name = std::filesystem::path(svgPath).filename().string();
    const std::string suffix = ".svg";
    if (name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        name.resize(name.size() - suffix.size());
    }
    return name;
}

int run(std::vector<std::string> args) {
    using namespace qbp::tools;
    double pixelsPerUnit = kDefaultPixelsPerUnit;
    if (args.size() >= 2 && args[0] == "--density") {
        pixelsPerUnit = std::stod(args[1]);
        if (!(pixelsPerUnit > 0.0)) return 2;
        args.erase(args.begin(), args.begin() + 2);
    }
    const std::string& command = args.empty() ? std::string() : args[0];
    if (command == "sheet" && args.size() >= 4) {
        SheetPacker packer;
        for (std::size_t i = 3; i < args.size(); ++i) {
            packer.add(stemOf(args[i]), rasteriseSvg(args[i], pixelsPerUnit));
        }
        packer.write(args[1], args[2], pixelsPerUnit);
        return 0;
    }
    if (command == "picture" && args.size() == 3) {
        savePicture(rasteriseSvg(args[1], pixelsPerUnit), args[2]);
        return 0;
    }
    if (command == "icon" && args.size() == 4) {
        // The source's width in units gives the scale that makes it the wanted number of pixels.
        const Image unit = rasteriseSvg(args[1], 1.0);
        const int pixels = std::stoi(args[2]);
        if (widthOf(unit) <= 0 || pixels <= 0) return 2;
        savePicture(rasteriseSvg(args[1], static_cast<double>(pixels) / widthOf(unit)), args[3]);
        return 0;
    }
    if (command == "font" && args.size() == 6) {
        std::ifstream in(args[2]);
        std::stringstream text;
        text << in.rdbuf();
        BitmapFontOptions options;
        options.ttfPath = args[1];
        for (char c : text.str()) {
            if (c >= 0x20 && c <= 0x7e && options.characters.find(c) == std::string::npos) {
                options.characters += c;
            }
        }
        // The pixel size is given at the default density.
        options.pixelSize =
            static_cast<int>(std::lround(std::stoi(args[3]) * pixelsPerUnit / kDefaultPixelsPerUnit));
        options.pixelsPerUnit = pixelsPerUnit;
        writeBitmapFont(options, args[4], args[5]);
        return 0;
    }
    if (command == "contact" && args.size() >= 2) {
        std::vector<std::string> sheets;
        std::vector<std::string> files;
        std::vector<std::string>* into = &sheets;
        for (std::size_t i = 2; i < args.size(); ++i) {
            if (args[i] == "--sheets") {
                into = &sheets;
            } else if (args[i] == "--files") {
                into = &files;
            } else {
                into->push_back(args[i]);
            }
        }
        writeContactSheet(sheets, files, pixelsPerUnit, args[1]);
        return 0;
    }
    if (command == "loudness" && args.size() == 3) {
        const LoudnessResult result = measureLoudness(readRawFloats(args[2]), std::stoi(args[1]));
        std::printf("%.2f %.2f\n", result.lufs, result.peakDb);
        return 0;
    }
    std::cerr
        << "usage: qbp_assettool sheet|picture|font|contact|loudness ... (see tools/assettool/main.cpp)\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "qbp_assettool: " << error.what() << "\n";
        return 1;
    }
}
