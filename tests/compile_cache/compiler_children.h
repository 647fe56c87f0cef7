// The HLSL compiler processes a process has started, found in /proc.
#pragma once

#include <sys/types.h>

#include <set>

std::set<pid_t> CompilerChildrenOf(pid_t parent);
