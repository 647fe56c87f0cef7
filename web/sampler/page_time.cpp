// A blank field asks for no time, as a missing --time does; anything else is read as the tool
// reads its argument.
#include "page_time.h"

namespace sampler {

orbital::ParsedTime PageTime(std::string_view text) {
  if (text.empty()) return {};
  return orbital::ParseTimeArgument(text);
}

}  // namespace sampler
