// A call that must not wait on a FIFO (opened for reading, it waits for a writer), run so
// that a call that does fails the test instead of hanging it: after a while the test opens
// the FIFO's other end itself, which succeeds only while a reader waits there.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

// call's result; what names the call in the failure.
template <typename Call>
auto CallNotWaitingOn(const std::string& fifo, const char* what, Call call) {
  auto calling = std::async(std::launch::async, call);
  if (calling.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) {
      ADD_FAILURE() << what << " waited on " << fifo;
      close(writer);
    }
  }
  return calling.get();
}
