// The command line of orbital-render.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct RenderOptions {
  std::string pointFile = "orbital_2s.dat";
  std::string output = "orbital.png";
  std::string effectFolder = ".";  // the folder that holds Kelvorn.fx
  std::string effectFile;          // an effect file drawn in Kelvorn.fx's place; "" for none
  double time = 0.0;               // seconds of running time of the frame
  unsigned width = 640;
  unsigned height = 480;
  bool spin = true;
  bool help = false;
};

// Parses the arguments after the program name. On a mistake returns nothing and sets
// error to a message for the user.
std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& arguments,
                                                std::string* error);

extern const char* const kRenderUsage;
