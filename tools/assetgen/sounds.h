// The game's WAVE resources, as float samples ready to be written.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct NamedSound {
    std::string name;
    std::vector<float> samples;   // mono, at the synthesis rate
};

std::vector<NamedSound> makeSounds();

}  // namespace assetgen
