// The review sheet: every picture on one page with its name.
#pragma once

#include <vector>

#include "tools/assetgen/picture.h"

namespace assetgen {

Picture makeContactSheet(const std::vector<NamedPicture>& pictures);

}  // namespace assetgen
