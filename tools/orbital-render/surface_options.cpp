// --surface's value is optional: the next argument is its P when it looks like a number.
#include "tools/orbital-render/surface_options.h"

#include <cctype>

#include "tools/orbital-render/whole_text_number.h"

// Turns command-line words into a SurfaceOptions, and that into the SurfaceRequest the mesher is
// given. ReadSurfaceOption claims the words it knows and leaves the index on the last one used, so
// a caller's loop can step on by one. Mistakes come back as text, with an empty string for none.
// The grid's default is settled only in Request, because it depends on --export, which may follow
// --grid on the command line. CheckSurfaceOptions judges combinations, so it belongs after the
// last argument.
const char* const kSurfaceUsage =
    "\n"
    "The wave function's own pictures (with --state):\n"
    "  --surface [P]    draw the boundary surface instead of the cloud: psi = +psi*\n"
    "                   and psi = -psi* in the cloud's sign colours, lit and opaque,\n"
    "                   where the region |psi| > psi* holds P of the probability\n"
    "                   (0 < P < 1, default 0.9); spins and animates as the cloud.\n"
    "                   A complex state has one surface, |psi| = psi*, coloured by\n"
    "                   the sign of Re psi (the colour changes where Re psi = 0);\n"
    "                   with --evolve a surface per frame, of the state then\n"
    "  --slice PLANE    draw psi on a plane through the state instead: x=C, y=C, z=C,\n"
    "                   or a normal and an offset NX,NY,NZ=C (C in Bohr radii); the\n"
    "                   signs (of Re psi) in the cloud's colours, brighter where\n"
    "                   |psi|^2 is larger (a key beside it, per cubic Bohr radius),\n"
    "                   nodal lines black, the nucleus marked (a ring at its nearest\n"
    "                   point on a plane beside it)\n"
    "  --export FILE    write the boundary surface (at --surface's P) as a mesh, in\n"
    "                   Bohr radii: .glb (glTF, y up: physics z is glTF's y; two\n"
    "                   materials, one per sign, and normals), .stl (binary, z up; both\n"
    "                   signs' closed surfaces in one solid, normals outward) or .obj\n"
    "                   (y up as glTF; objects 'positive' and 'negative' with normals\n"
    "                   and vertex colours); replaced only once complete. A complex\n"
    "                   state's one surface is coloured vertex by vertex, purple where\n"
    "                   Re psi > 0 and cyan where it is negative: the glTF's COLOR_0\n"
    "                   under a white material, the OBJ's one object 'surface'.\n"
    "                   Without -o no picture is drawn\n"
    "  --grid N         points along the longest side of the grid the surface is found\n"
    "                   on (16 to 320; default 64 for a picture, 128 with --export):\n"
    "                   finer for a smoother mesh\n";

namespace {

// A number, or what a user means as one ("90%", "1.5", "-0.1").
bool LooksLikeNumber(const std::string& text) {
  // An empty text gives first = 0 and fails the size test below, so it is no number. "-0.1" is
  // tested at its "0", while "-o" is tested at "o" and stays an option for the caller to read.
  const std::size_t first = text[0] == '-' || text[0] == '+' ? 1 : 0;
  return first < text.size() && (std::isdigit(static_cast<unsigned char>(text[first])) || text[first] == '.');
}

std::string ReadProbability(const std::string& value, SurfaceOptions& options) {
  double probability = 0;
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  // "90%" ends here either way: it does not parse, or 90 is above 1.
  if (!ParseWhole(value, &probability) || !(probability > 0 && probability < 1))
    return "--surface takes the enclosed probability P, a number between 0 and 1 such as 0.9, not '" +
           value + "'";
  options.probability = probability;
  return {};
}

std::string ReadGrid(const std::string& value, SurfaceOptions& options) {
  int points = 0;
  // The message and the usage text spell the limits out as numbers, so they have to change along
  // with the two constants.
  if (!ParseWhole(value, &points) || points < kFewestGridPoints || points > kMostGridPoints)
    return "--grid needs a whole number of points from 16 to 320, not '" + value + "'";
  options.gridPoints = points;
  return {};
}

}  // namespace

SurfaceRequest SurfaceOptions::Request() const {
  // With --export and no --grid the finer default holds even when a picture is drawn as well,
  // since both use the same surface. An explicit --grid overrides either default.
  const int defaultGrid = exportPath.empty() ? kDefaultPictureGridPoints : kDefaultExportGridPoints;
  return {probability.value_or(kDefaultEnclosedProbability), gridPoints.value_or(defaultGrid)};
}

bool ReadSurfaceOption(const std::vector<std::string>& arguments, std::size_t& at,
                       SurfaceOptions& options, std::string* error) {
  // A reference to the element, not to the index: it still names the option after ++at has moved
  // to the value.
  const std::string& option = arguments[at];
  if (option == "--surface") {
    // Set before any value is read, because a filled probability is also what marks --surface as
    // given. A refused P leaves this default in place beside the error.
    options.probability = kDefaultEnclosedProbability;
    if (at + 1 < arguments.size() && LooksLikeNumber(arguments[at + 1]))
      *error = ReadProbability(arguments[++at], options);
    return true;
  }
  // Not one of ours: at and error are untouched, so the caller can try its other options.
  if (option != "--slice" && option != "--export" && option != "--grid") return false;
  if (at + 1 == arguments.size()) {
    *error = "'" + option + "' needs a value";
    return true;
  }
  // Taken whatever it starts with, since a plane such as "-1,0,0=2" begins with a minus.
  const std::string& value = arguments[++at];
  if (option == "--slice") {
    options.sliceText = value;
    options.slice = ParseSlicePlane(value, error);
    if (!options.slice) *error = "--slice: " + *error;
  } else if (option == "--export") {
    // A good path leaves *error as it was, whereas --grid overwrites it, so error should be empty
    // on entry and looked at after each option.
    const std::optional<MeshFormat> format = MeshFormatOfPath(value);
    if (format) {
      options.exportPath = value;
      options.exportFormat = *format;
    } else {
      *error = "--export needs a file ending in .glb, .stl or .obj, not '" + value + "'";
    }
  } else {
    *error = ReadGrid(value, options);
  }
  return true;
}

std::string CheckSurfaceOptions(const SurfaceOptions& options, bool stateGiven, bool framesGiven) {
  if (options.WantsWaveFunction() && !stateGiven)
    return "--surface, --slice, --export and --grid need --state: they draw the wave function, "
           "which a point file does not hold";
  // Only --surface clashes with --slice. --export beside --slice passes: the mesh goes to its file
  // and the slice is the picture.
  if (options.probability && options.slice)
    return "give --surface or --slice: the picture is one of them";
  if (options.slice && framesGiven) return "--frames turns the cloud or the surface; a slice is one picture";
  return {};
}
