// orbital-sampler.wasm: orbital-sample's library for the page, as a module of its own. The
// page asks it to describe a state and to sample the very point file that
// `orbital-sample STATE --seed S [--time T]` writes on Linux (10000 points at the fitting
// scale of the state at that time, z up), and hands that file to the viewer as a picked one.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "command_line.h"
#include "fitting_scale.h"
#include "orbital_names.h"
#include "page_time.h"
#include "sampled_point_file.h"
#include "state_description.h"
#include "state_expression.h"

namespace {

// The last answer: a description, a name, a point file or a message; valid until the next
// call.
std::string answer;

// The point file of the request, or the message saying why there is none.
bool SamplePointFile(const char* expression, const char* seedText, const char* timeText) {
  const orbital::ParsedStateExpression state = orbital::ParseStateExpression(expression);
  if (!state.error.empty()) {
    answer = state.error;
    return false;
  }
  const orbital::ParsedSeed seed = orbital::ParseSeed(seedText);
  if (!seed.error.empty()) {
    answer = seed.error;
    return false;
  }
  const orbital::ParsedTime time = sampler::PageTime(timeText);
  if (!time.error.empty()) {
    answer = time.error;
    return false;
  }
  char* bytes = nullptr;
  std::size_t size = 0;
  std::FILE* stream = open_memstream(&bytes, &size);
  if (stream == nullptr) {
    answer = "no memory for the points";
    return false;
  }
  const double scale = orbital::FittingScale(state.terms, time.time);
  const orbital::PointFileRequest request{state.terms, orbital::defaultPointCount, seed.seed,
                                          scale, orbital::AxisOrder::zUp, time.time};
  std::string problem = orbital::WritePointFile(request, stream, "the page's memory");
  const bool closed = std::fclose(stream) == 0;
  if (problem.empty() && !closed) problem = "no memory for the points";
  if (problem.empty()) {
    answer.assign(bytes, size);
  } else {
    answer = problem;
  }
  std::free(bytes);
  return problem.empty();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* orbital_describe_state(const char* expression,
                                                        const char* time) {
  answer = sampler::DescribeState(expression, time);
  return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* orbital_describe_catalogue() {
  answer = sampler::DescribeCatalogue();
  return answer.c_str();
}

// The orbital's name for valid n, l, m with l <= 3; empty otherwise.
EMSCRIPTEN_KEEPALIVE const char* orbital_state_name(int n, int l, int m) {
  const orbital::OrbitalState state{n, l, m};
  answer = orbital::DescribeInvalidState(state).empty() ? orbital::OrbitalName(state) : "";
  return answer.c_str();
}

// The length of the point file at orbital_answer(), or minus the length of the message
// there that says why there is none.
EMSCRIPTEN_KEEPALIVE int orbital_sample_points(const char* expression, const char* seed,
                                                const char* time) {
  const bool written = SamplePointFile(expression, seed, time);
  const int length = static_cast<int>(answer.size());
  return written ? length : -length;
}

EMSCRIPTEN_KEEPALIVE const char* orbital_answer() { return answer.data(); }

}  // extern "C"
