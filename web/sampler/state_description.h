// What the page shows of a state beside its cloud, as JSON: the normalised terms with their
// names, the mean energy and radius, the node counts of a single orbital, and the scale its
// cloud is drawn at; or the tool's own message for an expression it refuses.
#pragma once

#include <string>
#include <string_view>

namespace sampler {

// {"terms":[{"coefficient":c,"n":n,"l":l,"m":m,"name":"2p_x"}...],"energyEv":E,
//  "meanRadius":r,"scale":k,"count":points[,"radialNodes":a,"angularNodes":b]} or
// {"error":"..."}: the points are those the page samples of it.
// A name is empty for l > 3, which has none.
std::string DescribeState(std::string_view expression);

// The orbital names and hybrids the tool knows, as its --help lists them:
// {"maxN":16,"subshells":[["1s"],["2p_x",...],...],"hybrids":[{"name":"sp",
//  "expansion":"(2s + 2p_z)/sqrt(2)","lobe":"-z"},...]}.
std::string DescribeCatalogue();

}  // namespace sampler
