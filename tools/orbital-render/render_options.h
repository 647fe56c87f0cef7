// The command line of orbital-render.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "sampled_point_file.h"
#include "complex_superposition.h"
#include "tools/orbital-render/image_format.h"
#include "tools/orbital-render/surface_options.h"

// One turn of the viewer's spin (60 degrees a second) in seconds of running time.
inline constexpr double kSpinTurnSeconds = 6.0;
// At most 50 frames a second over one turn: players stretch shorter frames.
inline constexpr unsigned kMostFrames = 300;
// The nearest the wheel brings the eye, and the view's far plane.
inline constexpr double kNearestEyeDistance = 1.0;
inline constexpr double kFarthestEyeDistance = 100.0;

struct RenderOptions {
  std::string pointFile = "orbital_2s.dat";
  std::string state;               // an orbital or superposition to sample; empty: pointFile
  orbital::ComplexSuperposition sampledState;  // state, parsed
  std::uint64_t seed = orbital::defaultSeed;  // of the sampled points
  std::optional<double> scale;     // of the sampled points; none: the state's fitting scale
  std::optional<double> distance;  // of the eye from the target; none: one that fits
  std::string output = "orbital.png";
  ImageFormat format = ImageFormat::Png;  // by output's extension
  std::string effectFolder = ".";  // the folder that holds Kelvorn.fx
  std::string effectFile;          // an effect file drawn in Kelvorn.fx's place; "" for none
  double time = 0.0;               // seconds of running time of the (first) frame
  unsigned frames = 1;             // spread evenly over one turn from time
  unsigned width = 640;
  unsigned height = 480;
  bool spin = true;
  bool evolve = false;    // the frames show the sampled state's motion
  double stateSpan = 0;   // with evolve: atomic units of the state's time over the frames
  bool help = false;
  SurfaceOptions surface;
  bool drawImage = true;           // false for --export without -o
};

// Parses the arguments after the program name. On a mistake returns nothing and sets
// error to a message for the user.
std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& arguments,
                                                std::string* error);

// With kSurfaceUsage after it.
extern const char* const kRenderUsage;
