// iconSvg: the application icon as scalable SVG text for desktop integration, drawn from the same
// IconGeometry as the raster sizes, on a 512-unit canvas.
#pragma once

#include <string>

namespace podem::assetgen {

std::string iconSvg();

}  // namespace podem::assetgen
