// The framework's state, made on first use so that objects constructed before main()
// outlive it: static destruction then runs the framework's shutdown first.
#include "platform/framework/framework_data.h"

namespace {

struct FrameworkOwner {
  FrameworkData data;
  ~FrameworkOwner() { ShutDownFramework(data); }
};

}  // namespace

FrameworkData& Framework() {
  static FrameworkOwner owner;
  return owner.data;
}

FrameworkCore& FrameworkCoreState() { return Framework(); }
