// The description is the library's: its parser, names, hybrids, eigenstates of L_z, time
// reader, evolution, expectations and scale.
#include "state_description.h"

#include "command_line.h"
#include "fitting_scale.h"
#include "hybrid_orbitals.h"
#include "json_text.h"
#include "lz_eigenstate.h"
#include "orbital_names.h"
#include "page_time.h"
#include "state_expectations.h"
#include "state_expression.h"
#include "time_argument.h"
#include "time_evolution.h"

namespace sampler {

namespace {

// Writes a complete array, brackets included, so the caller must have just written the key it
// belongs to. DescribeState uses it for both the initial and the evolved terms.
void WriteTerms(JsonText& json, const orbital::ComplexSuperposition& terms) {
  json.OpenArray();
  for (const orbital::ComplexTerm& term : terms) {
    json.OpenObject().Key("coefficient").Number(term.coefficient.real());
    json.Key("imaginary").Number(term.coefficient.imag());
    json.Key("n").Integer(term.state.n).Key("l").Integer(term.state.l).Key("m").Integer(term.state.m);
    json.Key("name").String(orbital::OrbitalName(term.state)).CloseObject();
  }
  json.CloseArray();
}

// The eigenstates of L_z the page lists: every m != 0 of the first p, d and f shells, whose
// e^(i m phi) texts draw as the complex orbitals.
void WriteEigenstates(JsonText& json) {
  json.OpenArray();
  for (int l = 1; l <= 3; ++l) {
    // Starting at 1 leaves out m = 0, and each order gives +m before -m: l = 2 yields 1, -1, 2,
    // -2. Over the three shells that makes 2 + 4 + 6 = 12 entries.
    for (int order = 1; order <= l; ++order) {
      for (const int m : {order, -order}) {
        const orbital::OrbitalState state{l + 1, l, m};
        const std::vector<orbital::ComplexTerm> terms = orbital::LzEigenstate(state);
        const char* const sign = m > 0 ? " + i*" : " - i*";
        // Only the names come from the terms; the sign between them follows m and the coefficients
        // are not read. This needs LzEigenstate to return at least two terms, in the order the
        // text shows them.
        const std::string expansion = "(" + orbital::OrbitalName(terms[0].state) + sign +
                                      orbital::OrbitalName(terms[1].state) + ")/sqrt(2)";
        const std::string name = "[" + std::to_string(state.n) + "," + std::to_string(l) + "," +
                                 std::to_string(m) + "]";
        json.OpenObject().Key("name").String(name).Key("expansion").String(expansion);
        json.Key("m").Integer(m).CloseObject();
      }
    }
  }
  json.CloseArray();
}

std::string ErrorText(const std::string& error) {
  JsonText json;
  json.OpenObject().Key("error").String(error).CloseObject();
  return json.Text();
}

}  // namespace

// Expression and time are parsed before any output begins, so a refusal returns an object holding
// only the error, never a partial description. The expression's error wins when both are bad.
std::string DescribeState(std::string_view expression, std::string_view timeText) {
  const orbital::ParsedStateExpression parsed = orbital::ParseStateExpression(expression);
  if (!parsed.error.empty()) return ErrorText(parsed.error);
  const orbital::ParsedTime time = PageTime(timeText);
  if (!time.error.empty()) return ErrorText(time.error);
  const orbital::ComplexSuperposition atTime = orbital::AtTime(parsed.terms, time.time);
  JsonText json;
  json.OpenObject().Key("terms");
  WriteTerms(json, parsed.terms);
  json.Key("real").Boolean(orbital::IsReal(parsed.terms));
  json.Key("time").Number(time.time);
  json.Key("attoseconds").Number(time.time * orbital::attosecondsPerAtomicUnit);
  json.Key("termsAtTime");
  WriteTerms(json, atTime);
  // The energy can use the initial terms because evolution only turns each coefficient's phase and
  // leaves its squared magnitude alone. Radius and scale take the evolved terms, since
  // interference between terms can change with time.
  json.Key("energyEv").Number(orbital::MeanEnergyEv(parsed.terms));
  json.Key("meanRadius").Number(orbital::MeanRadius(atTime));
  json.Key("scale").Number(orbital::FittingScale(atTime));
  json.Key("count").Integer(static_cast<long long>(orbital::defaultPointCount));
  // This takes the initial terms together with the time, not atTime, which already carries the
  // phases. The key is absent when there is nothing to report.
  if (orbital::RealPartVanishes(parsed.terms, time.time))
    json.Key("notice").String(orbital::realPartVanishesNotice);
  // Node counts are written for a single orbital only, so a reader must expect both keys to be
  // missing. For n = 3, l = 1 they are 3 - 1 - 1 = 1 radial and 1 angular.
  if (parsed.terms.size() == 1) {
    const orbital::OrbitalState& state = parsed.terms.front().state;
    json.Key("radialNodes").Integer(state.n - state.l - 1).Key("angularNodes").Integer(state.l);
  }
  json.CloseObject();
  return json.Text();
}

std::string DescribeCatalogue() {
  JsonText json;
  json.OpenObject().Key("maxN").Integer(orbital::maxPrincipalQuantumNumber);
  json.Key("subshells").OpenArray();
  for (int l = 0; l <= 3; ++l) {
    json.OpenArray();
    // The shell l + 1 is the lowest that has this l, so the inner arrays run 1s, 2p, 3d, 4f and
    // their position gives l.
    for (const std::string& name : orbital::OrbitalNamesOfSubshell(l + 1, l)) json.String(name);
    json.CloseArray();
  }
  json.CloseArray().Key("hybrids").OpenArray();
  for (const orbital::HybridOrbital& hybrid : orbital::HybridOrbitals()) {
    json.OpenObject().Key("name").String(hybrid.name).Key("expansion").String(hybrid.expansion);
    json.Key("lobe").String(hybrid.lobe).CloseObject();
  }
  json.CloseArray().Key("eigenstates");
  WriteEigenstates(json);
  json.CloseObject();
  return json.Text();
}

}  // namespace sampler
