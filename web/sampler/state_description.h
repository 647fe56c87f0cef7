// What the page shows of a state beside its cloud, as JSON: the normalised terms with their
// names, the terms at the time shown, the mean energy and radius, the node counts of a single
// orbital, and the scale its cloud is drawn at; or the tool's own message for an expression
// or time it refuses.
#pragma once

#include <string>
#include <string_view>

namespace sampler {

// {"terms":[{"coefficient":re,"imaginary":im,"n":n,"l":l,"m":m,"name":"2p_x"}...],
//  "real":whether every coefficient is real,"time":T,"attoseconds":T in as,
//  "termsAtTime":[the terms times e^(-i E_n T)...],"energyEv":E,"meanRadius":r at T,
//  "scale":k at T,"count":points[,"notice":"..."][,"radialNodes":a,"angularNodes":b]} or
//  {"error":"..."}, with the tool's notice where the real part, and so every sign, is 0:
// the points are those the page samples of it. An empty time is time 0. A name is empty for
// l > 3, which has none.
std::string DescribeState(std::string_view expression, std::string_view time);

// The orbital names and hybrids the tool knows, as its --help lists them:
// {"maxN":16,"subshells":[["1s"],["2p_x",...],...],"hybrids":[{"name":"sp",
//  "expansion":"(-2s + 2p_z)/sqrt(2)","lobe":"+z"},...],"eigenstates":[{"name":"[2,1,1]",
//  "expansion":"(2p_x + i*2p_y)/sqrt(2)","m":1},...]}.
std::string DescribeCatalogue();

}  // namespace sampler
