// The description is the library's: its parser, names, hybrids, expectations and scale.
#include "state_description.h"

#include "command_line.h"
#include "fitting_scale.h"
#include "hybrid_orbitals.h"
#include "json_text.h"
#include "orbital_names.h"
#include "state_expectations.h"
#include "state_expression.h"

namespace sampler {

std::string DescribeState(std::string_view expression) {
  const orbital::ParsedStateExpression parsed = orbital::ParseStateExpression(expression);
  JsonText json;
  json.OpenObject();
  if (!parsed.error.empty()) {
    json.Key("error").String(parsed.error).CloseObject();
    return json.Text();
  }
  json.Key("terms").OpenArray();
  for (const orbital::ComplexTerm& term : parsed.terms) {
    json.OpenObject().Key("coefficient").Number(term.coefficient.real());
    json.Key("imaginary").Number(term.coefficient.imag());
    json.Key("n").Integer(term.state.n).Key("l").Integer(term.state.l).Key("m").Integer(term.state.m);
    json.Key("name").String(orbital::OrbitalName(term.state)).CloseObject();
  }
  json.CloseArray();
  json.Key("energyEv").Number(orbital::MeanEnergyEv(parsed.terms));
  json.Key("meanRadius").Number(orbital::MeanRadius(parsed.terms));
  json.Key("scale").Number(orbital::FittingScale(parsed.terms));
  json.Key("count").Integer(static_cast<long long>(orbital::defaultPointCount));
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
    for (const std::string& name : orbital::OrbitalNamesOfSubshell(l + 1, l)) json.String(name);
    json.CloseArray();
  }
  json.CloseArray().Key("hybrids").OpenArray();
  for (const orbital::HybridOrbital& hybrid : orbital::HybridOrbitals()) {
    json.OpenObject().Key("name").String(hybrid.name).Key("expansion").String(hybrid.expansion);
    json.Key("lobe").String(hybrid.lobe).CloseObject();
  }
  json.CloseArray().CloseObject();
  return json.Text();
}

}  // namespace sampler
