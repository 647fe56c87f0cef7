// The page's time field as the tool's --time: an empty field is the tool without --time.
#pragma once

#include <string_view>

#include "time_argument.h"

namespace sampler {

orbital::ParsedTime PageTime(std::string_view text);

}  // namespace sampler
