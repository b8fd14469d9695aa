// Draws one review picture of the built art: every frame of every sheet with its name and size,
// then every plain picture, each over a checker board that shows its transparent parts.
#pragma once

#include <string>
#include <vector>

namespace qbp::tools {

// `sheets` are descriptor paths; `files` are plain PNG/JPEG pictures. Pictures are shown at one
// pixel per design unit (`pixelsPerUnit` texture pixels make one). Throws std::runtime_error.
void writeContactSheet(const std::vector<std::string>& sheets, const std::vector<std::string>& files,
                       double pixelsPerUnit, const std::string& outputPath);

} // namespace qbp::tools
