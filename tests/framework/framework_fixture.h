// A test fixture that starts the real framework on SDL's offscreen video driver with
// the recording callbacks, and shuts it down after each test. (SDL's video stays up for
// the process, so every in-process test uses the offscreen driver; tests that need X
// run a helper program under their own Xvfb.)
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "tests/framework/recording_callbacks.h"

class FrameworkTest : public ::testing::Test {
 protected:
  static constexpr const char16_t* kCaption = u"Transcript";

  void TearDown() override { DXUTShutdown(); }

  // Registers the callbacks, initialises with the switches (blank-separated) and makes
  // the window. Error boxes print "caption: text" on stderr.
  void StartFramework(const char* switches = "");
  // StartFramework, then the first device, windowed 640 x 480.
  HRESULT StartWithDevice(const char* switches = "");
};

// The number of AcceptDevice calls the enumeration must have made.
std::size_t CandidateCount();
SDL_Window* FrameworkSdlWindow();

// Events as the window system would send them to the framework's window.
void PushKey(SDL_Scancode scancode, SDL_Keycode key, bool down);
void PushWindowEvent(SDL_WindowEventID event, int data1 = 0, int data2 = 0);
