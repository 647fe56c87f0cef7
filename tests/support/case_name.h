// A test's name made of its case's description, for the tables of cases that name their
// rows in words ("a link to a good entry elsewhere" -> a_link_to_a_good_entry_elsewhere).
#pragma once

#include <algorithm>
#include <cctype>
#include <string>

inline std::string CaseName(std::string description) {
  std::replace_if(
      description.begin(), description.end(),
      [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return description;
}
